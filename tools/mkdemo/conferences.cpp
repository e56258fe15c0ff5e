/*
 * Holds the fixed table of conferences that the host data files and the listings are both
 * generated from. A conference's number is its position in the vector, and the listings pick
 * directories by position too, so reordering either one moves content to another place. The table
 * is built on the first request and then shared by reference.
 */
#include "conferences.h"

namespace {

// Fields are given in declaration order: name, skipupload, DIR.LST path, path list file, public
// upload, private upload, directories, download paths. The writers check widths and stop the run
// on longer text: 13 characters for a name, 28 and 25 for an upload's listing and directory, 30,
// 30 and 35 for the texts of a directory.
std::vector<democonf> buildconfs() {
    std::vector<democonf> confs;
    // Conference 0. Its download paths include the public upload directory but not the private
    // one, and that holds for the private uploads of the other conferences too.
    confs.push_back(
        {"Main Board",
         false,
         "C:\\TOLVANE\\DIR.LST",
         "C:\\TOLVANE\\DLPATH.LST",
         {"C:\\TOLVANE\\DIRS\\MAINUP", "C:\\FILES\\UPLOAD\\", "", 2},
         {"C:\\TOLVANE\\DIRS\\MAINPRV", "C:\\FILES\\PRIVUP\\", "", 0},
         {{"C:\\TOLVANE\\DIRS\\UTILS", "C:\\FILES\\UTILS\\", "General DOS utilities", 1},
          {"C:\\TOLVANE\\DIRS\\COMM", "C:\\FILES\\COMM\\", "Modem and terminal programs", 2},
          {"C:\\TOLVANE\\DIRS\\ARCHIVE", "C:\\FILES\\ARCHIVE\\", "Archivers and compression", 0},
          {"C:\\TOLVANE\\DIRS\\TEXT", "C:\\FILES\\TEXT\\", "Text files and documents", 4}},
         {"C:\\FILES\\UTILS\\", "C:\\FILES\\COMM\\", "C:\\FILES\\ARCHIVE\\", "C:\\FILES\\TEXT\\",
          "C:\\FILES\\UPLOAD\\"}});
    // The fourth directory has the same listing file and download directory as the first one of
    // the Main Board. Only the description differs, so both conferences show one listing, and a
    // change of path has to be made in both places.
    confs.push_back(
        {"Programming",
         false,
         "C:\\TOLVANE\\PROG\\DIR.LST",
         "C:\\TOLVANE\\PROG\\DLPATH.LST",
         {"C:\\TOLVANE\\PROG\\PROGUP", "C:\\FILES\\PROG\\UPLOAD\\", "", 2},
         {"C:\\TOLVANE\\PROG\\PROGPRV", "C:\\FILES\\PROG\\PRIVUP\\", "", 0},
         {{"C:\\TOLVANE\\PROG\\C", "C:\\FILES\\PROG\\C\\", "C and C++ sources", 1},
          {"C:\\TOLVANE\\PROG\\PASCAL", "C:\\FILES\\PROG\\PASCAL\\",
           "Turbo Pascal units and sources", 3},
          {"C:\\TOLVANE\\PROG\\ASM", "C:\\FILES\\PROG\\ASM\\", "Assembler sources and tools", 2},
          {"C:\\TOLVANE\\DIRS\\UTILS", "C:\\FILES\\UTILS\\", "General DOS utilities (shared)", 1}},
         {"C:\\FILES\\PROG\\C\\", "C:\\FILES\\PROG\\PASCAL\\", "C:\\FILES\\PROG\\ASM\\",
          "C:\\FILES\\UTILS\\", "C:\\FILES\\PROG\\UPLOAD\\"}});
    // The one conference with skipupload set. Its upload directory is also left out of the
    // download paths, unlike in the other conferences.
    confs.push_back(
        {"Ham Radio",
         true,
         "C:\\TOLVANE\\HAM\\DIR.LST",
         "C:\\TOLVANE\\HAM\\DLPATH.LST",
         {"C:\\TOLVANE\\HAM\\HAMUP", "C:\\FILES\\HAM\\UPLOAD\\", "", 0},
         {"C:\\TOLVANE\\HAM\\HAMPRV", "C:\\FILES\\HAM\\PRIVUP\\", "", 0},
         {{"C:\\TOLVANE\\HAM\\LOGGING", "C:\\FILES\\HAM\\LOGGING\\", "Logging and contest programs",
           1},
          {"C:\\TOLVANE\\HAM\\PACKET", "C:\\FILES\\HAM\\PACKET\\", "Packet radio", 4},
          {"C:\\TOLVANE\\HAM\\ANTENNA", "C:\\FILES\\HAM\\ANTENNA\\", "Antenna design and modelling",
           0}},
         {"C:\\FILES\\HAM\\LOGGING\\", "C:\\FILES\\HAM\\PACKET\\", "C:\\FILES\\HAM\\ANTENNA\\"}});
    // The five directories use the sort values 1, 3, 2, 0 and 4, so each sort order occurs once in
    // this conference.
    confs.push_back(
        {"Games",
         false,
         "C:\\TOLVANE\\GAMES\\DIR.LST",
         "C:\\TOLVANE\\GAMES\\DLPATH.LST",
         {"C:\\TOLVANE\\GAMES\\GAMEUP", "C:\\FILES\\GAMES\\UPLOAD\\", "", 4},
         {"C:\\TOLVANE\\GAMES\\GAMEPRV", "C:\\FILES\\GAMES\\PRIVUP\\", "", 0},
         {{"C:\\TOLVANE\\GAMES\\ADVENT", "C:\\FILES\\GAMES\\ADVENT\\", "Text adventures", 1},
          {"C:\\TOLVANE\\GAMES\\ARCADE", "C:\\FILES\\GAMES\\ARCADE\\", "Arcade and action games",
           3},
          {"C:\\TOLVANE\\GAMES\\BOARD", "C:\\FILES\\GAMES\\BOARD\\", "Board and card games", 2},
          {"C:\\TOLVANE\\GAMES\\DOORS", "C:\\FILES\\GAMES\\DOORS\\", "BBS door games", 0},
          {"C:\\TOLVANE\\GAMES\\EMU", "C:\\FILES\\GAMES\\EMU\\", "Emulators", 4}},
         {"C:\\FILES\\GAMES\\ADVENT\\", "C:\\FILES\\GAMES\\ARCADE\\", "C:\\FILES\\GAMES\\BOARD\\",
          "C:\\FILES\\GAMES\\DOORS\\", "C:\\FILES\\GAMES\\EMU\\", "C:\\FILES\\GAMES\\UPLOAD\\"}});
    // The last entry has index 4, which is the highest conference number written to tolvane.dat. A
    // conference added after it raises that number by itself.
    confs.push_back(
        {"Graphics",
         false,
         "C:\\TOLVANE\\GFX\\DIR.LST",
         "C:\\TOLVANE\\GFX\\DLPATH.LST",
         {"C:\\TOLVANE\\GFX\\GFXUP", "C:\\FILES\\GFX\\UPLOAD\\", "", 2},
         {"C:\\TOLVANE\\GFX\\GFXPRV", "C:\\FILES\\GFX\\PRIVUP\\", "", 0},
         {{"C:\\TOLVANE\\GFX\\GIF", "C:\\FILES\\GFX\\GIF\\", "GIF pictures", 2},
          {"C:\\TOLVANE\\GFX\\VIEWERS", "C:\\FILES\\GFX\\VIEWERS\\",
           "Picture viewers and converters", 1},
          {"C:\\TOLVANE\\GFX\\FONTS", "C:\\FILES\\GFX\\FONTS\\", "Fonts and font editors", 0}},
         {"C:\\FILES\\GFX\\GIF\\", "C:\\FILES\\GFX\\VIEWERS\\", "C:\\FILES\\GFX\\FONTS\\",
          "C:\\FILES\\GFX\\UPLOAD\\"}});
    return confs;
}

}  // namespace

const std::vector<democonf>& democonfs() {
    // A local static is built once, at the first call, and lives to the end of the program, so
    // references to its entries stay valid while listings are being built.
    static const std::vector<democonf> confs = buildconfs();
    return confs;
}
