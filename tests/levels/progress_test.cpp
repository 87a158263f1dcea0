/*
 * Checks that progress written out as text comes back whole, joins what a store already holds, and
 * is refused when damaged. A test fills the temporary store, takes its text with exportProgress,
 * and opens a fresh store to act as the other device. There planImport compares the text with the
 * store and applyImport writes the result. One store serves both sides, so the order of opening,
 * filling and exporting matters. The size test works on a Progress value directly, without the
 * store.
 */
#include "core/prng.h"
#include "core/random_position.h"
#include "core/share_code.h"
#include "levels/level_pack.h"
#include "levels/progress_merge.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "tests/support/temp_store.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>

namespace {

Board level(int index) {
    Board b;
    loadQuestion(b, index);
    return b;
}

// Distinct positions beyond the levels' own, for lists past the limit.
std::vector<Board> randomBoards(int n, std::uint64_t seed) {
    SplitMix64 random(seed);
    std::vector<Board> out;
    std::set<std::string> seen;
    // The share code stands for the position in the set, so a repeated draw is skipped and the
    // loop runs on until n different boards are found.
    while (static_cast<int>(out.size()) < n) {
        const Board b = randomPosition(random, ShapeWeights{});
        if (seen.insert(encodeShareCode(b)).second) out.push_back(b);
    }
    return out;
}

// Ends a handmade body with a matching check line, so that a test reaches the rules behind the
// check. The check covers the body with its last newline and is written in hex with leading zeros.
std::string withCheck(const std::string& body) {
    char check[16];
    std::snprintf(check, sizeof check, "%08x", crc32(body));
    return body + "check " + check + "\n";
}

// Fills a short record up to one character per level with locked ones, so rec("21=") is two
// passes, one open level and the rest locked. A longer head would be cut, so a record that is to
// be too long gets its extra character after the call.
std::string rec(const std::string& head) {
    std::string r = head;
    r.resize(static_cast<std::size_t>(numQuestions()), kRecLocked);
    return r;
}

class ProgressTransfer : public TempStoreTest {
protected:
    // A store with something of everything in it.
    void fillStore() {
        store().setText(key::kRecRelax, rec("3333="));
        // Counts stand in level order, each ended by a comma. A 0, as in the Challenge list below,
        // means that no count is known for that level.
        store().setText(key::kStepRecRelax, "9,10,10,10,");
        store().setText(key::kRecChallenge, rec("21="));
        store().setText(key::kStepRecChallenge, "12,0,");
        store().setInt(key::kCoins, 57);
        store().setInt(key::kLanguageJapanese, 1);
        store().setInt(key::kMusic, 0);
        store().setInt(key::kGirlPicture, 3);
        savePuzzle(level(10), g_basicPack[10].minSteps);
        savePuzzle(level(20), 0);
        recordPuzzleSolve(0, 40, 2, true);
    }
};

TEST_F(ProgressTransfer, ExportImportIntoAFreshStoreAndExportAgainGivesTheSameText) {
    fillStore();
    const std::string text = exportProgress();
    EXPECT_EQ(text.rfind("quilvane-progress 1\n", 0), 0u);
    openFreshStore();
    const ImportPlan plan = planImport(text);
    ASSERT_TRUE(plan.ok());
    EXPECT_TRUE(plan.text.leftOut.empty());
    // Relax has four passes of three stars, 12 in all; Challenge has two passes with 2 + 1 = 3
    // stars. Open and locked levels add to neither.
    EXPECT_EQ(plan.textSummary.passed[0], 4);
    EXPECT_EQ(plan.textSummary.stars[0], 12);
    EXPECT_EQ(plan.textSummary.passed[1], 2);
    EXPECT_EQ(plan.textSummary.stars[1], 3);
    EXPECT_EQ(plan.textSummary.coins, 57);
    EXPECT_EQ(plan.textSummary.puzzles, 2);
    EXPECT_EQ(plan.hereSummary, ProgressSummary{});
    EXPECT_TRUE(applyImport(plan));
    reopenStore();
    EXPECT_EQ(exportProgress(), text);
    EXPECT_EQ(store().getInt(key::kGirlPicture, -1), 3);
    EXPECT_EQ(loadSavedPuzzles()[0].stars, 2);

    // The same text again finds nothing to change, and writes nothing.
    const ImportPlan again = planImport(text);
    EXPECT_FALSE(again.changes);
    // False here means there was nothing to change. A refused text gives false too, so only ok()
    // on the plan tells the two apart.
    EXPECT_FALSE(applyImport(again));
    EXPECT_EQ(exportProgress(), text);
}

TEST_F(ProgressTransfer, ALargeTextReadsWithBlanksAndOtherLineEndsAroundItsLines) {
    fillStore();
    std::string text = exportProgress();
    std::string pasted = "\n  ";
    // Each newline becomes a blank, CR, LF and a tab, so lines gain blanks at their ends but none
    // inside. The check was worked out before these went in, so a reader that ran it over the
    // pasted characters as they stand would refuse the text.
    for (char c : text) pasted += c == '\n' ? std::string(" \r\n\t") : std::string(1, c);
    EXPECT_TRUE(parseProgress(pasted).ok());
    EXPECT_EQ(parseProgress(pasted).progress, parseProgress(text).progress);
}

// Each case: what is here, what the text has, and what the store holds after the import.
struct MergeCase {
    const char* what;
    std::string hereRec, textRec, mergedRec;
    std::string hereBest, textBest, mergedBest;
    int hereCoins, textCoins, mergedCoins;
};

TEST_F(ProgressTransfer, MergeKeepsTheBetterOfEachLevelAndTheLargerCoins) {
    // Stars and counts merge separately, level by level. In the third row "13=" and "31=" give
    // "33=", while 20,10 and 9,30 give 9,10, so a level's stars and its count may come from
    // different sides. A 0 loses to a known count: 0,15 and 12,0 give 12,15. Coins take the larger
    // and are not added up, so 4 and 4 stay 4.
    const MergeCase cases[] = {
        {"the text is further", rec("1="), rec("32="), rec("32="), "9,", "9,11,", "9,11,", 5, 3, 5},
        {"here is further", rec("332="), rec("1="), rec("332="), "9,12,", "15,", "9,12,", 3, 8, 8},
        {"stars never lowered, each level its best", rec("13="), rec("31="), rec("33="), "20,10,",
         "9,30,", "9,10,", 0, 0, 0},
        {"an open level beats a locked one", rec("0-="), rec("-=-"), rec("0=="), "", "", "", 4, 4,
         4},
        {"a count where the other has none", rec("2="), rec("2="), rec("2="), "0,15,", "12,0,",
         "12,15,", 1, 2, 2},
        {"an open level does not beat a pass with no star", rec("0="), rec("=="), rec("0="), "", "",
         "", 10, 0, 10},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        openFreshStore();
        store().setText(key::kRecChallenge, c.textRec);
        store().setText(key::kStepRecChallenge, c.textBest);
        store().setInt(key::kCoins, c.textCoins);
        const std::string text = exportProgress();
        openFreshStore();
        store().setText(key::kRecChallenge, c.hereRec);
        store().setText(key::kStepRecChallenge, c.hereBest);
        store().setInt(key::kCoins, c.hereCoins);
        // Set after the export, so the text knows nothing of Relax. A merge that took this silence
        // for an empty record would wipe it.
        store().setText(key::kRecRelax, rec("3="));
        applyImport(planImport(text));
        EXPECT_EQ(store().getText(key::kRecChallenge, ""), c.mergedRec);
        EXPECT_EQ(store().getText(key::kStepRecChallenge, ""), c.mergedBest);
        EXPECT_EQ(store().getInt(key::kCoins, -1), c.mergedCoins);
        EXPECT_EQ(store().getText(key::kRecRelax, ""), rec("3=")) << "a mode the text lacks";
        EXPECT_FALSE(planImport(text).changes) << "a second import changes nothing";
    }
}

TEST_F(ProgressTransfer, PuzzlesJoinWithoutTheSamePositionTwiceUpToTheLimit) {
    // Here: positions 0 to 89, 5 solved in 30 moves. The text: 5 solved better with stars,
    // 80 to 99 (80 to 89 are here already), and then 100 to 104.
    const std::vector<Board> b = randomBoards(105, 11);
    for (int i = 0; i < 90; ++i) savePuzzle(b[static_cast<std::size_t>(i)], 12);
    recordPuzzleSolve(5, 30, 1, true);
    const std::string mine = exportProgress();
    openFreshStore();
    // Position 5 is entry 0 in this store, so the solve below uses index 0. The merge has to pair
    // puzzles by position, not by their place in the list.
    savePuzzle(b[5], 12);
    recordPuzzleSolve(0, 20, 3, true);
    for (int i = 80; i < 105; ++i) savePuzzle(b[static_cast<std::size_t>(i)], 12);
    const std::string theirs = exportProgress();

    openFreshStore();
    ASSERT_TRUE(applyImport(planImport(mine)));
    // 90 puzzles are here and the limit is 100. Of the 15 new ones in the text, 90 to 104, the
    // first ten go in after those already here and the last five are named in notFitted.
    const ImportPlan plan = planImport(theirs);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.merged.notFitted,
              (std::vector<std::string>{encodeShareCode(b[100]), encodeShareCode(b[101]),
                                        encodeShareCode(b[102]), encodeShareCode(b[103]),
                                        encodeShareCode(b[104])}));
    ASSERT_TRUE(applyImport(plan));
    const std::vector<SavedPuzzle> joined = loadSavedPuzzles();
    ASSERT_EQ(joined.size(), 100u);
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(joined[i].board, b[i]) << i;
    EXPECT_EQ(joined[5].best, 20);
    EXPECT_EQ(joined[5].stars, 3);
}

