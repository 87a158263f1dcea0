/*
 * Takes the saved values as one snapshot, carries a snapshot over a line of text, and judges
 * whether a store found after a kill can follow from the last acknowledged snapshot and the action
 * then under way. One set of imported values serves both the text that is imported and the
 * prediction of its result, so the two cannot drift apart in those values. Judgements come back as
 * text, and an empty text means no fault.
 */
#include "tests/game_soak/saved_values.h"

#include "core/share_code.h"
#include "levels/daily_history.h"
#include "levels/level_pack.h"
#include "levels/progress_text.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "platform/store/settings_store.h"
#include "tests/game_soak/invariants.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace soak {

namespace {

// Index 0 is relax and 1 is challenge, in both tables and in the snapshot's arrays.
const char* kRecKeys[2] = {key::kRecRelax, key::kRecChallenge};
const char* kStepKeys[2] = {key::kStepRecRelax, key::kStepRecChallenge};

bool sameSettings(const SavedValues& a, const SavedValues& b) {
    return a.music == b.music && a.soundEffect == b.soundEffect && a.girl == b.girl &&
           a.silhouette == b.silhouette && a.japanese == b.japanese;
}

// The import text of the kill play (kill_play.h) merged into `v`.
SavedValues afterImport(const SavedValues& v) {
    // Starts from a copy, so the bonus date and the daily history stay as they were. Coins take
    // the larger sum: 200 becomes 5000, but 6000 stays. Puzzles already saved are kept and the
    // imported ones dropped. The result is compared whole, so a field merged differently here
    // shows up as a fault.
    SavedValues m = v;
    const ImportedValues text = importedValues();
    for (int i = 0; i < 2; ++i) {
        m.rec[i] = text.rec;
        m.stepRec[i] = text.stepRec;
    }
    m.coins = std::max(v.coins, text.coins);
    m.japanese = text.japanese;
    m.music = text.music;
    m.soundEffect = text.soundEffect;
    m.girl = text.girl;
    m.silhouette = text.silhouette;
    m.puzzles = v.puzzles.empty() ? text.puzzles : v.puzzles;
    return m;
}

// The history's rows on the one line a state is sent as, and back.
std::string dailyRowsText(std::string rows) {
    // decode() reads a single line, so a line break within the rows would cut the state short. The
    // rows themselves must hold no '|', or it would come back as a break.
    std::replace(rows.begin(), rows.end(), '\n', '|');
    return rows;
}
std::string dailyRowsFromText(std::string text) {
    std::replace(text.begin(), text.end(), '|', '\n');
    return text;
}

// What the action under way may have done to today's puzzle's history, given the rows
// acknowledged before it: empty when `now` is one of the states the action can leave.
std::string dailyFault(const SavedValues& acked, const std::string& action,
                       const SavedValues& now) {
    // An untouched history fits any action, since the kill may have come before the write.
    if (acked.days == now.days && acked.latestSolve == now.latestSolve) return {};
    const std::vector<DayRow> before = parseDailyHistory(acked.days).rows;
    const std::vector<DayRow> after = parseDailyHistory(now.days).rows;
    // The rows other than the one of `date` are as they were.
    const auto othersSame = [&](const CalendarDate& date) {
        std::vector<DayRow> a, b;
        for (const DayRow& r : before)
            if (!(r.date == date)) a.push_back(r);
        for (const DayRow& r : after)
            if (!(r.date == date)) b.push_back(r);
        // Compared in their formatted form, so the order of the remaining rows counts as well.
        return formatDailyHistory(a) == formatDailyHistory(b);
    };
    const auto rowOf = [](const std::vector<DayRow>& rows, const CalendarDate& date) {
        const DayRow* found = nullptr;
        // The last row of a date wins. The pointer leads into `rows` and is good only while that
        // vector is unchanged.
        for (const DayRow& r : rows)
            if (r.date == date) found = &r;
        return found;
    };
    if (action == "daily") {
        // The solve's row and the latest solve's date come together or not at all.
        CalendarDate latest;
        // The history did change, so an empty or malformed date cannot be explained by a solve
        // that was not yet written.
        if (!parseDate(now.latestSolve, latest)) return "a latest solve that is no date";
        const DayRow* row = rowOf(after, latest);
        if (!row || !row->solved()) return "the latest solve without its solved row";
        if (!othersSame(latest)) return "a solve changed other days' rows";
        return {};
    }
    // Past this point no action may move the latest solve; only a daily solve does, and it has
    // returned above.
    if (acked.latestSolve != now.latestSolve) return "the latest solve changed by " + action;
    if (action == "daily opened") {
        if (after.size() != before.size() + 1) return "an opening wrote other than one new row";
        for (const DayRow& r : after) {
            // Skips dates known before; the first unknown one is the new row, and all the others
            // have to match.
            if (rowOf(before, r.date)) continue;
            if (r.solved() || !othersSame(r.date)) return "an opening wrote a solve";
            return {};
        }
        // Reached when the added row repeats a date that was already there.
        return "an opening wrote no row of its own";
    }
    if (action == "daily left") {
        // Only the time of one unsolved row goes on.
        if (after.size() != before.size()) return "leaving a puzzle added or dropped rows";
        for (std::size_t i = 0; i < after.size(); ++i) {
            DayRow timed = after[i];
            // The old time is put into a copy before comparing. A row that went from 40 to 65
            // seconds is set back to 40 and matches, while any other difference in its text
            // remains.
            timed.seconds = before[i].seconds;
            if (formatDayRow(timed) != formatDayRow(before[i]))
                return "leaving a puzzle changed more than a row's time";
        }
        return {};
    }
    return "today's puzzle's history changed by " + action;
}

bool sameProgress(const SavedValues& a, const SavedValues& b) {
    for (int m = 0; m < 2; ++m) {
        if (a.rec[m] != b.rec[m] || a.stepRec[m] != b.stepRec[m]) return false;
    }
    return true;
}

} // namespace

