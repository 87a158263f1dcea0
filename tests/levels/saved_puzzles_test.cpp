/*
 * Checks the list of saved puzzles: adding, solving, removing, the limit, and loading lists that
 * are damaged. Codes, minimums, best counts and stars are stored under four separate keys and
 * belong together only by their place, so a change to one entry must keep all four in step. Tests
 * either go through the functions or write the four texts directly, then load the list again to
 * see what was kept.
 */
#include "core/random_position.h"
#include "core/share_code.h"
#include "levels/level_pack.h"
#include "levels/saved_puzzles.h"
#include "levels/store_keys.h"
#include "tests/support/temp_store.h"

#include <gtest/gtest.h>

namespace {

Board level(int index) {
    Board b;
    loadQuestion(b, index);
    return b;
}

class SavedPuzzles : public TempStoreTest {};

TEST_F(SavedPuzzles, SavedOnesComeBackInOrderWithTheirRecordsAfterARestart) {
    EXPECT_TRUE(loadSavedPuzzles().empty());
    EXPECT_EQ(savePuzzle(level(0), 9), 0);
    EXPECT_EQ(savePuzzle(level(49), 34), 1);
    EXPECT_EQ(savePuzzle(level(0), 9), 0) << "the same position is not saved twice";
    EXPECT_TRUE(recordPuzzleSolve(1, 40, 2, true));
    EXPECT_TRUE(recordPuzzleSolve(1, 50, 1, true)) << "neither best nor stars get worse";
    // Three moves is less than the minimum of 9, so 9 is stored. The false marks a solve that is
    // no pass, and the stars stay at -1.
    EXPECT_TRUE(recordPuzzleSolve(0, 3, 0, false)) << "a count below the minimum is raised";
    reopenStore();
    const std::vector<SavedPuzzle> p = loadSavedPuzzles();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[0].playable());
    EXPECT_EQ(p[0].board, level(0));
    EXPECT_EQ(p[0].code, encodeShareCode(level(0)));
    EXPECT_EQ(p[0].minSteps, 9);
    EXPECT_EQ(p[0].best, 9);
    EXPECT_EQ(p[0].stars, -1) << "not passed";
    EXPECT_EQ(p[1].board, level(49));
    EXPECT_EQ(p[1].best, 40);
    EXPECT_EQ(p[1].stars, 2);
}

TEST_F(SavedPuzzles, RemovingOneKeepsTheOthersRecordsWithThem) {
    savePuzzle(level(0), 9);
    savePuzzle(level(1), 10);
    savePuzzle(level(2), 10);
    recordPuzzleSolve(2, 12, 3, true);
    EXPECT_TRUE(removeSavedPuzzle(1));
    // The list has shrunk to entries 0 and 1, so the index that was good before the removal is now
    // past the end.
    EXPECT_FALSE(removeSavedPuzzle(2));
    EXPECT_FALSE(removeSavedPuzzle(-1));
    const std::vector<SavedPuzzle> p = loadSavedPuzzles();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].board, level(2));
    EXPECT_EQ(p[1].best, 12);
    EXPECT_EQ(p[1].stars, 3);
    EXPECT_FALSE(recordPuzzleSolve(2, 1, 1, true));
    EXPECT_FALSE(recordPuzzleMinimum(5, 3));
}

TEST_F(SavedPuzzles, WhatIsNoPositionIsRefusedAndTheListHasALimit) {
    Board broken = level(0);
    broken.removePiece(12);
    EXPECT_EQ(savePuzzle(broken, 5), -1);
    SplitMix64 random(5);
    // The loop goes by the size of the list and not by a number of calls, since a repeated
    // position returns its old index, which is 0 or more, without making the list longer.
    while (loadSavedPuzzles().size() < static_cast<std::size_t>(kMaxSavedPuzzles))
        ASSERT_GE(savePuzzle(randomPosition(random, ShapeWeights{}), 1), 0);
    Board other = level(0);
    other.doMove({22, 27});
    EXPECT_EQ(savePuzzle(other, 8), -1) << "full";
    // The search for the same position has to come before the test for a full list, or this would
    // give -1.
    EXPECT_EQ(savePuzzle(loadSavedPuzzles()[7].board, 8), 7) << "one saved before is found";
    EXPECT_EQ(loadSavedPuzzles().size(), static_cast<std::size_t>(kMaxSavedPuzzles));
}