TEST_F(ProgressTransfer, EveryTextThatIsNotWholeIsRefusedAndNothingChanges) {
    fillStore();
    const std::string good = exportProgress();
    const std::string before = good;
    struct Bad {
        const char* what;
        std::string text;
        ProgressFault fault;
    };
    // Half a text has lost its check line and counts as cut short; with only the end of the check
    // gone the line is still there, and the text counts as damaged. Rows made with withCheck have
    // a right check, so their fault has to come from what the lines say.
    std::vector<Bad> bad = {
        {"empty", "", ProgressFault::Empty},
        {"blanks", " \n\t\r\n", ProgressFault::Empty},
        {"cut short", good.substr(0, good.size() / 2), ProgressFault::CutShort},
        {"check missing its last digits", good.substr(0, good.size() - 4), ProgressFault::Damaged},
        {"a newer format", withCheck("quilvane-progress 2\n[relax]\n"), ProgressFault::NewerFormat},
        {"another game's", "chess-save 1\nwhite e4\n", ProgressFault::NotProgress},
        {"a header with no version", "quilvane-progress\ncheck 0\n", ProgressFault::NotProgress},
        {"ten megabytes", std::string(10 << 20, '3'), ProgressFault::TooLong},
        {"a line after the check", good + "coins 9999\n", ProgressFault::Damaged},
        {"a line the format has not", withCheck("quilvane-progress 1\n[player]\nlives 3\n"),
         ProgressFault::Damaged},
        {"a section twice", withCheck("quilvane-progress 1\n[player]\n[relax]\n"),
         ProgressFault::Damaged},
        {"coins twice", withCheck("quilvane-progress 1\n[player]\ncoins 1\ncoins 99\n"),
         ProgressFault::Damaged},
    };
    // Any one character changed, anywhere.
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string changed = good;
        changed[i] = changed[i] == 'a' ? 'b' : 'a';
        // None means here that no particular fault is expected; the loop below then asks only that
        // the text is refused and nothing is applied.
        bad.push_back({"one character changed", changed, ProgressFault::None});
    }
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        const ImportPlan plan = planImport(b.text);
        EXPECT_FALSE(plan.ok());
        if (b.fault != ProgressFault::None) {
            EXPECT_EQ(plan.text.fault, b.fault);
        }
        EXPECT_FALSE(applyImport(plan));
    }
    EXPECT_EQ(exportProgress(), before);
}