ImportedValues importedValues() {
    ImportedValues v;
    // One character for each level, so the record's length follows the pack.
    v.rec = std::string(static_cast<std::size_t>(numQuestions()), '3');
    std::vector<int> least;
    for (int i = 0; i < numQuestions(); ++i) least.push_back(g_basicPack[i].minSteps);
    v.stepRec = formatStepsRec(least);
    v.coins = 5000;
    v.japanese = 0;
    v.music = 1;
    v.soundEffect = 0;
    v.girl = 2;
    v.silhouette = 0;
    for (int level : {10, 20, 30}) {
        Board b;
        loadQuestion(b, level);
        // Every code is followed by a comma, the last one too; the prediction compares this text
        // with the stored one exactly.
        v.puzzles += encodeShareCode(b) + ",";
    }
    return v;
}

// Puts the same values through the game's own progress format. The three levels listed below have
// to match those in importedValues(), or the puzzles expected after an import would not be those
// in the text.
std::string importText() {
    const ImportedValues v = importedValues();
    Progress p;
    for (int m = 0; m < 2; ++m) {
        p.rec[m] = v.rec;
        p.best[m] = parseStepsRec(v.stepRec);
    }
    p.coins = v.coins;
    p.japanese = v.japanese;
    p.music = v.music;
    p.soundEffect = v.soundEffect;
    p.girlPicture = v.girl;
    p.silhouette = v.silhouette;
    for (int level : {10, 20, 30}) {
        SavedPuzzle sp;
        loadQuestion(sp.board, level);
        sp.code = encodeShareCode(sp.board);
        sp.wellFormed = true;
        sp.minSteps = g_basicPack[level].minSteps;
        p.puzzles.push_back(sp);
    }
    return formatProgress(p);
}

// A missing number reads as -1 and a missing text as empty, which keeps a value never written
// apart from a saved 0; killFault() knows the first launch by this. The settings store in use is
// read, so the caller has to select the right folder beforehand.
SavedValues readSavedValues() {
    platform::SettingsStore& s = platform::settingsStore();
    SavedValues v;
    v.coins = s.getInt(key::kCoins, -1);
    v.lastDay = s.getText(key::kLastDay, "");
    for (int m = 0; m < 2; ++m) {
        v.rec[m] = s.getText(kRecKeys[m], "");
        v.stepRec[m] = s.getText(kStepKeys[m], "");
    }
    v.music = s.getInt(key::kMusic, -1);
    v.soundEffect = s.getInt(key::kSoundEffect, -1);
    v.girl = s.getInt(key::kGirlPicture, -1);
    v.silhouette = s.getInt(key::kSilhouette, -1);
    v.japanese = s.getInt(key::kLanguageJapanese, -1);
    v.puzzles = s.getText(key::kMyPuzzles, "");
    v.days = s.getText(key::kDailyHistory, "");
    v.latestSolve = s.getText(key::kDailyLatestSolve, "");
    return v;
}

// Six numbers, then eight bracketed texts. decode() goes by position, so a new field has to be
// added to both in the same place and to its count of parts.
std::string encode(const SavedValues& v) {
    std::ostringstream out;
    out << v.coins << ' ' << v.music << ' ' << v.soundEffect << ' ' << v.girl << ' ' << v.silhouette
        << ' ' << v.japanese << " [" << v.lastDay << "] [" << v.rec[0] << "] [" << v.rec[1] << "] ["
        << v.stepRec[0] << "] [" << v.stepRec[1] << "] [" << v.puzzles << "] [" << v.latestSolve
        << "] [" << dailyRowsText(v.days) << "]";
    return out.str();
}

