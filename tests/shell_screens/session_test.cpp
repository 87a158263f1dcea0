// A player's whole session from launch, played through the screens' own buttons and drags,
// and the next launch on the same device finding it as it was left.
#include "core/board.h"
#include "core/solver.h"
#include "game/game_layer.h"
#include "levels/global.h"
#include "levels/store_keys.h"
#include "platform/menu/toggle_button.h"
#include "platform/scene/stage.h"
#include "platform/store/settings_store.h"
#include "play/board_geometry.h"
#include "select/level_layer.h"
#include "select/qlist_layer.h"
#include "settings/settings_layer.h"
#include "tests/shell_screens/shell_fixture.h"
#include "tests/support/screen_lookup.h"
#include "title/top_layer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

using namespace platform;
using shelltest::findNode;

namespace {

constexpr Vec2 kUpArrow{40, 1360};
constexpr Vec2 kGameSettingsButton{666.667f, 211.667f};
constexpr Vec2 kDialogNext{506.667f, 380 + 128.0f / 3};

class SessionTest : public shelltest::ShellTest {
protected:
    TopLayer* title() { return findNode<TopLayer>(*stage().runningScene()); }
    SettingsLayer* settings() { return findNode<SettingsLayer>(*stage().runningScene()); }
    GameLayer& game() { return *screenOnStack<GameLayer>(); }

    // The toggles of the open settings screen: sound effects, music, girl picture, silhouette.
    std::vector<ToggleButton*> toggles() {
        std::vector<ToggleButton*> all;
        std::vector<Node*> open{settings()};
        while (!open.empty()) {
            Node* n = open.front();
            open.erase(open.begin());
            if (auto* t = dynamic_cast<ToggleButton*>(n)) all.push_back(t);
            for (Node* c : n->children()) open.push_back(c);
        }
        return all;
    }

    Vec2 levelCell(int ix) {
        QListLayer& grid = *screenOnStack<LevelLayer>()->grid();
        return grid.qixToPos(ix) + grid.position();
    }
    void swipe(Vec2 from, Vec2 to) {
        headless().down(from);
        headless().frames(1);
        headless().move(to);
        headless().up(to);
        headless().wait(0.6);
    }
    int effectsPlayed() const {
        return static_cast<int>(
            std::count_if(audio_.calls.begin(), audio_.calls.end(),
                          [](const std::string& c) { return c.rfind("effect ", 0) == 0; }));
    }