TEST_F(ProgressTransfer, ImpossibleValuesAreLeftOutAndNamedAndNeverLowerWhatIsHere) {
    fillStore();
    const std::string before = exportProgress();
    const std::string notAPosition = "22222222222222";
    // The check is right, so each value is judged by itself. A day line carries no date: it takes
    // the day after the line before it, counted from the last "from" line. Lines left out still
    // use up their day, so after "from 2027-01-02" the s4 line is the 2nd, the next one the 3rd,
    // and the o0 line lands on 2027-01-04, the one row expected at the end.
    const std::string text = withCheck(
        "quilvane-progress 1\n[relax]\nrecord " + rec("3") + "3\n" + "best 9,3,-4,x,10,\n" +
        "[challenge]\nrecord 4=\n[player]\ncoins -5\nmusic 7\ngirl 1\n[puzzles]\n" + notAPosition +
        " 3 3 -\n" + encodeShareCode(level(30)) + " 12 5 2\n" + encodeShareCode(level(31)) +
        " 12 14 4\n" + encodeShareCode(level(32)) + " " + std::to_string(g_basicPack[32].minSteps) +
        " 0 -\n" + "[days]\ns3 37 0 0 125\nfrom 2027-02-30\ns3 37 0 0 125\nfrom 2027-01-02\n" +
        "s4 37 0 0 125\ns3 37 -5 0 9\no0 41 - 0 60\n");
    const ImportPlan plan = planImport(text);
    ASSERT_TRUE(plan.ok());
    std::vector<std::string> named;
    // Part, mode and index are joined into one string, so the whole list is compared at once,
    // order included. Index -1 goes with what is no numbered entry, such as a whole record, the
    // coins or a "from" line.
    for (const LeftOut& l : plan.text.leftOut) {
        named.push_back(std::to_string(static_cast<int>(l.part)) + "/" + std::to_string(l.mode) +
                        "/" + std::to_string(l.index));
    }
    using P = LeftOut::Part;
    const auto id = [](P p, int mode, int index) {
        return std::to_string(static_cast<int>(p)) + "/" + std::to_string(mode) + "/" +
               std::to_string(index);
    };
    EXPECT_EQ(named, (std::vector<std::string>{
                         id(P::Record, 0, -1),   // 101 levels
                         id(P::BestCount, 0, 1), // below the level's minimum
                         id(P::BestCount, 0, 2), // negative
                         id(P::BestCount, 0, 3), // no number
                         id(P::Record, 1, -1),   // four stars
                         id(P::Coins, 0, -1),    // negative
                         id(P::Setting, 0, -1),  // music 7
                         id(P::Puzzle, 0, 0),    // not a position
                         id(P::Puzzle, 0, 1),    // best below its minimum
                         id(P::Puzzle, 0, 2),    // four stars
                         id(P::Day, 0, 0),       // before any date
                         id(P::Day, 0, -1),      // no such date
                         id(P::Day, 0, 1),       // after a date that is none
                         id(P::Day, 0, 2),       // four stars
                         id(P::Day, 0, 3),       // fewer moves than the minimum
                     }));
    EXPECT_TRUE(applyImport(plan));
    EXPECT_EQ(store().getText(key::kRecRelax, ""), rec("3333="));
    // Of the text's 9,3,-4,x,10 only the first and the last are usable. The 9 equals the count
    // here, and the 10 fills the fifth level, which had none.
    EXPECT_EQ(store().getText(key::kStepRecRelax, ""), "9,10,10,10,10,") << "the good count joins";
    EXPECT_EQ(store().getText(key::kRecChallenge, ""), rec("21="));
    EXPECT_EQ(store().getInt(key::kCoins, -1), 57);
    EXPECT_EQ(store().getInt(key::kMusic, -1), 0);
    EXPECT_EQ(store().getInt(key::kGirlPicture, -1), 1) << "a good setting of the text is taken";
    ASSERT_EQ(loadSavedPuzzles().size(), 3u) << "only the good puzzle joins";
    EXPECT_EQ(loadSavedPuzzles()[2].board, level(32));
    ASSERT_EQ(loadDailyHistory().rows.size(), 1u);
    EXPECT_EQ(formatDayRow(loadDailyHistory().rows[0]), "2027-01-04 o 0 41 0 0 60");
    EXPECT_NE(before, exportProgress());
}

