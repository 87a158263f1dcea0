// What the solver teaches, played from launch through real taps and keys: the best solution
// watched and stepped on the game screen, the review of a solve with its plot, the exit
// counter in Relax (and never in Challenge), and the best solution from the level grid.
#include "core/solver.h"
#include "game/game_layer.h"
#include "levels/exit_counter.h"
#include "levels/level_pack.h"
#include "levels/store_keys.h"
#include "platform/scene/stage.h"
#include "play/level_selection.h"
#include "play/solve_review.h"
#include "review/review_layer.h"
#include "select/level_layer.h"
#include "select/qlist_layer.h"
#include "tests/game_screen/board_key_driver.h"
#include "tests/shell_screens/shell_fixture.h"
#include "tests/support/screen_lookup.h"
#include "title/top_layer.h"

using namespace platform;

namespace {

class TeacherTest : public shelltest::ShellTest {
protected:
    Scene& scene() { return *stage().runningScene(); }
    GameLayer& game() { return *screenOnStack<GameLayer>(); }
    void stroke(Key k) {
        KeyPress p;
        p.key = k;
        headless().stroke(p);
        headless().frames(1);
    }
    void letter(char c) {
        KeyPress p;
        p.key = Key::Other;
        p.letter = c;
        headless().stroke(p);
        headless().frames(1);
    }
    void openGrid(int modeButton) {
        tapNode(*shelltest::findNode<TopLayer>(scene())->button(modeButton));
        settle();
        ASSERT_NE(screenOnStack<LevelLayer>(), nullptr);
    }
    void openLevel1(int modeButton) {
        launch();
        openGrid(modeButton);
        QListLayer& cells = *screenOnStack<LevelLayer>()->grid();
        headless().tap(cells.qixToPos(0) + cells.position());
        settle();
        ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    }
    void playByKeys(const Move& mv) {
        for (Key k : keysForMove(game().boardKeys(), game().play().board(), mv)) stroke(k);
    }
    // A move of the board that brings the exit no nearer, by another piece than the one that
    // moved last (at `lastTo`) and than the next move's: the game joins a piece's moves in a
    // row into one.
    static Move wastedMove(const Board& b, int lastTo) {
        const std::size_t d = shortestSolution(b).size();
        MoveList moves;
        b.genMoves(moves);
        for (const Move& mv : moves) {
            if (mv.first == lastTo) continue;
            Board n = b;
            n.doMove(mv);
            const MoveList on = shortestSolution(n);
            if (on.size() + 1 != d && !on.empty() && on.front().first != mv.second) return mv;
        }
        return {0, 0};
    }
    // Level 1 solved by keys with one wasted move, as early as one fits; the interstitial
    // closed.
    MoveList solveWithADetour() {
        Board start;
        loadQuestion(start, 0);
        const MoveList best = shortestSolution(start);
        MoveList line;
        Board at = start;
        for (const Move& mv : best) {
            const Move waste = wastedMove(at, line.empty() ? -1 : line.back().second);
            if (waste != Move{0, 0}) {
                line.push_back(waste);
                at.doMove(waste);
                break;
            }
            line.push_back(mv);
            at.doMove(mv);
        }
        for (const Move& mv : shortestSolution(at)) line.push_back(mv);
        stroke(Key::Down); // shows the cursor
        for (const Move& mv : line) playByKeys(mv);
        headless().wait(1.5);
        stroke(Key::Enter); // closes the interstitial
        return line;
    }
    std::string stepsText() { return game().stepsLabel()->text(); }
};

TEST_F(TeacherTest, SolveReviewTapAPointThenWatchAndStepTheBestSolution) {
    openLevel1(TopLayer::kRelax);
    const MoveList line = solveWithADetour();
    ASSERT_NE(game().solvedLayer(), nullptr);
    const std::string rec = store().getText(key::kRecRelax, "");
    const std::string best = store().getText(key::kStepRecRelax, "");
    const int coins = g.coins;

    // The review page: the plot of the line played, the detour named.
    ASSERT_NE(game().solvedLayer()->reviewButton(), nullptr);
    tapNode(*game().solvedLayer()->reviewButton());
    settle();
    ReviewLayer* review = screenOnStack<ReviewLayer>();
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(review->ready());
    EXPECT_EQ(review->review().line, line);
    EXPECT_EQ(review->review().minimum(), 9);
    EXPECT_GT(review->review().firstStray, 0);
    const int stray = review->review().firstStray;
    EXPECT_EQ(review->summaryText()->text(), std::to_string(line.size()) +
                                                 " moves: " + std::to_string(line.size() - 9) +
                                                 " over the minimum of 9");
    EXPECT_EQ(review->strayText()->text().rfind("Move " + std::to_string(stray) + ": ", 0), 0u)
        << review->strayText()->text();
    // At first the board where the player strayed.
    EXPECT_EQ(review->board()->board(), review->review().boardAfter(stray - 1));
    // A tap on a point shows the board after that move; the arrows go on from there.
    ReviewPlot& plot = *review->plot();
    headless().tap(plot.toWorld(plot.placeOf(5)));
    headless().frames(1);
    EXPECT_EQ(plot.chosen(), 5);
    EXPECT_EQ(review->board()->board(), review->review().boardAfter(5));
    EXPECT_EQ(review->pointText()->text(),
              "After move 5: " + std::to_string(review->review().distances[5]) +
                  " moves to the exit");
    stroke(Key::Right);
    EXPECT_EQ(plot.chosen(), 6);
    stroke(Key::Up);
    EXPECT_EQ(plot.chosen(), 0);
    EXPECT_EQ(review->pointText()->text(), "At the start: 9 moves to the exit");
    stroke(Key::Left);
    EXPECT_EQ(plot.chosen(), 0);

    // Back to the dialog, as it was.
    headless().key(Key::Back);
    settle();
    EXPECT_EQ(screenOnStack<ReviewLayer>(), nullptr);
    ASSERT_NE(game().solvedLayer(), nullptr);

    // Watch: the level's start, stepped by the arrows, no further than either end.
    ASSERT_NE(game().solvedLayer()->watchButton(), nullptr);
    tapNode(*game().solvedLayer()->watchButton());
    ASSERT_TRUE(game().replaying());
    EXPECT_EQ(game().solvedLayer(), nullptr);
    Board start;
    loadQuestion(start, 0);
    EXPECT_EQ(game().play().board(), start);
    EXPECT_EQ(stepsText(), "0 / 9");
    stroke(Key::Left);
    EXPECT_EQ(stepsText(), "0 / 9");
    for (int i = 0; i < 3; ++i) stroke(Key::Right);
    EXPECT_EQ(stepsText(), "3 / 9");
    headless().wait(0.5);
    // The pictures stand where the replay's board has its pieces.
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        const std::uint8_t code = game().replay().board().cells[cell];
        EXPECT_EQ(game().pieceAt(cell) != nullptr, code >= 1 && code <= 7) << "cell " << cell;
    }
    // The buttons step too.
    tapNode(*game().replayBar().backButton());
    EXPECT_EQ(stepsText(), "2 / 9");
    tapNode(*game().replayBar().forwardButton());
    EXPECT_EQ(stepsText(), "3 / 9");
    // Play at the fast speed: on to the exit by itself, then it stops.
    tapNode(*game().replayBar().speedButton());
    EXPECT_TRUE(game().replay().fast());
    tapNode(*game().replayBar().playButton());
    EXPECT_TRUE(game().replay().playing());
    headless().wait(6 * BestReplay::kFastSeconds + 0.5);
    EXPECT_EQ(stepsText(), "9 / 9");
    EXPECT_TRUE(game().replay().board().isSolved());
    EXPECT_FALSE(game().replay().playing());
    stroke(Key::Right);
    EXPECT_EQ(stepsText(), "9 / 9");
    // Back from the exit to the start.
    for (int i = 0; i < 12; ++i) stroke(Key::Left);
    EXPECT_EQ(stepsText(), "0 / 9");
    EXPECT_EQ(game().replay().board(), start);

