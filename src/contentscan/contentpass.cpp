/*
 * Runs the content pass from start to end: walks the directories, compares the files, looks up
 * listing entries for the files that matter, fills the summary and writes the report. The order is
 * fixed, as each step uses the result of the one before.
 */
#include "contentscan/contentpass.h"

#include "platform/dos_names.h"

namespace {

std::set<std::string> namesin(const contentwalk& walk, const contentoutcome& outcome) {
    std::vector<bool> grouped(walk.files.size());
    for (const equalgroup& g : outcome.groups)
        for (uint32_t file : g.files) grouped[file] = true;
    // Hard links to a grouped file are named in its block too.
    std::set<std::string> names;
    for (uint32_t name = 0; name < walk.files.size(); ++name)
        if (grouped[outcome.firstname[name]]) names.insert(dosuppername(walk.files[name].name));
    return names;
}

}  // namespace

int contentpass(const contentrun& run, contentwatch& watch, contentsummary& summary) {
    contentwalk walk;
    walkdirectories(run.dirs, walk);
    contentoutcome outcome;
    comparefiles(walk, watch, outcome);
    // Without a lookup function the map stays empty, and the report calls the grouped files not
    // listed.
    const entrylines listed = run.listed ? run.listed(namesin(walk, outcome)) : entrylines{};

    // Filled before the report is written, so the caller has the figures even when the result is
    // -1.
    summary = contentsummary{};
    summary.totals = totalsof(outcome.groups);
    summary.unread = outcome.unread.size();
    summary.unseen = walk.unseen.size();
    summary.stopped = outcome.stopped;
    summary.counts = outcome.counts;
    return writecontentreport(run.scanconfs, walk, outcome, listed);
}