TEST_F(ProgressTransfer, DailyRowsJoinByDateKeepingTheBetterAndTheLatestSolve) {
    const auto solve = [](int day, int moves, bool onItsDay) {
        DaySolve s;
        s.date = {2027, 1, day};
        s.onItsDay = onItsDay;
        s.moves = moves;
        s.minSteps = 20;
        s.stars = moves == 20 ? 3 : 1;
        s.seconds = 100;
        recordDaySolve(s);
    };
    solve(1, 25, true);
    recordDayOpened({2027, 1, 2}, 20);
    solve(2, 20, false);
    recordDayOpened({2027, 1, 3}, 20);
    recordDayOpened({2027, 1, 9}, 20);
    const std::string text = exportProgress();
    // The 1st to the 3rd follow one another, so one date serves them all. The 9th does not follow
    // the 3rd and needs a "from" line of its own.
    EXPECT_NE(text.find("from 2027-01-09\n"), std::string::npos) << "a gap names its date";
    openFreshStore();
    solve(1, 30, true);
    solve(3, 22, true);
    recordDayOpened({2027, 1, 4}, 20);
    ASSERT_TRUE(applyImport(planImport(text)));
    std::string rows;
    for (const DayRow& r : loadDailyHistory().rows) rows += formatDayRow(r) + "\n";
    // Day 1 takes 25 moves over 30, day 3 takes the solve over the mere opening, and days 2, 4 and
    // 9 are known to one side only. Rows come out in date order, whichever side they are from.
    EXPECT_EQ(rows, "2027-01-01 s 25 20 0 1 100\n"
                    "2027-01-02 l 20 20 0 3 100\n"
                    "2027-01-03 s 22 20 0 1 100\n"
                    "2027-01-04 o 0 20 0 0 0\n"
                    "2027-01-09 o 0 20 0 0 0\n");
    CalendarDate latest;
    ASSERT_TRUE(loadLatestSolve(latest));
    EXPECT_EQ(formatDate(latest), "2027-01-03") << "the later of the two";
    EXPECT_FALSE(planImport(text).changes);
}

