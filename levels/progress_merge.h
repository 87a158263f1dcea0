#pragma once

#include "levels/global.h"
#include "levels/progress.h"
#include "levels/progress_text.h"

#include <string>
#include <string_view>
#include <vector>

// What a progress holds, in the figures the player compares before an import.
struct ProgressSummary {
    int passed[2] = {0, 0}; // levels passed, Relax and Challenge
    int stars[2] = {0, 0};
    int coins = 0;
    int puzzles = 0;
    int days = 0;

    bool operator==(const ProgressSummary&) const = default;
};
ProgressSummary summarize(const Progress& p);

struct MergedProgress {
    Progress progress;
    // The codes of saved puzzles that did not fit under the limit.
    std::vector<std::string> notFitted;
};

// Joins `incoming` into `here` without lowering anything of `here`: each level keeps the
// better record and the lower best count, stars never go down, saved puzzles are joined
// without the same position twice (up to the limit; the rest listed), daily rows joined by
// date keeping the better, coins the larger of the two (so a text imported twice, or on two
// machines, makes no coins). The settings are the text's: they are what the player chose
// last where the text comes from.
MergedProgress mergeProgress(const Progress& here, const Progress& incoming);

// An import looked at before anything changes: the text read, what is here, and the merge.
struct ImportPlan {
    ParsedProgress text;
    ProgressSummary hereSummary, textSummary;
    MergedProgress merged;
    bool changes = false; // whether the merge changes anything here

    bool ok() const { return text.ok(); }
};
ImportPlan planImport(std::string_view text);
// Merges the plan's text into what the store holds now, in one write group (nothing when the
// text failed to read). Returns whether anything changed.
bool applyImport(const ImportPlan& plan);

// The same, made while the game runs: the play context's working copies (the coins, the
// language, the current mode's record) follow the store.
bool applyImportInPlay(Global& ctx, const ImportPlan& plan);

// The export text of what the store holds.
std::string exportProgress();
