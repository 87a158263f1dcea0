/*
 * Checks the built-in level table through its loader: how levels are counted, that each one makes
 * a valid board, and the exact boards of three of them. A level goes from its Question into a
 * Board, which is then compared by text, hash and cells. Counting relies on an entry with minSteps
 * 0 closing the table.
 */
#include "core/board.h"
#include "levels/level_pack.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelPack, HundredLevelsBeforeTheTerminator) {
    EXPECT_EQ(numQuestions(), 100);
    EXPECT_EQ(numQuestions(g_basicPack), 100);
    const Question& end = g_basicPack[100];
    EXPECT_EQ(end.minSteps, 0);
    for (std::uint8_t c : end.cells) EXPECT_EQ(c, 0);
    const Question shortPack[] = {{5, {}}, {7, {}}, {0, {}}, {9, {}}};
    EXPECT_EQ(numQuestions(shortPack), 2) << "counting stops at the first terminator";
}

TEST(LevelPack, EveryLevelIsWellFormed) {
    for (int q = 0; q < numQuestions(); ++q) {
        Board b;
        int minSteps = loadQuestion(b, q);
        EXPECT_EQ(minSteps, g_basicPack[q].minSteps);
        EXPECT_GE(minSteps, 9) << "level " << q + 1;
        EXPECT_TRUE(b.check()) << "level " << q + 1;
        int girls = 0;
        for (std::uint8_t c : b.cells) girls += c == kGirl;
        EXPECT_EQ(girls, 1) << "level " << q + 1;
        // Whole pieces only: the position survives its own hash.
        Board rebuilt;
        // The piece count goes in along with the hash, and the board rebuilt from the two must
        // equal the loaded one.
        rebuilt.setFromHash(b.nPiece(), b.hash());
        EXPECT_EQ(rebuilt, b) << "level " << q + 1;
    }
}

TEST(LevelPack, LoadingFillsPlayingCellsAndKeepsTheBorder) {
    Board b;
    EXPECT_EQ(loadQuestion(b, 0), 9);
    EXPECT_EQ(b.text(), "4444\n4114\n7117\n7447\n7007\n");
    EXPECT_EQ(b.nPiece(), 13);
    EXPECT_EQ(b.hash(), 314139998464ull);
    // The leading zero makes this an octal literal of the same number, with thirteen digits for
    // the thirteen pieces.
    EXPECT_EQ(b.hash(), 04444414774400ull);
    for (int i : {0, 4, 5, 10, 15, 20, 25, 30, 34}) EXPECT_EQ(b.cells[i], kBorder) << i;

    // The same board is loaded again without a reset, so nothing of the earlier level may remain.
    // Indices start at 0, so 49 is level 50.
    EXPECT_EQ(loadQuestion(b, 49), 34);
    EXPECT_EQ(b.text(), "4411\n4511\n4554\n4444\n4004\n");
    EXPECT_EQ(loadQuestion(b, 99), 190);
    EXPECT_EQ(b.text(), "4454\n1155\n1144\n3322\n3300\n");
}

} // namespace