TEST_F(ProgressTransfer, TheLargestProgressStaysUnder64KB) {
    Progress p;
    for (int m = 0; m < 2; ++m) {
        p.rec[m] = std::string(static_cast<std::size_t>(numQuestions()), '3');
        std::vector<int> best;
        for (int i = 0; i < numQuestions(); ++i) best.push_back(9999);
        p.best[m] = best;
    }
    p.coins = 2147483647;
    for (const Board& b : randomBoards(kMaxSavedPuzzles, 3)) {
        SavedPuzzle sp;
        sp.code = encodeShareCode(b);
        sp.wellFormed = true;
        sp.board = b;
        // Far past the longest way out of any position.
        sp.minSteps = 999;
        sp.best = 9999;
        sp.stars = 3;
        p.puzzles.push_back(sp);
    }
    // Ten years of days, each played long and solved.
    for (int day = 0; day < 3653; ++day) {
        DayRow row;
        // Day numbers run on without a gap, which keeps dates out of most rows. 64 KB shared among
        // 3653 rows is under 18 characters each, before records and puzzles are counted, and a
        // ten-character date on each row would add over 36,000.
        row.date = dateOfDayNumber(20000 + day);
        row.state = DayState::Solved;
        // The reader has to accept all of this, since leftOut must be empty below, so the moves
        // are not fewer than the minimum.
        row.moves = 143;
        row.minSteps = 99;
        row.stars = 1;
        row.seconds = 3599;
        p.days.push_back(row);
    }
    p.latestSolve = p.days.back().date;
    const std::string text = formatProgress(p);
    EXPECT_LT(text.size(), 64u * 1024u);
    const ParsedProgress back = parseProgress(text);
    ASSERT_TRUE(back.ok());
    EXPECT_TRUE(back.leftOut.empty());
    EXPECT_EQ(back.progress, p);
}

} // namespace
