/*
 * Carries out an export or import of the player's progress from the command line and turns the
 * outcome into an exit status. runProgressCommand reads the arguments and hands over to exportTo
 * or importFrom; both report their failures through fail. An import goes in fixed steps: claim the
 * folder, read the text, plan the merge, report it, and only then apply it.
 */
#include "shell/progress_command.h"

#include "levels/progress_merge.h"
#include "levels/progress_messages.h"
#include "platform/files/text_file.h"
#include "platform/store/settings_folder_claim.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr bool kInJapanese = false;

// Returns the status as well as printing, so that a caller can end with a single return.
int fail(const std::string& why) {
    std::fprintf(stderr, "quilvane: %s\n", why.c_str());
    return 1;
}

int exportTo(const std::string& path) {
    const std::string text = exportProgress();
    if (path == "-") {
        // Output is buffered, so a full disk may show only at the flush: both the count and the
        // flush have to succeed.
        const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
        if (!written || std::fflush(stdout) != 0) return fail("could not write the progress text");
        return 0;
    }
    std::string why;
    if (!platform::writeTextFile(path, text, why))
        return fail("could not write " + path + ": " + why);
    // The note goes to stderr, as the faults do; an export to standard output prints no note at
    // all.
    std::fprintf(stderr, "quilvane: progress written to %s\n", path.c_str());
    return 0;
}

std::string fileFault(const std::string& path, const platform::FileText& f) {
    switch (f.fault) {
    case platform::FileFault::None:
        return {};
    case platform::FileFault::Missing:
        return path + ": no such file";
    case platform::FileFault::NotAFile:
        return path + " is " + f.what + ", not a progress file";
    case platform::FileFault::Unreadable:
        return path + " cannot be read";
    case platform::FileFault::TooLarge:
        return path + " is far too large to be a progress text";
    }
    // Reached only by a value outside the cases above.
    return path + " cannot be read";
}

int importFrom(const std::string& path) {
    // Two copies writing one store would lose one's changes; the game holds this claim too.
    if (platform::claimSettingsFolder() == platform::FolderClaim::HeldElsewhere)
        return fail("the game is open; close it, then import");
    const platform::FileText file = path == "-"
                                        ? platform::readStandardInput(kLargestProgressText)
                                        : platform::readTextFile(path, kLargestProgressText);
    if (!file.ok())
        return fail(fileFault(path == "-" ? std::string("standard input") : path, file));
    const ImportPlan plan = planImport(file.text);
    // A text that cannot be planned ends here, before applyImport is reached.
    if (!plan.ok())
        return fail(std::string(progressFaultText(plan.text.fault).in(kInJapanese)) +
                    " Nothing was changed.");
    // What is left out does not stop the import: it is named on stderr, while the summaries go to
    // stdout.
    for (const LeftOut& l : plan.text.leftOut)
        std::fprintf(stderr, "quilvane: left out, not a possible value: %s\n",
                     leftOutText(l, kInJapanese).c_str());
    for (const std::string& code : plan.merged.notFitted)
        std::fprintf(stderr, "quilvane: puzzle %s left out: the list of saved puzzles is full\n",
                     code.c_str());
    std::printf("In the text:\n%s\nHere before:\n%s\n",
                summaryText(plan.textSummary, kInJapanese).c_str(),
                summaryText(plan.hereSummary, kInJapanese).c_str());
    // The result only picks the closing words; an import that changes nothing still ends with
    // status 0.
    const bool changed = applyImport(plan);
    std::printf("%s\n", changed ? "Merged." : "Nothing to change: all of it was here already.");
    return 0;
}

} // namespace

// Gives 0 for success, 1 for a command that failed and 2 for a wrong number of arguments. A first
// argument that is neither command gives nullopt, while "--export" without a file gives 2.
std::optional<int> runProgressCommand(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const bool exporting = std::strcmp(argv[1], "--export") == 0;
    const bool importing = std::strcmp(argv[1], "--import") == 0;
    if (!exporting && !importing) return std::nullopt;
    if (argc != 3) {
        std::fprintf(stderr, "usage: quilvane --export FILE | --import FILE  (- for standard "
                             "output or input)\n");
        return 2;
    }
    return exporting ? exportTo(argv[2]) : importFrom(argv[2]);
}