    // Plays the game screen's level by drags along a shortest solution, each move dragged
    // cell by cell the way the piece can go.
    void solveByDrags() {
        Board board = game().play().board();
        Solver solver;
        while (!board.isSolved()) {
            const SearchResult found = solver.iddfs(board);
            ASSERT_GT(found.depth, 0);
            const Move mv = solver.shortestPath(board.nPiece(), found.goalHash, found.depth);
            dragMove(board, mv);
            board.doMove(mv);
            ASSERT_EQ(game().play().board(), board) << mv.first << " -> " << mv.second;
        }
    }
    void dragMove(const Board& start, const Move& mv) {
        std::map<int, std::pair<int, DragDir>> cameFrom{{mv.first, {-1, DragDir::None}}};
        std::map<int, Board> boards{{mv.first, start}};
        std::deque<int> queue{mv.first};
        while (!queue.empty() && !cameFrom.count(mv.second)) {
            const int at = queue.front();
            queue.pop_front();
            for (DragDir d : {DragDir::Up, DragDir::Left, DragDir::Right, DragDir::Down}) {
                if (!boards[at].canMove(at, d)) continue;
                const int next = at + dirToDiff(d);
                if (cameFrom.count(next)) continue;
                Board after = boards[at];
                after.doMove({at, next});
                cameFrom[next] = {at, d};
                boards[next] = after;
                queue.push_back(next);
            }
        }
        ASSERT_TRUE(cameFrom.count(mv.second));
        std::vector<Vec2> steps;
        for (int at = mv.second; at != mv.first; at = cameFrom[at].first) {
            const float c = boardgeo::kCell;
            const DragDir d = cameFrom[at].second;
            steps.insert(steps.begin(), d == DragDir::Up     ? Vec2{0, c}
                                        : d == DragDir::Down ? Vec2{0, -c}
                                        : d == DragDir::Left ? Vec2{-c, 0}
                                                             : Vec2{c, 0});
        }
        // The head cell's centre: playing row 0 is at the top of the board.
        const int row = boardgeo::gridRow(mv.first) - 1,
                  column = boardgeo::gridColumn(mv.first) - 1;
        Vec2 at{boardgeo::kLeft + boardgeo::kCell * (static_cast<float>(column) + 0.5f),
                boardgeo::kBottom + boardgeo::kCell * (static_cast<float>(4 - row) + 0.5f)};
        headless().down(at);
        headless().frames(1);
        for (Vec2 step : steps) {
            const Vec2 from = at;
            for (int i = 1; i <= 5; ++i) {
                at = from + step * (static_cast<float>(i) / 5);
                headless().move(at);
                headless().frames(1);
            }
        }
        headless().up(at);
        headless().frames(1);
    }
};

TEST_F(SessionTest, ASessionFromLaunchIsFoundAsItWasLeftAtTheNextLaunch) {
    const std::string solvedFirst = "3=" + std::string(98, '-');

    // --- first launch: title, Relax, level 1 solved by drags ---
    launch({2015, 7, 4});
    ASSERT_NE(title(), nullptr);
    ASSERT_EQ(g.coins, 102);
    tapNode(*title()->button(TopLayer::kRelax));
    settle();
    ASSERT_NE(screenOnStack<LevelLayer>(), nullptr);
    EXPECT_EQ(screenOnStack<LevelLayer>()->shownPage(), 0);
    headless().tap(levelCell(0));
    settle();
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    ASSERT_EQ(game().levelLabel()->text(), "Level 1");

    solveByDrags();
    ASSERT_NE(game().solvedLayer(), nullptr);
    EXPECT_EQ(game().play().numSteps(), 9);
    EXPECT_EQ(game().solvedLayer()->numStars(), 3);
    EXPECT_GT(effectsPlayed(), 0); // the slides sound while effects are on
    headless().wait(2);

    // Next: the interstitial due after a solve comes first; closed, the next level opens.
    for (int i = 0; i < 3 && g.qix == 0; ++i) {
        headless().tap(kDialogNext);
        headless().frames(2);
        if (ads_->presented()) {
            ads_->closePresented();
            headless().frames(2);
        }
    }
    ASSERT_EQ(g.qix, 1);
    EXPECT_EQ(game().levelLabel()->text(), "Level 2");

    // --- settings from the game screen: effects off, the line-drawn girl ---
    headless().tap(kGameSettingsButton);
    settle();
    ASSERT_NE(settings(), nullptr);
    ASSERT_EQ(toggles().size(), 4u);
    tapNode(*toggles()[0]);
    tapNode(*toggles()[2]);
    headless().tap(kUpArrow);
    headless().frames(2);
    ASSERT_EQ(stage().sceneCount(), 3u);
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    ASSERT_NE(game().girlSprite(), nullptr);
    EXPECT_EQ(shelltest::girlLook(*game().girlSprite()), "girl-line.png");

    // --- back to the level selection, on to its second page, back to the title ---
    headless().tap(kUpArrow);
    settle();
    ASSERT_EQ(screenOnStack<GameLayer>(), nullptr);
    ASSERT_NE(screenOnStack<LevelLayer>(), nullptr);
    swipe({500, 700}, {300, 700});
    EXPECT_EQ(screenOnStack<LevelLayer>()->shownPage(), 1);
    headless().key(Key::Back);
    settle();
    ASSERT_EQ(stage().sceneCount(), 1u);
    ASSERT_NE(title(), nullptr);
    tapNode(*title()->button(TopLayer::kLanguage));
    ASSERT_EQ(title()->titleText()->text(), "ブリンブル クイルベイン");
    const int coinsAtQuit = g.coins;
    EXPECT_EQ(coinsAtQuit, 102); // solved without a hint: no coin spent
    headless().key(Key::Back);
    headless().frames(1);
    ASSERT_TRUE(stage().hasEnded());

    // --- second launch on the same day ---
    audio_.calls.clear();
    launch({2015, 7, 4});
    EXPECT_FALSE(stage().hasEnded());
    {
        // What reached the file, read by a store of its own.
        std::unique_ptr<SettingsStore> file = openSettingsStore(folder_);
        EXPECT_EQ(file->getInt(key::kCoins, -1), coinsAtQuit); // no second bonus today
        EXPECT_EQ(file->getText(key::kLastDay, ""), "2015/07/04");
        EXPECT_EQ(file->getInt(key::kLanguageJapanese, -1), 1);
        EXPECT_EQ(file->getInt(key::kMusic, 1), 1);
        EXPECT_EQ(file->getInt(key::kSoundEffect, -1), 0);
        EXPECT_EQ(file->getInt(key::kGirlPicture, -1), 1);
        EXPECT_EQ(file->getText(key::kRecRelax, ""), solvedFirst);
        EXPECT_EQ(file->getText(key::kStepRecRelax, ""), "9,");
        EXPECT_EQ(file->getInt(key::kLastPageRelax, -1), 1);
        EXPECT_EQ(file->getInt(key::kLastLevelRelax, -1), 0);
        EXPECT_EQ(file->getText(key::kRecChallenge, "absent"), "absent");
    }
    EXPECT_EQ(g.coins, coinsAtQuit);
    EXPECT_TRUE(g.isJapanese);
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->titleText()->text(), "ブリンブル クイルベイン");
    EXPECT_EQ(title()->buttonText(TopLayer::kRelax)->text(), "リラックス モード");
    EXPECT_EQ(audio_.playingMusic, "sound/nodoka-na-nichiyoubi.mp3");

