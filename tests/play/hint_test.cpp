/*
 * Checks what a press for a hint costs and what it changes. Each test loads level index 0 through
 * start, which builds a new LevelPlay on the fixture's ctx and view, then presses with
 * menuHintCallback and reads the result from the coins, the move list, the hint mark and the calls
 * the view recorded. Where a test has to know the hint beforehand, it runs Solver itself on the
 * board in play and expects the same move. A play must be read before the next start, which
 * replaces it.
 */
#include "core/solver.h"
#include "levels/level_pack.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "play/hint.h"
#include "play/level_play.h"
#include "tests/play/play_fixture.h"
#include "tests/play/recording_view.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class HintTest : public PlayTest {
protected:
    // Hides the fixture's start so that these tests give just a mode and a coin count; the level
    // index stays 0.
    LevelPlay& start(PlayMode mode, int coins) { return PlayTest::start(mode, 0, coins); }
};

TEST_F(HintTest, OneCoinBuysOneCountedMoveThenTheVideoOffer) {
    LevelPlay& play = start(PlayMode::Relax, 1);
    EXPECT_EQ(menuHintCallback(play), HintOutcome::Moved);
    EXPECT_EQ(ctx.coins, 0);
    // The default of -1 tells a stored 0 from a key never written, so this shows that the spent
    // coin was saved.
    EXPECT_EQ(store().getInt(key::kCoins, -1), 0);
    ASSERT_EQ(play.moves().size(), 1u);
    // Only the two small squares above the gap can move at the start of level 1.
    const auto [from, to] = play.moves()[0];
    EXPECT_TRUE(from == 22 || from == 23) << from;
    EXPECT_EQ(play.numSteps(), 1);
    EXPECT_TRUE(play.hintUsed());
    EXPECT_TRUE(view.saw("hint " + std::to_string(from) + " " + std::to_string(to)));
    EXPECT_TRUE(view.saw("coins"));
    EXPECT_TRUE(view.saw("sound"));

    view.clear();
    EXPECT_EQ(menuHintCallback(play), HintOutcome::NoCoins);
    EXPECT_EQ(view.noCoinsText, "Hint can not be used because you have no coins.\n");
    EXPECT_EQ(play.numSteps(), 1);
    // The play is not rebuilt here, so the text must follow the language setting at the time of
    // the press.
    store().setInt(key::kLanguageJapanese, 1);
    menuHintCallback(play);
    EXPECT_EQ(view.noCoinsText, "所持コイン数が0なのでヒントを使えません。\n");
}

TEST_F(HintTest, RepeatedHintsSolveInTheSearchDepthWithAtMostTwoStars) {
    LevelPlay& play = start(PlayMode::Challenge, 50);
    // A player's slide comes first, so the hints have to solve from where the board stands. The
    // depth is searched after it, so the slide is not among the presses counted.
    play.recordSlide(22, 27);
    const int depth = Solver().iddfs(play.board()).depth;
    int presses = 0;
    while (!play.solvedDlgOpen() && presses < 50) {
        ASSERT_EQ(menuHintCallback(play), HintOutcome::Moved);
        ++presses;
    }
    EXPECT_EQ(presses, depth);
    EXPECT_EQ(ctx.coins, 50 - depth);
    ASSERT_FALSE(view.stars.empty());
    EXPECT_LE(view.stars.front(), 2);
    EXPECT_EQ(menuHintCallback(play), HintOutcome::Ignored);
}

TEST_F(HintTest, UndoingAHintKeepsTheCoinSpentAndTheHintMarked) {
    LevelPlay& play = start(PlayMode::Challenge, 5);
    menuHintCallback(play);
    EXPECT_TRUE(play.menuUndoCallback());
    EXPECT_EQ(play.numSteps(), 0);
    EXPECT_EQ(ctx.coins, 4);
    EXPECT_TRUE(play.hintUsed());
    play.menuRestartCallback();
    EXPECT_FALSE(play.hintUsed());
}

TEST_F(HintTest, AHintThatCannotBePlayedCostsNothing) {
    LevelPlay& play = start(PlayMode::Relax, 2);
    Solver solver;
    const SearchResult r = solver.iddfs(play.board());
    // The same Solver that ran iddfs is asked for the move, with the goal hash and depth which
    // that search returned.
    const Move hint = solver.shortestPath(play.board().nPiece(), r.goalHash, r.depth);
    const Board before = play.board();
    view.heldSlot = hint.first;

    std::vector<std::string> logged;
    platform::setLogSink(
        [](const char* line, void* out) {
            static_cast<std::vector<std::string>*>(out)->push_back(line);
        },
        &logged);
    testing::internal::CaptureStdout();
    EXPECT_EQ(menuHintCallback(play), HintOutcome::NotApplied);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The sink writes into a local vector, so it has to be removed before the vector goes out of
    // scope.
    platform::setLogSink(nullptr, nullptr);
    // The solution it came from goes to the debug log, from the position in play on.
    ASSERT_GE(logged.size(), 2u);
    EXPECT_EQ(logged[1], "0:\n" + before.text());
    EXPECT_EQ(ctx.coins, 2);
    EXPECT_EQ(store().getInt(key::kCoins, -1), -1);
    EXPECT_EQ(play.board(), before);
    EXPECT_TRUE(play.moves().empty());
    EXPECT_FALSE(play.hintUsed());
}

TEST_F(HintTest, AHintNeverExtendsThePlayersLastMove) {
    // Two player moves after which the hint moves the piece that moved last.
    MoveList firsts;
    start(PlayMode::Relax, 5).board().genMoves(firsts);
    for (const Move& first : firsts) {
        Board afterFirst;
        loadQuestion(afterFirst, 0);
        afterFirst.doMove(first);
        MoveList seconds;
        afterFirst.genMoves(seconds);
        for (const Move& second : seconds) {
            // Moving the same piece again would extend the first move instead of adding a second:
            // 22 to 27 and then 27 to 28 count as one.
            if (second.first == first.second) continue;
            LevelPlay& play = start(PlayMode::Relax, 5);
            if (!playAsDrag(play, first) || !playAsDrag(play, second)) continue;
            Solver solver;
            const SearchResult r = solver.iddfs(play.board());
            const Move hint = solver.shortestPath(play.board().nPiece(), r.goalHash, r.depth);
            if (hint.first != second.second) continue;
            ASSERT_EQ(menuHintCallback(play), HintOutcome::Moved);
            EXPECT_EQ(play.moves().size(), 3u);
            EXPECT_EQ(play.moves().back(), hint);
            EXPECT_EQ(play.numSteps(), 3);
            return;
        }
    }
    // Reaching this point means the rule was never exercised, so the test must not pass.
    FAIL() << "no two moves on level 1 are continued by the hint";
}

TEST_F(HintTest, AHintIsANewMoveButTheNextDragContinuesIt) {
    LevelPlay& play = start(PlayMode::Relax, 5);
    menuHintCallback(play);
    const Move hinted = play.moves().back();
    // Drag the hinted piece on by one free unit step, if it has one.
    for (int diff : {-5, -1, 1, 5}) {
        // Skips the step straight back to where the hint began, since that would remove the move
        // instead of extending it.
        if (hinted.second + diff == hinted.first || !play.board().canMove(hinted.second, diff))
            continue;
        EXPECT_EQ(play.recordSlide(hinted.second, hinted.second + diff), SlideKind::SamePiece);
        EXPECT_EQ(play.moves().size(), 1u);
        return;
    }
    FAIL() << "the hinted piece has no further step";
}

} // namespace