// On failure `v` may already hold some of the numbers, so it must not be used then.
bool decode(const std::string& line, SavedValues& v) {
    std::istringstream in(line);
    if (!(in >> v.coins >> v.music >> v.soundEffect >> v.girl >> v.silhouette >> v.japanese))
        return false;
    std::string rest;
    std::getline(in, rest);
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const auto open = rest.find('[', at);
        if (open == std::string::npos) break;
        const auto close = rest.find(']', open);
        // An opening bracket without its closing one means a line cut short. A value holding ']'
        // would end early, so the texts must not contain it; an empty pair gives an empty text.
        if (close == std::string::npos) return false;
        parts.push_back(rest.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    if (parts.size() != 8) return false;
    v.lastDay = parts[0];
    v.rec[0] = parts[1];
    v.rec[1] = parts[2];
    v.stepRec[0] = parts[3];
    v.stepRec[1] = parts[4];
    v.puzzles = parts[5];
    v.latestSolve = parts[6];
    v.days = dailyRowsFromText(parts[7]);
    return true;
}

std::string killFault(const SavedValues& acked, const std::string& action, const SavedValues& now) {
    // The records are checked even when nothing changed. An empty one was never written and is
    // passed over.
    for (int m = 0; m < 2; ++m) {
        if (!now.rec[m].empty()) {
            if (std::string f = recordFault(now.rec[m], true); !f.empty()) return f;
        }
    }
    // The action had written nothing yet, or had nothing to write, which is fine whatever it was.
    if (now == acked) return {};
    if (std::string f = dailyFault(acked, action, now); !f.empty()) return f;
    // Positive when coins went down, negative when they were gained.
    const int spent = acked.coins - now.coins;
    const bool settingsSame = sameSettings(acked, now);
    const bool progressSame = sameProgress(acked, now);
    const bool daySame = acked.lastDay == now.lastDay;
    if (action == "launch") {
        // The bonus and its date form one group; the first launch also settles the language.
        const bool bonus = now.coins == (acked.coins < 0 ? 102 : acked.coins + kDailyBonus);
        if (!progressSame) return "progress changed at launch";
        // Coins and date have to move together: from 50 coins, exactly 50 plus the bonus needs a
        // new date, and any other sum needs the old one. With no coins saved yet, the sum to reach
        // is 102.
        if (bonus != !daySame) return "the daily bonus without its date, or the other way";
        if (!settingsSame && acked.japanese != -1) return "settings changed at launch";
        return {};
    }
    // All of the merge or none of it.
    if (action == "import") return now == afterImport(acked) ? "" : "an import left half done";
    // Launch and import have returned by now, and no other action may touch this date. The checks
    // that follow narrow down in the same way, so their order matters: the settings are compared
    // only after the action that may change them.
    if (!daySame) return "the date of the bonus changed by " + action;
    if (action == "setting") {
        if (spent != 0 || !progressSame) return "a setting changed more than the setting";
        return {};
    }
    if (!settingsSame) return "settings changed by " + action;
    if (action == "reward") {
        // The full reward or a fault. The gain is negative in `spent`, so going from 10 to 15
        // coins is reported as a reward of 5.
        if (now.coins != acked.coins + kVideoReward || !progressSame)
            return "a reward of " + std::to_string(-spent);
        return {};
    }
    if (action == "daily opened" || action == "daily left") {
        // The history's own change has already been judged by dailyFault().
        if (spent != 0 || !progressSame) return action + " changed more than the history";
        return {};
    }
    if (action == "daily") {
        // The hint's coin, then the solve's row with its date.
        if (spent != 0 && spent != 1) return std::to_string(spent) + " coins for a daily solve";
        if (!progressSame) return "a daily solve changed the levels' record";
        return {};
    }
    // Finds the one mode whose record or step counts differ; an action works on a single mode, so
    // two are a fault. With none changed, mode 0 stands in, as either would compare equal.
    int changed = -1;
    for (int m = 0; m < 2; ++m) {
        if (acked.rec[m] != now.rec[m] || acked.stepRec[m] != now.stepRec[m]) {
            if (changed >= 0) return "both modes changed by " + action;
            changed = m;
        }
    }
    const int m = changed < 0 ? 0 : changed;
    int unlocks = 0;
    // Also fills `unlocks`, which the branches below need. A reset does not use the returned
    // fault, because it replaces the whole record.
    std::string recFault = recordChangeFault(acked.rec[m], now.rec[m], -1, unlocks);
    if (action == "reset") {
        const bool whole = now.rec[m] == newRecord() && now.stepRec[m].empty();
        if (spent != 0 || !whole) return "a reset left half done";
        return {};
    }
    if (action == "unlock") {
        // The coin and the level go together: a coin spent with no level opened, or a level opened
        // for nothing, is a fault.
        if (spent != 1 || unlocks != 1 || acked.stepRec[m] != now.stepRec[m])
            return "an unlock of " + std::to_string(unlocks) + " levels for " +
                   std::to_string(spent) + " coins";
        return recFault;
    }
    // A kill between the two writes may leave the coin spent and the record unchanged, so that
    // state is accepted here, unlike for an unlock.
    if (action == "hint" || action == "solve") {
        // The hint's coin, then for the solving one the best count and the record.
        if (spent != 0 && spent != 1) return std::to_string(spent) + " coins for a " + action;
        if (unlocks != 0) return "a level unlocked by a " + action;
        return recFault;
    }
    // An action with no branch of its own must leave the store as it was.
    return "the store changed with nothing under way (" + action + ")";
}

} // namespace soak