    // The level selection opens on the page left, with level 1 cleared and level 2 open.
    tapNode(*title()->button(TopLayer::kRelax));
    settle();
    ASSERT_NE(screenOnStack<LevelLayer>(), nullptr);
    EXPECT_EQ(screenOnStack<LevelLayer>()->shownPage(), 1);
    EXPECT_EQ(g.rec, solvedFirst);
    EXPECT_EQ(screenOnStack<LevelLayer>()->coinText()->text(), std::to_string(coinsAtQuit));
    QListLayer& grid = *screenOnStack<LevelLayer>()->grid();
    ASSERT_TRUE(grid.starOf(0));
    EXPECT_EQ(grid.starOf(0)->imageName(), "star19.png");
    EXPECT_FALSE(grid.lockOf(1));
    EXPECT_TRUE(grid.lockOf(2));

    // Level 1 again: its best count, the girl as set, and the slides silent.
    swipe({300, 700}, {500, 700});
    ASSERT_EQ(screenOnStack<LevelLayer>()->shownPage(), 0);
    headless().tap(levelCell(0));
    settle();
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    EXPECT_EQ(game().stepsLabel()->text(), "0 / 18 steps (best: 9)");
    ASSERT_NE(game().girlSprite(), nullptr);
    EXPECT_EQ(shelltest::girlLook(*game().girlSprite()), "girl-line.png");
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(game().starSprite(k)->isVisible()) << k;
    {
        Board board = game().play().board();
        Solver solver;
        const SearchResult found = solver.iddfs(board);
        dragMove(board, solver.shortestPath(board.nPiece(), found.goalHash, found.depth));
    }
    EXPECT_EQ(game().play().numSteps(), 1);
    EXPECT_EQ(effectsPlayed(), 0);

    // The settings screen shows what was chosen, in the stored language.
    headless().tap(kGameSettingsButton);
    settle();
    ASSERT_NE(settings(), nullptr);
    EXPECT_NE(label("効果音 OFF"), nullptr);
    EXPECT_NE(label("BGM ON"), nullptr);
    ASSERT_EQ(toggles().size(), 4u);
    EXPECT_EQ(toggles()[2]->selectedIndex(), 1u);
    EXPECT_EQ(toggles()[3]->selectedIndex(), 1u);
}

TEST_F(SessionTest, OneInterstitialASolveHoweverTheResultDialogIsTappedAfterIt) {
    launch();
    tapNode(*title()->button(TopLayer::kRelax));
    settle();
    headless().tap(levelCell(0));
    settle();
    solveByDrags();
    ASSERT_NE(game().solvedLayer(), nullptr);
    headless().wait(1.5);
    ASSERT_TRUE(ads_->presented().has_value());
    ads_->closePresented();
    headless().frames(2);

    // Taps that miss the dialog's two buttons land on pieces of the solved board under it:
    // the verdict, between the buttons (the girl), just past the next circle, above the dialog.
    const Vec2 stray[] = {{400, 700}, {400, 422}, {558, 422}, {400, 1100}};
    for (Vec2 at : stray) {
        headless().tap(at);
        headless().wait(1.5);
        EXPECT_FALSE(ads_->presented().has_value()) << at.x << ", " << at.y;
        if (ads_->presented()) ads_->closePresented();
    }
    ASSERT_NE(game().solvedLayer(), nullptr);
    EXPECT_EQ(g.qix, 0);

    // The next button then goes on at its first press: nothing is due any more.
    headless().tap(kDialogNext);
    headless().frames(2);
    EXPECT_FALSE(ads_->presented().has_value());
    EXPECT_EQ(g.qix, 1);
}

TEST_F(SessionTest, ArrowAndBackKeyTogetherLeaveSettingsForTheGameScreenOnce) {
    launch();
    tapNode(*title()->button(TopLayer::kRelax));
    settle();
    headless().tap(levelCell(0));
    settle();
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    headless().tap(kGameSettingsButton);
    settle();
    ASSERT_NE(settings(), nullptr);
    tapNode(*toggles()[2]);

    // Both in one frame: the settings screen goes, the game screen below it stays.
    headless().down(kUpArrow);
    headless().frames(1);
    headless().up(kUpArrow);
    headless().key(Key::Back);
    headless().frames(2);
    EXPECT_EQ(stage().sceneCount(), 3u);
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    EXPECT_EQ(stage().runningScene(), screenOnStack<GameLayer>()->parent());
    ASSERT_NE(game().girlSprite(), nullptr);
    EXPECT_EQ(shelltest::girlLook(*game().girlSprite()), "girl-line.png");
}

} // namespace
