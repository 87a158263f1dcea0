/*
 * Turns the settings store into one Progress value and back. Reading allows for damage: records,
 * counts, coins and settings that fail their checks are cut, zeroed or left empty, so they do not
 * travel on into an export or a merge. Writing first reads the store the same way and then stores
 * just the parts that differ, so a Progress equal to the store causes no write. The key tables
 * serve both directions.
 */
#include "levels/progress.h"

#include "levels/level_pack.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "platform/store/settings_store.h"

namespace {

platform::SettingsStore& store() {
    return platform::settingsStore();
}

// Both arrays are indexed like Progress::rec and Progress::best: 0 for Relax, 1 for Challenge.
const char* const kRecKeys[2] = {key::kRecRelax, key::kRecChallenge};
const char* const kStepKeys[2] = {key::kStepRecRelax, key::kStepRecChallenge};

// Ties a Progress member to its store key and its largest valid value. A new setting needs a row
// here and a term in operator==, or a change to it alone would go unseen by an import plan.
struct SettingKey {
    std::optional<int> Progress::*field;
    const char* key;
    int largest;
};
const SettingKey kSettings[] = {
    {&Progress::japanese, key::kLanguageJapanese, 1},
    {&Progress::music, key::kMusic, 1},
    {&Progress::soundEffect, key::kSoundEffect, 1},
    {&Progress::girlPicture, key::kGirlPicture, 3},
    {&Progress::silhouette, key::kSilhouette, 1},
    {&Progress::exitCounterRelax, key::kExitCounterRelax, 1},
    {&Progress::exitCounterPuzzles, key::kExitCounterPuzzles, 1},
};

// Besides the code, this compares what a merge can alter in a puzzle, so a joined puzzle counts as
// a difference.
bool samePuzzle(const SavedPuzzle& a, const SavedPuzzle& b) {
    return a.code == b.code && a.minSteps == b.minSteps && a.impossible == b.impossible &&
           a.best == b.best && a.stars == b.stars;
}

// Order matters: the same puzzles in another order count as different.
bool samePuzzles(const std::vector<SavedPuzzle>& a, const std::vector<SavedPuzzle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!samePuzzle(a[i], b[i])) return false;
    }
    return true;
}

// Trailing zeros read back as none, so they are not written (as saveStepsRec does).
std::string bestText(const std::vector<int>& best) {
    // {9, 0, 12, 0} gives used = 3 and the text "9,0,12,". The zero between two solves stays,
    // because the position names the level.
    std::size_t used = best.size();
    while (used > 0 && best[used - 1] == 0) --used;
    return formatStepsRec(std::vector<int>(best.begin(), best.begin() + used));
}

bool sameDate(const std::optional<CalendarDate>& a, const std::optional<CalendarDate>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

} // namespace

// Days are compared through the text that would be stored for them.
bool Progress::operator==(const Progress& other) const {
    for (int m = 0; m < 2; ++m) {
        if (rec[m] != other.rec[m] || best[m] != other.best[m]) return false;
    }
    return coins == other.coins && japanese == other.japanese && music == other.music &&
           soundEffect == other.soundEffect && girlPicture == other.girlPicture &&
           silhouette == other.silhouette && exitCounterRelax == other.exitCounterRelax &&
           exitCounterPuzzles == other.exitCounterPuzzles && samePuzzles(puzzles, other.puzzles) &&
           formatDailyHistory(days) == formatDailyHistory(other.days) &&
           sameDate(latestSolve, other.latestSolve);
}

// Gives 0 for locked, 1 for open or unknown, and 2 to 5 for '0' to '3'. Callers take 2 or more as
// passed and the merge compares ranks, so this order must hold.
int recordRank(char c) {
    if (c == kRecLocked) return 0;
    if (c >= '0' && c <= '3') return 2 + (c - '0');
    return 1;
}