    // Watching cost nothing and recorded nothing; restart plays the level again.
    EXPECT_EQ(store().getText(key::kRecRelax, ""), rec);
    EXPECT_EQ(store().getText(key::kStepRecRelax, ""), best);
    EXPECT_EQ(g.coins, coins);
    headless().tap({266.667f, 211.667f});
    headless().frames(1);
    EXPECT_FALSE(game().replaying());
    EXPECT_EQ(game().play().board(), start);
    EXPECT_EQ(stepsText().rfind("0 / 18 steps", 0), 0u) << stepsText();
}

TEST_F(TeacherTest, TheExitCounterIsOffUntilAskedRememberedAndNeverInChallenge) {
    openLevel1(TopLayer::kRelax);
    WordButton& counter = *game().exitCounter().button();
    EXPECT_TRUE(game().exitCounter().shown());
    EXPECT_EQ(counter.text(), "moves to the exit?");
    tapNode(counter);
    headless().frames(3);
    EXPECT_EQ(counter.text(), "9 moves to the exit");
    EXPECT_EQ(store().getInt(key::kExitCounterRelax, 0), 1);
    // Within the frame after a move.
    stroke(Key::Down);
    playByKeys(shortestSolution(game().play().board()).front());
    EXPECT_EQ(counter.text(), "8 moves to the exit");

    // Still on at the next launch; E turns it off.
    openLevel1(TopLayer::kRelax);
    headless().frames(3);
    EXPECT_EQ(game().exitCounter().button()->text(), "9 moves to the exit");
    letter('e');
    EXPECT_EQ(game().exitCounter().button()->text(), "moves to the exit?");
    EXPECT_EQ(store().getInt(key::kExitCounterRelax, 1), 0);
    letter('e');

    // Challenge shows none, whatever Relax has, and E does nothing there.
    openLevel1(TopLayer::kChallenge);
    EXPECT_FALSE(game().exitCounter().shown());
    letter('e');
    headless().frames(2);
    EXPECT_FALSE(game().exitCounter().shown());
    EXPECT_FALSE(stored(key::kExitCounterPuzzles));
    for (const std::string& text : labelTexts())
        EXPECT_EQ(text.find("to the exit"), std::string::npos) << text;
}

