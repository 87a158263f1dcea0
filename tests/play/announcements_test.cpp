/*
 * Checks the wording of announcements in English and Japanese: cell names, moves, hints, results
 * and coins. The language is not an argument of these calls but is taken from the store, so each
 * test sets the language key before comparing texts. Cell names are read from a loaded board,
 * while moves and hints are worded from a piece kind, a path of cells and a count.
 */
#include "levels/level_pack.h"
#include "levels/store_keys.h"
#include "play/announcements.h"
#include "tests/support/temp_store.h"

#include <gtest/gtest.h>

namespace {

using AnnouncementsTest = TempStoreTest;

// Rows and columns count from 0 at the top left, five board cells to a row: cell(3, 1) lies 16
// cells after kFirstCell.
int cell(int row, int column) {
    return kFirstCell + 5 * row + column;
}

TEST_F(AnnouncementsTest, CellsAreNamedByWhatStandsThereInBothLanguages) {
    Board level1;
    loadQuestion(level1, 0);
    struct Case {
        int row, column;
        const char* english;
        const char* japanese;
    };
    const Case cases[] = {
        {0, 0, "small square", "小さな四角"},
        {1, 1, "the girl, top left of her square", "娘（左上）"},
        {2, 2, "the girl, bottom right of her square", "娘（右下）"},
        {2, 0, "long bar, top", "長い棒（上）"},
        {3, 0, "long bar, middle", "長い棒（中）"},
        {4, 3, "long bar, bottom", "長い棒（下）"},
        {4, 1, "empty", "空き"},
    };
    for (bool japanese : {false, true}) {
        store().setInt(key::kLanguageJapanese, japanese ? 1 : 0);
        EXPECT_STREQ(announcement::language(), japanese ? "ja" : "en");
        for (const Case& c : cases)
            EXPECT_EQ(announcement::cellName(level1, cell(c.row, c.column)),
                      japanese ? c.japanese : c.english)
                << c.row << "," << c.column;
    }
    // The border is no cell.
    EXPECT_EQ(announcement::cellName(level1, 0), "");
}

TEST_F(AnnouncementsTest, MovesCountsAndResults) {
    store().setInt(key::kLanguageJapanese, 0);
    EXPECT_EQ(announcement::moved(3, {cell(3, 0), cell(2, 0)}, 12), "tall bar up one, 12 moves");
    // When start and end differ in both row and column, the vertical part is spoken first.
    EXPECT_EQ(announcement::moved(4, {cell(0, 0), cell(1, 1)}, 1),
              "small square down one, right one, 1 move");
    EXPECT_EQ(announcement::hinted(2, {cell(0, 2), cell(0, 0)}, 3),
              "hint: wide bar left two, 3 moves");
    EXPECT_EQ(announcement::solved(1, "Failed.", 0), "solved in 1 move. Failed. 0 stars");
    EXPECT_EQ(announcement::coins(1), "1 coin");
    store().setInt(key::kLanguageJapanese, 1);
    EXPECT_EQ(announcement::moved(3, {cell(3, 0), cell(2, 0)}, 12), "縦長の棒 上へ1マス、12手");
    EXPECT_EQ(announcement::coins(102), "102コイン");
}

} // namespace