Progress readProgress() {
    Progress p;
    for (int m = 0; m < 2; ++m) {
        const std::string rec = store().getText(kRecKeys[m], "");
        if (!rec.empty()) {
            // Characters past the last level are never read by the game.
            std::string clean = rec.substr(0, static_cast<std::size_t>(numQuestions()));
            // Unknown characters share rank 1 with an open level, so this normalizes them and
            // leaves an open level as it is.
            for (char& c : clean) {
                if (recordRank(c) == 1) c = kRecOpen;
            }
            p.rec[m] = clean;
        }
        std::vector<int> best = parseStepsRec(store().getText(kStepKeys[m], ""));
        // A count no solve can make is damage, not a record: it stays here, and is not passed on.
        if (best.size() > static_cast<std::size_t>(numQuestions()))
            best.resize(static_cast<std::size_t>(numQuestions()));
        // With a minimum of 9, a stored 7 becomes 0, while 9 to 100000 stay. The resize above
        // keeps i within the built-in levels.
        for (std::size_t i = 0; i < best.size(); ++i) {
            if (best[i] < g_basicPack[i].minSteps || best[i] > kLargestBestCount) best[i] = 0;
        }
        if (!best.empty()) p.best[m] = best;
    }
    // The default of -1 tells an absent count from a stored 0, which is a real value.
    if (const int coins = store().getInt(key::kCoins, -1); coins >= 0) p.coins = coins;
    for (const SettingKey& s : kSettings) {
        // A damaged value is no choice of the player's.
        const int value = store().getInt(s.key, -1);
        if (value >= 0 && value <= s.largest) p.*s.field = value;
    }
    p.puzzles = loadSavedPuzzles();
    for (SavedPuzzle& sp : p.puzzles) {
        // As above: a count under the proven minimum, or a solve of a position with no way out.
        if (sp.impossible || sp.best < sp.minSteps) sp.best = 0;
    }
    p.days = loadDailyHistory().rows;
    if (CalendarDate latest; loadLatestSolve(latest)) p.latestSolve = latest;
    return p;
}

bool writeProgress(const Progress& p) {
    const Progress now = readProgress();
    bool wrote = false;
    {
        // The enclosing block ends the write group before the flush below.
        platform::SettingsStore::WriteGroup together(store());
        for (int m = 0; m < 2; ++m) {
            if (p.rec[m] && p.rec[m] != now.rec[m]) {
                store().setText(kRecKeys[m], *p.rec[m]);
                wrote = true;
            }
            // Compared as text, {12, 0} equals a stored {12}, so a difference in trailing zeros
            // alone causes no write.
            if (p.best[m] &&
                bestText(*p.best[m]) != bestText(now.best[m].value_or(std::vector<int>{}))) {
                store().setText(kStepKeys[m], bestText(*p.best[m]));
                wrote = true;
            }
        }
        const auto setInt = [&](const char* name, const std::optional<int>& value,
                                const std::optional<int>& stored) {
            // An empty value leaves the key alone; a present one is also written when nothing
            // valid was stored.
            if (value && value != stored) {
                store().setInt(name, *value);
                wrote = true;
            }
        };
        setInt(key::kCoins, p.coins, now.coins);
        for (const SettingKey& s : kSettings) setInt(s.key, p.*s.field, now.*s.field);
        // A list has no "absent" state: an empty one here replaces the stored puzzles. That is why
        // applyImport passes a merged Progress and not the bare import.
        if (!samePuzzles(now.puzzles, p.puzzles)) {
            storeSavedPuzzles(p.puzzles);
            wrote = true;
        }
        if (const std::string days = formatDailyHistory(p.days);
            days != formatDailyHistory(now.days)) {
            store().setText(key::kDailyHistory, days);
            wrote = true;
        }
        if (p.latestSolve && !sameDate(p.latestSolve, now.latestSolve)) {
            store().setText(key::kDailyLatestSolve, formatDate(*p.latestSolve));
            wrote = true;
        }
    }
    if (wrote) store().flush();
    return wrote;
}
