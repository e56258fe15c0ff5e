/*
 * Describes the content of each listing on the demo board, one function per conference and one
 * builder chain per directory. Paths come from the conference table by position, while titles,
 * entries and file states are given here. Lines appear in the order of the calls; the sort value
 * of a directory is not applied. Most files are filler text of the listed size, and the entries
 * with an archive call get real archive bytes. Each chain must end in write, since nothing is
 * created before that.
 */
#include "listings.h"

namespace {

// The index is not checked; 0 to 4 exist. The reference stays valid because the table lives as
// long as the program.
const democonf& conf(size_t number) {
    return democonfs()[number];
}

// Besides its plain entries this conference covers the ways in which listing and disk can differ:
// other letter case, a second copy, an off-line file, a missing file, an empty file and an
// unlisted one.
void mainboard() {
    const democonf& c = conf(0);
    // WHEREIS.ZIP lies in both UTILS and TEXT. CLEANUP.ZIP is 9850 bytes in the off-line directory
    // and 0 bytes in UTILS. DSKTST2.ZIP has a line but no file, TSRCOM.ZIP is marked deleted but
    // leaves an empty file, and NEWTOOL.ZIP is on disk without a line. The archive call looks up
    // the name in the archive map, so LIST77B.ZIP keeps its capitals there although the file
    // becomes List77b.zip. The Programming conference shows this same listing.
    listingbuilder(c.dirs[0])
        .text("Main Board - General DOS utilities")
        .text("")
        .header()
        .text("--- File and disk tools ---")
        .file("LIST77B.ZIP", 52731, "12-05-89", "LIST text file viewer 7.7b, search and hex")
        .more("Scrolls both ways, wraps long lines,")
        .more("prints and pipes.")
        .diskname("List77b.zip")
        .archive("LIST77B.ZIP")
        .file("SD310.ZIP", 18420, "03-11-91", "Sorted directory lister with colours")
        .archive("SD310.ZIP")
        .file("WHEREIS.ZIP", 7211, "08-23-87", "Find a file anywhere on your disks")
        .alsoin("C:\\FILES\\TEXT\\")
        .file("CLEANUP.ZIP", 9850, "OFF-LINE", "Removes .BAK and .TMP files - ask the sysop")
        .placeholder()
        .file("DSKTST2.ZIP", 14002, "05-17-93", "Surface test for floppies and hard disks")
        .missing()
        .text("--- Memory and system ---")
        .file("MEMMAP.ZIP", 11776, "02-02-88", "Shows memory blocks, owners and vectors")
        .file("SYSINF24.ZIP", 40213, "11-30-24", "System information for old and new PCs")
        .more("Reports CPU, video, drives and ports.")
        .diskname("SysInf24.Zip")
        .file("TSRCOM.ZIP", 23550, "DELETED ", "Duplicate of TSRKIT - deleted")
        .placeholder()
        .unlisted("NEWTOOL.ZIP", 3310, "01-04-25")
        .write();
    // QMODEM45.ZIP is marked off-line and then missing, so it is not in the off-line directory
    // either. MODEMCFG.TXT is filler of 4096 bytes, not real init strings.
    listingbuilder(c.dirs[1])
        .text("Main Board - Modem and terminal programs")
        .text("")
        .header()
        .file("PROCOMM.ZIP", 31900, "06-14-86", "ProComm 2.4.3 terminal program")
        .file("TELIX322.ZIP", 36512, "10-09-90", "Telix 3.22 terminal, scripts and Zmodem")
        .more("Needs 256K. Registration info inside.")
        .file("DSZ0920.ZIP", 12800, "09-20-92", "Zmodem driver DSZ, external protocol")
        .diskname("dsz0920.zip")
        .archive("DSZ0920.ZIP")
        .file("MODEMCFG.TXT", 4096, "02-14-23", "Init strings for common 2400 to 33600 modems")
        .file("QMODEM45.ZIP", 38014, "OFF-LINE", "Qmodem 4.5 - moved off-line")
        .missing()
        .write();
    // The copy of PKZ204G.EXE in the upload directory has the same size and date as its entry in
    // the upload listing below; keep the two alike, as the later write replaces the earlier one.
    // ZOO210.EXE is deleted without an empty file left behind, and UNARJ.EXE is on disk only.
    listingbuilder(c.dirs[2])
        .text("Main Board - Archivers and compression")
        .text("")
        .header()
        .file("PKZ204G.EXE", 20225, "02-01-93", "PKZIP/PKUNZIP 2.04g self-extracting")
        .more("The archiver every board expects.")
        .alsoin("C:\\FILES\\UPLOAD\\")
        .file("ARC602.EXE", 35112, "06-02-88", "ARC 6.02 archive utility")
        .file("LHA213.EXE", 24330, "01-05-91", "LHA 2.13 archiver, self-extracting")
        .diskname("Lha213.exe")
        .file("ARJ241A.EXE", 29901, "07-01-93", "ARJ 2.41a archiver")
        .missing()
        .file("ZOO210.EXE", 15500, "DELETED ", "Removed at the author's request")
        .file("ARCDOCS.ARC", 5175, "06-02-88", "ARC manual and history, an ARC archive")
        .archive("ARCDOCS.ARC")
        .file("SQUASHED.ARC", 13241, "01-15-89", "Fifteen squashed samples, more than a screen")
        .archive("SQUASHED.ARC")
        .unlisted("UNARJ.EXE", 9128, "07-01-93")
        .write();
    // The directory also holds the WHEREIS.ZIP put there by the utilities listing, which has no
    // line here. The unlisted readme.1st is in small letters on disk.
    listingbuilder(c.dirs[3])
        .text("Main Board - Text files and documents")
        .text("")
        .header()
        .file("BBSLIST.TXT", 6120, "03-03-26", "Boards still answering the phone in 2026")
        .file("FIDONET.TXT", 11002, "04-12-89", "How FidoNet mail gets from A to B")
        .more("With a list of zone and net numbers.")
        .more("Written for new sysops.")
        .file("ANSI.DOC", 3040, "09-09-85", "ANSI escape codes explained")
        .diskname("ansi.doc")
        .file("MODEMFAQ.TXT", 8800, "12-24-94", "Frequently asked modem questions")
        .file("RULES.TXT", 1510, "01-15-24", "Rules of this board, read before uploading")
        .unlisted("readme.1st", 640, "01-15-24")
        .write();
    // PKZ204G.EXE is written a second time to the same path with the same bytes and date, so the
    // result does not change. DOSNAV.ZIP has no file.
    listingbuilder(c.pubupload)
        .text("Main Board - New uploads")
        .text("")
        .header()
        .file("PKZ204G.EXE", 20225, "02-01-93", "PKZIP 2.04g (uploaded again)")
        .file("GUITAR.ZIP", 14200, "06-30-25", "Guitar chord finder with tabs")
        .file("DOSNAV.ZIP", 8765, "11-11-25", "Directory navigator, tree and quick search")
        .missing()
        .write();
    // The files land in the private upload directory, which is not among the conference's download
    // paths.
    listingbuilder(c.privupload)
        .text("Main Board - Private uploads (sysop only)")
        .text("")
        .header()
        .file("SYSOPKEY.ZIP", 1024, "10-10-25", "Registration key for the sysop")
        .write();
}

// Only the first three directories are written. The fourth shares its listing file with the Main
// Board, and a chain for it here would overwrite that listing.
void programming() {
    const democonf& c = conf(1);
    // MAKE38.ZIP exists only in the off-line directory, since no empty file is asked for in its
    // own. SNIP9707.ZIP carries real archive bytes, so its 30115 must match them.
    listingbuilder(c.dirs[0])
        .text("Programming - C and C++ sources")
        .text("")
        .header()
        .file("SNIP9707.ZIP", 30115, "07-15-97", "SNIPPETS collection of C code, July 1997")
        .more("Sorting, strings, dates, files, DOS calls.")
        .archive("SNIP9707.ZIP")
        .file("CURSES.ZIP", 21760, "04-01-90", "PC curses library with sources")
        .file("BTREE.C", 9211, "10-20-86", "B-tree in C, public domain")
        .diskname("btree.c")
        .file("CPPFAQ.TXT", 17003, "05-05-22", "C++ questions answered, modern edition")
        .file("MAKE38.ZIP", 13000, "OFF-LINE", "GNU make for DOS - off-line")
        .write();
    // OBJPROF.ZIP is the entry without a file. The 23 in the date of TPCRT.PAS is below 80 and
    // becomes 2023, while 96 stays in the 1900s.
    listingbuilder(c.dirs[1])
        .text("Programming - Turbo Pascal units and sources")
        .text("")
        .header()
        .file("TPSRC.ZIP", 18811, "03-03-88", "Turbo Pascal 4 example sources")
        .file("OBJPROF.ZIP", 9900, "08-08-92", "Profiler for Turbo Pascal objects")
        .missing()
        .file("SWAG9611.ZIP", 39990, "11-01-96", "SWAG snippets, November 1996")
        .more("Thousands of Pascal routines by topic.")
        .file("TPCRT.PAS", 2870, "01-30-23", "CRT unit replacement that works on fast CPUs")
        .write();
    // TINYPROG.ZIP is a deleted entry with nothing on disk, unlike TSRCOM.ZIP on the Main Board.
    // INTLIST.ZIP differs from its file in letter case only.
    listingbuilder(c.dirs[2])
        .text("Programming - Assembler sources and tools")
        .text("")
        .header()
        .file("A86V401.ZIP", 27500, "02-14-94", "A86 assembler 4.01 with manual")
        .file("INTLIST.ZIP", 33000, "07-04-99", "Interrupt list, the whole thing")
        .more("Split into several files; unpack all.")
        .diskname("IntList.zip")
        .file("BOOTSECT.ASM", 4400, "09-12-84", "Boot sector, commented")
        .file("TINYPROG.ZIP", 1900, "DELETED ", "Broken archive - deleted")
        .write();
    listingbuilder(c.pubupload)
        .text("Programming - New uploads")
        .text("")
        .header()
        .file("LUA54DOS.ZIP", 25000, "05-20-24", "Lua 5.4 built for DOS with DJGPP")
        .write();
    // A listing without entries still has four lines: title, blank and the two header lines. Its
    // directory is made as well.
    listingbuilder(c.privupload).text("Programming - Private uploads").text("").header().write();
}

void hamradio() {
    const democonf& c = conf(2);
    // QSLCARD.ZIP goes to the off-line directory, which all conferences share, so off-line names
    // must be unique across the board or one file would replace another. ADIFCONV.ZIP gets a disk
    // name in mixed case.
    listingbuilder(c.dirs[0])
        .text("Ham Radio - Logging and contest programs")
        .text("")
        .header()
        .file("CTLOG.ZIP", 31200, "11-02-89", "Contest logger with dupe sheet")
        .file("N6TR.ZIP", 36000, "10-15-95", "TR contest logging program")
        .more("Keyboard driven, CW keying from the PC.")
        .file("ADIFCONV.ZIP", 8050, "02-28-25", "Converts logs to and from ADIF")
        .diskname("adifconv.ZIP")
        .file("QSLCARD.ZIP", 5600, "OFF-LINE", "Prints QSL card labels - off-line")
        .write();
    // The section titles are plain lines and create no file. BPQ.ZIP has a line only.
    listingbuilder(c.dirs[1])
        .text("Ham Radio - Packet radio")
        .text("")
        .header()
        .text("--- TNC software ---")
        .file("KA9Q.ZIP", 39000, "04-04-88", "KA9Q NOS TCP/IP for packet radio")
        .file("BPQ.ZIP", 21000, "06-06-93", "BPQ node switch")
        .missing()
        .text("--- APRS ---")
        .file("APRS.ZIP", 26600, "03-15-97", "APRS for DOS, maps included")
        .file("APRSDOC.TXT", 12200, "08-01-21", "APRS protocol reference, revised")
        .write();
    // COAX.TXT is on disk without a line; the three listed files are all present.
    listingbuilder(c.dirs[2])
        .text("Ham Radio - Antenna design and modelling")
        .text("")
        .header()
        .file("MININEC.ZIP", 19000, "09-09-86", "MININEC antenna analysis")
        .file("YAGI.ZIP", 7700, "01-20-91", "Yagi designer and optimiser")
        .more("By the way: bring your own aluminium.")
        .file("DIPOLE.TXT", 2300, "07-07-22", "Dipole lengths for every HF band")
        .unlisted("COAX.TXT", 1800, "07-07-22")
        .write();
    // The listing file is written although this conference does not offer its uploads as a DIR.
    listingbuilder(c.pubupload).text("Ham Radio - New uploads").text("").header().write();
    listingbuilder(c.privupload).text("Ham Radio - Private uploads").text("").header().write();
}

void games() {
    const democonf& c = conf(3);
    // ZORK1.ZIP is found only in the off-line directory. The other three files lie in the
    // directory under their listed names.
    listingbuilder(c.dirs[0])
        .text("Games - Text adventures")
        .text("")
        .header()
        .file("ADVENT.ZIP", 31000, "01-01-84", "Colossal Cave, the original 350 points")
        .file("ZORK1.ZIP", 38500, "OFF-LINE", "Zork I - off-line, ask the sysop")
        .file("DUNGEON.ZIP", 24000, "05-05-90", "Dungeon, the mainframe Zork")
        .more("Needs 512K and a hard disk.")
        .file("INFORM6.ZIP", 28000, "09-30-23", "Write your own adventures, Inform 6")
        .write();
    // PACMAN.ZIP is PacMan.zip on disk, and TETRIS.ZIP is deleted without a trace in the
    // directory.
    listingbuilder(c.dirs[1])
        .text("Games - Arcade and action games")
        .text("")
        .header()
        .file("PACMAN.ZIP", 15200, "08-08-83", "Pac-Man clone, CGA")
        .diskname("PacMan.zip")
        .file("KEEN1.ZIP", 34567, "12-14-90", "Commander Keen episode 1, shareware")
        .file("DOOM19S.ZIP", 39999, "05-25-95", "Doom 1.9 shareware (first of two parts)")
        .more("Part two is on the CD; ask the sysop.")
        .file("TETRIS.ZIP", 9000, "DELETED ", "Removed - licence problem")
        .write();
    // SOLITAIR.ZIP has no file. At 8 + 1 + 3 = 12 characters it also fills the name column
    // completely; a longer name would end the run.
    listingbuilder(c.dirs[2])
        .text("Games - Board and card games")
        .text("")
        .header()
        .file("CHESS88.ZIP", 25000, "04-01-88", "Chess 88 with opening book")
        .file("GNUCHESS.ZIP", 37000, "02-02-96", "GNU Chess for DOS")
        .file("SOLITAIR.ZIP", 11111, "10-10-21", "Klondike, Spider and FreeCell")
        .missing()
        .file("BACKGAM.ZIP", 13300, "07-19-92", "Backgammon against the computer")
        .write();
    // The second copy of TW2002.ZIP lies in the upload directory of this conference, whose listing
    // does not mention it.
    listingbuilder(c.dirs[3])
        .text("Games - BBS door games")
        .text("")
        .header()
        .file("LORD407.ZIP", 39500, "11-15-97", "Legend of the Red Dragon 4.07")
        .more("The door every caller asks for.")
        .file("TW2002.ZIP", 36000, "03-03-94", "Trade Wars 2002")
        .alsoin("C:\\FILES\\GAMES\\UPLOAD\\")
        .file("BRE.ZIP", 33000, "06-06-96", "Barren Realms Elite")
        .write();
    // Games is the only conference with a fifth directory, so index 4 is valid here alone. All
    // three files exist as listed.
    listingbuilder(c.dirs[4])
        .text("Games - Emulators")
        .text("")
        .header()
        .file("DOSBOX.ZIP", 39000, "06-26-19", "DOSBox, runs old games on new machines")
        .file("C64EMU.ZIP", 22000, "02-11-98", "Commodore 64 emulator")
        .file("ZXSPEC.ZIP", 17500, "12-12-20", "ZX Spectrum emulator with ROM loader")
        .write();
    listingbuilder(c.pubupload)
        .text("Games - New uploads")
        .text("")
        .header()
        .file("TETRIS2.ZIP", 9500, "01-02-26", "Falling blocks, new version")
        .write();
    listingbuilder(c.privupload).text("Games - Private uploads").text("").header().write();
}

void graphics() {
    const democonf& c = conf(4);
    // The pictures are filler text too, not images. The line for EARTH.GIF is 37 bytes long, so
    // 757 copies make 28009 bytes, cut to the listed 28000.
    listingbuilder(c.dirs[0])
        .text("Graphics - GIF pictures")
        .text("")
        .header()
        .file("EARTH.GIF", 28000, "06-15-88", "The Earth from Apollo 17, 320x200")
        .file("MANDEL.GIF", 17000, "03-14-92", "Mandelbrot set in 256 colours")
        .diskname("mandel.gif")
        .file("TOLVANE.GIF", 4000, "05-05-25", "Board logo")
        .write();
    // VPIC60.ZIP is listed without a file; the other two are present.
    listingbuilder(c.dirs[1])
        .text("Graphics - Picture viewers and converters")
        .text("")
        .header()
        .file("CSHOW.ZIP", 36000, "09-01-91", "CompuShow GIF and PCX viewer")
        .more("Shows pictures while they download.")
        .file("VPIC60.ZIP", 30000, "10-10-93", "VPIC 6.0 viewer")
        .missing()
        .file("GIF2PCX.ZIP", 6000, "11-22-87", "GIF to PCX converter")
        .write();
    // VGAFONTS.ZIP is off-line and missing at once, so there is no file for it in either
    // directory.
    listingbuilder(c.dirs[2])
        .text("Graphics - Fonts and font editors")
        .text("")
        .header()
        .file("FONTED.ZIP", 12000, "04-04-89", "EGA/VGA font editor")
        .file("VGAFONTS.ZIP", 20000, "OFF-LINE", "Forty VGA fonts - off-line")
        .missing()
        .file("TERMFNT.ZIP", 8000, "02-20-24", "Terminal fonts for modern systems")
        .write();
    listingbuilder(c.pubupload).text("Graphics - New uploads").text("").header().write();
    listingbuilder(c.privupload).text("Graphics - Private uploads").text("").header().write();
}

}  // namespace

// The board root must be set before this call, because each chain writes its files at once.
void writelistings() {
    mainboard();
    programming();
    hamradio();
    games();
    graphics();
}