TEST_F(TeacherTest, TheGridOffersTheBestSolutionOfPassedLevelsOnly) {
    openLevel1(TopLayer::kRelax);
    solveWithADetour();
    headless().key(Key::Back);
    settle();
    LevelLayer& grid = *screenOnStack<LevelLayer>();
    ASSERT_NE(grid.watchButton(), nullptr);
    EXPECT_TRUE(grid.watchButton()->isVisible());

    // W on the focused level: level 2 is open but not passed, so nothing happens.
    stroke(Key::Right);
    stroke(Key::Right);
    ASSERT_EQ(grid.focusedLevel(), 1);
    letter('w');
    settle();
    EXPECT_EQ(screenOnStack<GameLayer>(), nullptr);
    stroke(Key::Left);
    letter('w');
    settle();
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    EXPECT_TRUE(game().replaying());
    EXPECT_EQ(stepsText(), "0 / 9");
    headless().key(Key::Back);
    settle();

    // The button, then a tap on the level.
    tapNode(*screenOnStack<LevelLayer>()->watchButton());
    EXPECT_TRUE(screenOnStack<LevelLayer>()->watchArmed());
    QListLayer& cells = *screenOnStack<LevelLayer>()->grid();
    headless().tap(cells.qixToPos(0) + cells.position());
    settle();
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    EXPECT_TRUE(game().replaying());
    headless().key(Key::Back);
    settle();

    // A long press on it.
    const Vec2 level1 = cells.qixToPos(0) + cells.position();
    headless().down(level1);
    headless().wait(kWatchPressSeconds + 0.1);
    headless().up(level1);
    settle();
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    EXPECT_TRUE(game().replaying());
    headless().key(Key::Back);
    settle();
    // A plain tap plays it.
    headless().tap(level1);
    settle();
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    EXPECT_FALSE(game().replaying());
}

} // namespace