TEST_F(SavedPuzzles, PuzzlesStoredPastTheLimitAreKeptWithTheirRecordsThroughEveryChange) {
    // 103 stored, each with records of its own: entry i is "Ci", minimum i, best i + 1, stars i
    // % 4.
    std::string codes, mins, bests, stars;
    for (int i = 0; i < 103; ++i) {
        codes += "C" + std::to_string(i) + ",";
        mins += std::to_string(i) + ",";
        bests += std::to_string(i + 1) + ",";
        // Stars take one character for each entry and no comma, unlike the other three lists.
        stars += static_cast<char>('0' + i % 4);
    }
    store().setText(key::kMyPuzzles, codes);
    store().setText(key::kMyPuzzleMinSteps, mins);
    store().setText(key::kMyPuzzleSteps, bests);
    store().setText(key::kMyPuzzleStars, stars);
    ASSERT_EQ(loadSavedPuzzles().size(), static_cast<std::size_t>(kMaxSavedPuzzles));

    EXPECT_TRUE(recordPuzzleSolve(5, 1, 3, true));
    EXPECT_TRUE(recordPuzzleMinimum(6, 0));
    EXPECT_EQ(savePuzzle(level(0), 9), -1) << "the list is full";
    // All entries move down by one, those past the limit too: C5 is now at 4, C6 at 5, and C100 at
    // 99 with minimum 100, best 101 and stars 100 % 4 = 0. 102 entries stay stored, so the stars
    // from place 99 on are those of C100, C101 and C102, "012".
    EXPECT_TRUE(removeSavedPuzzle(0));
    reopenStore();
    const std::vector<SavedPuzzle> p = loadSavedPuzzles();
    ASSERT_EQ(p.size(), static_cast<std::size_t>(kMaxSavedPuzzles));
    EXPECT_EQ(p[4].code, "C5");
    EXPECT_EQ(p[4].stars, 3);
    EXPECT_TRUE(p[5].impossible);
    // The first kept past the limit has moved up into the list, with its own records.
    EXPECT_EQ(p[99].code, "C100");
    EXPECT_EQ(p[99].minSteps, 100);
    EXPECT_EQ(p[99].best, 101);
    EXPECT_EQ(p[99].stars, 0);
    const std::string kept = store().getText(key::kMyPuzzles, "");
    EXPECT_EQ(kept.substr(kept.size() - 11), ",C101,C102,") << "the rest is dropped";
    EXPECT_EQ(store().getText(key::kMyPuzzleStars, "").substr(99), "012");
    const std::string keptBests = store().getText(key::kMyPuzzleSteps, "");
    EXPECT_EQ(keptBests.substr(keptBests.size() - 13), ",101,102,103,");
}

TEST_F(SavedPuzzles, ASearchMarksAPuzzleImpossibleOrMendsItsMinimum) {
    savePuzzle(level(0), 0);
    EXPECT_EQ(loadSavedPuzzles()[0].minSteps, 0) << "not known";
    // A minimum of 0 means something else here than in savePuzzle: there it is not yet known, here
    // a search has found no way out. A later count lifts the mark again.
    recordPuzzleMinimum(0, 0);
    EXPECT_TRUE(loadSavedPuzzles()[0].impossible);
    EXPECT_FALSE(loadSavedPuzzles()[0].playable());
    recordPuzzleMinimum(0, 9);
    EXPECT_FALSE(loadSavedPuzzles()[0].impossible);
    EXPECT_EQ(loadSavedPuzzles()[0].minSteps, 9);
}

TEST_F(SavedPuzzles, DamagedListsLoadAsWhatTheyAreAndNeverMore) {
    const std::string good = encodeShareCode(level(0));
    std::string huge;
    for (int i = 0; i < 100000; ++i) huge += good + ",";
    struct Case {
        const char* what;
        std::string codes, mins, bests, stars;
        std::size_t count;
        bool firstWellFormed;
    };
    // The codes alone decide how many entries there are: missing records read as unknown and
    // surplus ones are ignored. An entry that cannot be read keeps its place, so the records after
    // it still match, and a position stored twice is loaded twice.
    const Case cases[] = {
        {"a code with a wrong check", "2222SAJSEDBSUB,", "9,", "9,", "3", 1, false},
        {"no comma at the end", good, "9", "", "", 1, true},
        {"empty entries", ",,", "", "", "", 2, false},
        {"longer lists of records", good + ",", "9,9,9,", "1,2,3,", "3333", 1, true},
        {"no records at all", good + "," + good + ",", "", "", "", 2, true},
        {"a megabyte of codes", huge, "", "", "", kMaxSavedPuzzles, true},
        {"foreign bytes", "\xff\xfe\x01,", "x,", "-5,", "\xff", 1, false},
    };
    for (const Case& c : cases) {
        store().setText(key::kMyPuzzles, c.codes);
        store().setText(key::kMyPuzzleMinSteps, c.mins);
        store().setText(key::kMyPuzzleSteps, c.bests);
        store().setText(key::kMyPuzzleStars, c.stars);
        const std::vector<SavedPuzzle> p = loadSavedPuzzles();
        ASSERT_EQ(p.size(), c.count) << c.what;
        EXPECT_EQ(p[0].wellFormed, c.firstWellFormed) << c.what;
        for (const SavedPuzzle& s : p) {
            EXPECT_GE(s.best, 0) << c.what;
            EXPECT_GE(s.minSteps, 0) << c.what;
            EXPECT_TRUE(s.stars >= -1 && s.stars <= 3) << c.what;
        }
    }
    // The codes of the last row are still stored, so there is one entry to read. Twenty digits do
    // not fit an int, and the count becomes 0.
    store().setText(key::kMyPuzzleSteps, "99999999999999999999,");
    EXPECT_EQ(loadSavedPuzzles()[0].best, 0) << "a count past any sense is not known";
    // A write after damage puts the lists in line again.
    store().setText(key::kMyPuzzles, "junk," + good + ",");
    store().setText(key::kMyPuzzleStars, "");
    EXPECT_TRUE(recordPuzzleSolve(1, 9, 2, true));
    // Entry 0 had no stars stored, so a '-' is written to hold its place; without it the 2 would
    // belong to the wrong puzzle. Removing entry 0 then takes the '-' away with its code.
    EXPECT_EQ(store().getText(key::kMyPuzzleStars, ""), "-2");
    EXPECT_TRUE(removeSavedPuzzle(0));
    EXPECT_EQ(store().getText(key::kMyPuzzles, ""), good + ",");
    EXPECT_EQ(loadSavedPuzzles()[0].stars, 2);
}

} // namespace
