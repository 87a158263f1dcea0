/*
 * Checks the level selection rules as plain functions, with no screen or store: tallying a
 * progress record, deciding what a chosen level leads to, and moving the focus over the pages. A
 * record holds one character per level, with '0' to '3' for cleared, '=' for open and '-' for
 * locked.
 */
#include "levels/level_pack.h"
#include "play/level_selection.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Pads a record with locked levels to the pack's length. The head must not be longer than the
// pack, because the subtraction is unsigned and would wrap.
std::string lockedAfter(const std::string& head) {
    return head + std::string(static_cast<std::size_t>(numQuestions()) - head.size(), '-');
}

TEST(LevelSelection, TallyCountsClearedLevelsByStarsWithinThePack) {
    // 12 cleared: five with three stars, four with two, two with one, one with none.
    const ProgressTally t = tallyProgress(lockedAfter("33333222211=0=-="));
    EXPECT_EQ(t.cleared(), 12);
    EXPECT_EQ(t.stars[3], 5);
    EXPECT_EQ(t.stars[2], 4);
    EXPECT_EQ(t.stars[1], 2);
    EXPECT_EQ(t.stars[0], 1);
    EXPECT_EQ(tallyProgress("").cleared(), 0);
    EXPECT_EQ(tallyProgress("4=x-").cleared(), 0) << "only '0' to '3' are cleared";
    // A long record's characters past the pack belong to no level.
    EXPECT_EQ(tallyProgress(std::string(120, '3')).stars[3], numQuestions());
}

TEST(LevelSelection, ChoosingALevelOpensItOrOffersTheUnlockOrTheVideo) {
    struct Case {
        const char* rec;
        int coins, ix;
        LevelChoice choice;
    };
    // Only a count of exactly 0 offers the video; -3 still asks about the unlock. An index outside
    // the record leads to nothing, whatever the coins.
    const Case cases[] = {
        {"=-", 0, 0, LevelChoice::Open},       {"2-", 0, 0, LevelChoice::Open},
        {"=4", 0, 1, LevelChoice::Open},       {"=-", 1, 1, LevelChoice::AskUnlock},
        {"=-", 0, 1, LevelChoice::OfferVideo}, {"=-", -3, 1, LevelChoice::AskUnlock},
        {"=-", 5, 2, LevelChoice::Nothing},    {"=-", 5, -1, LevelChoice::Nothing},
        {"=-", 5, 100, LevelChoice::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rec << " coins " << c.coins << " level " << c.ix);
        // Index 100 gets a full-length record, so its refusal does not come from a two-character
        // one.
        const std::string rec = c.ix < 100 ? std::string(c.rec) : lockedAfter(c.rec);
        EXPECT_EQ(chooseLevel(rec, c.coins, c.ix), c.choice);
    }
}

// A page holds 20 levels, so 40 is the first of page 2. Changing page keeps the cell: 45 is cell 5
// of its page, which gives 5 on page 0, and 5 becomes 4 * 20 + 5 = 85 on page 4.
TEST(LevelSelection, FocusStartsOnTheLastLevelOnlyWhenItsPageIsShown) {
    EXPECT_EQ(firstFocus(40, 2), 40);
    EXPECT_EQ(firstFocus(40, 0), 0);
    EXPECT_EQ(firstFocus(99, 3), 60);
    EXPECT_EQ(focusOnPage(45, 2), 45);
    EXPECT_EQ(focusOnPage(45, 0), 5) << "the same cell of the page shown";
    EXPECT_EQ(focusOnPage(5, 4), 85);
}

TEST(LevelSelection, ArrowsMoveTheFocusByCellsAndOverThePageSides) {
    struct Case {
        int focused, page, dColumn, dRow;
        std::optional<FocusMove> to;
    };
    // Pages are four columns by five rows. Leaving by a side keeps the row: 67 is row 1, column 3
    // of page 3, so a step right lands on 84, row 1, column 0 of page 4. Top and bottom edges do
    // not lead to another page.
    const Case cases[] = {
        {0, 0, 1, 0, FocusMove{1, 0}},    {0, 0, 0, 1, FocusMove{4, 0}},
        {5, 0, 0, -1, FocusMove{1, 0}},   {3, 0, 1, 0, FocusMove{20, 1}},
        {20, 1, -1, 0, FocusMove{3, -1}}, {67, 3, 1, 0, FocusMove{84, 1}},
        {0, 0, -1, 0, std::nullopt},      {1, 0, 0, -1, std::nullopt},
        {17, 0, 0, 1, std::nullopt},      {99, 4, 1, 0, std::nullopt},
        {96, 4, 0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.focused << " on page " << c.page << " by "
                                          << c.dColumn << ", " << c.dRow);
        const std::optional<FocusMove> to = moveFocus(c.focused, c.page, c.dColumn, c.dRow);
        ASSERT_EQ(to.has_value(), c.to.has_value());
        if (!to) continue;
        EXPECT_EQ(to->level, c.to->level);
        EXPECT_EQ(to->pageStep, c.to->pageStep);
    }
}

} // namespace
