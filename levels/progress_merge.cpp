/*
 * Joins two Progress values field by field and carries an import from its text to the store.
 * planImport parses the text, reads the store and works out the merge without writing, so the
 * player can compare first. applyImport then merges the same text with the store as it stands by
 * then and writes the result. applyImportInPlay adds a refresh of the play context, which would
 * otherwise go on showing the old values.
 */
#include "levels/progress_merge.h"

#include "levels/level_pack.h"
#include "levels/saved_state.h"

#include <algorithm>

namespace {

// The better of two records, level by level; a level only one of them reaches keeps that
// one's character.
std::string betterRecord(const std::string& a, const std::string& b) {
    // Starting from the longer string keeps its tail. "31=" with "2=0-" gives "310-": the first
    // three are chosen by rank and the last is copied.
    std::string out = a.size() >= b.size() ? a : b;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        out[i] = recordRank(a[i]) >= recordRank(b[i]) ? a[i] : b[i];
    }
    return out;
}

std::vector<int> lowerCounts(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> out(std::max(a.size(), b.size()), 0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int x = i < a.size() ? a[i] : 0;
        const int y = i < b.size() ? b[i] : 0;
        // 0 means no solve, so it must not win as the smaller number: 0 and 14 give 14, 12 and 14
        // give 12.
        out[i] = x == 0 ? y : y == 0 ? x : std::min(x, y);
    }
    return out;
}

// Calls join only when both sides hold a value; otherwise the one present is kept, or the result
// stays empty.
template <typename T>
std::optional<T> either(const std::optional<T>& a, const std::optional<T>& b,
                        T (*join)(const T&, const T&)) {
    if (a && b) return join(*a, *b);
    return a ? a : b;
}

void joinPuzzle(SavedPuzzle& mine, const SavedPuzzle& theirs) {
    // A best of 0 is no solve: it gives way to any count and never replaces one.
    if (mine.best == 0 || (theirs.best != 0 && theirs.best < mine.best)) mine.best = theirs.best;
    mine.stars = std::max(mine.stars, theirs.stars);
    // A minimum is proven on either machine; one not yet known here is taken.
    if (mine.minSteps == 0 && !mine.impossible) {
        mine.minSteps = theirs.minSteps;
        mine.impossible = theirs.impossible;
    }
}

} // namespace

ProgressSummary summarize(const Progress& p) {
    ProgressSummary s;
    for (int m = 0; m < 2; ++m) {
        if (!p.rec[m]) continue;
        for (char c : *p.rec[m]) {
            if (recordRank(c) >= 2) {
                ++s.passed[m];
                // Rank 2 or more proves that c is '0' to '3', so the subtraction gives the stars.
                s.stars[m] += c - '0';
            }
        }
    }
    s.coins = p.coins.value_or(0);
    s.puzzles = static_cast<int>(p.puzzles.size());
    s.days = static_cast<int>(p.days.size());
    return s;
}

MergedProgress mergeProgress(const Progress& here, const Progress& incoming) {
    MergedProgress out;
    Progress& m = out.progress;
    for (int mode = 0; mode < 2; ++mode) {
        m.rec[mode] = either<std::string>(here.rec[mode], incoming.rec[mode], betterRecord);
        m.best[mode] = either<std::vector<int>>(here.best[mode], incoming.best[mode], lowerCounts);
    }
    // Naming int lets the lambda convert to the function pointer, which template deduction would
    // not do.
    m.coins = either<int>(here.coins, incoming.coins,
                          [](const int& a, const int& b) { return std::max(a, b); });
    // The text wins wherever it has a value; a setting it lacks stays as it is here.
    const auto theirs = [](const std::optional<int>& mine, const std::optional<int>& text) {
        return text ? text : mine;
    };
    m.japanese = theirs(here.japanese, incoming.japanese);
    m.music = theirs(here.music, incoming.music);
    m.soundEffect = theirs(here.soundEffect, incoming.soundEffect);
    m.girlPicture = theirs(here.girlPicture, incoming.girlPicture);
    m.silhouette = theirs(here.silhouette, incoming.silhouette);
    m.exitCounterRelax = theirs(here.exitCounterRelax, incoming.exitCounterRelax);
    m.exitCounterPuzzles = theirs(here.exitCounterPuzzles, incoming.exitCounterPuzzles);

    m.puzzles = here.puzzles;
    for (const SavedPuzzle& p : incoming.puzzles) {
        // The search also covers puzzles appended in earlier rounds. An entry that is not well
        // formed is never taken as a match.
        auto same = std::find_if(m.puzzles.begin(), m.puzzles.end(), [&](const SavedPuzzle& q) {
            return q.wellFormed && q.board == p.board;
        });
        // A known position is joined even when the list is full; only a new one needs room.
        if (same != m.puzzles.end()) {
            joinPuzzle(*same, p);
        } else if (m.puzzles.size() < static_cast<std::size_t>(kMaxSavedPuzzles)) {
            m.puzzles.push_back(p);
        } else {
            out.notFitted.push_back(p.code);
        }
    }

    m.days = here.days;
    for (const DayRow& row : incoming.days) mergeDayRow(m.days, row);
    m.latestSolve = here.latestSolve;
    // The later date wins, and an absent one never clears the date held here.
    if (incoming.latestSolve && (!m.latestSolve || *m.latestSolve < *incoming.latestSolve))
        m.latestSolve = incoming.latestSolve;
    return out;
}

ImportPlan planImport(std::string_view text) {
    ImportPlan plan;
    plan.text = parseProgress(text);
    const Progress here = readProgress();
    plan.hereSummary = summarize(here);
    // A text that failed to read still gets hereSummary; the merge stays empty and changes stays
    // false.
    if (!plan.ok()) return plan;
    plan.textSummary = summarize(plan.text.progress);
    plan.merged = mergeProgress(here, plan.text.progress);
    plan.changes = !(plan.merged.progress == here);
    return plan;
}

// Only the plan's text is used; plan.merged is not what gets written.
bool applyImport(const ImportPlan& plan) {
    if (!plan.ok()) return false;
    // Merged again with what is here now: the game may have written since the plan was made.
    return writeProgress(mergeProgress(readProgress(), plan.text.progress).progress);
}

bool applyImportInPlay(Global& ctx, const ImportPlan& plan) {
    // When nothing was written, the context and its revision stay untouched.
    if (!applyImport(plan)) return false;
    const Progress now = readProgress();
    if (now.coins) ctx.coins = *now.coins;
    ctx.isJapanese = storedJapanese();
    // An empty recKey means no mode has been chosen yet, so there is no record to load.
    if (!ctx.recKey.empty()) ctx.rec = loadModeProgress(ctx).rec;
    ctx.changes.note(ModelPart::Record);
    ctx.changes.note(ModelPart::Coins);
    return true;
}

std::string exportProgress() {
    return formatProgress(readProgress());
}
