// The whole game by keyboard from launch, and the focus ring on every screen, through real
// launches and the stage's key presses.
#include "core/solver.h"
#include "game/game_layer.h"
#include "levels/level_pack.h"
#include "platform/menu/focus_ring.h"
#include "platform/scene/stage.h"
#include "select/level_layer.h"
#include "select/qlist_layer.h"
#include "settings/confirm_layer.h"
#include "tests/game_screen/board_key_driver.h"
#include "tests/shell_screens/shell_fixture.h"
#include "tests/support/design_frame.h"
#include "tests/support/screen_lookup.h"
#include "title/top_layer.h"
#include "ui/message_box.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

using namespace platform;

namespace {

bool shownWithAncestors(const Node& n) {
    for (const Node* at = &n; at; at = at->parent())
        if (!at->isVisible()) return false;
    return true;
}

// Every shown, enabled button under `root`; the items of a toggle are the toggle's.
void pressable(Node& root, std::set<Button*>& out) {
    if (auto* b = dynamic_cast<Button*>(&root)) {
        if (b->isEnabled() && shownWithAncestors(*b)) out.insert(b);
        return;
    }
    for (Node* child : root.children()) pressable(*child, out);
}

class KeyboardTest : public shelltest::ShellTest {
protected:
    void stroke(Key k, bool shift = false) {
        KeyPress p;
        p.key = k;
        p.shift = shift;
        headless().stroke(p);
        headless().frames(1);
    }
    Scene& scene() { return *stage().runningScene(); }
    Button* focused() { return stage().focusRing().focusedIn(scene()); }
    // Tabs until `button` has the focus; false if a round of the ring never reaches it.
    bool tabTo(Button* button) {
        for (int i = 0; i < 20 && focused() != button; ++i) stroke(Key::Tab);
        return focused() == button;
    }
    void playByKeys(const Move& mv) {
        for (Key k : keysForMove(screenOnStack<GameLayer>()->boardKeys(),
                                 screenOnStack<GameLayer>()->play().board(), mv))
            stroke(k);
    }
};

TEST_F(KeyboardTest, ALevelSolvedByKeysAloneFromLaunchAndTheNextOne) {
    launch();
    auto* title = shelltest::findNode<TopLayer>(scene());
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(tabTo(title->button(TopLayer::kRelax)));
    stroke(Key::Enter);
    settle();
    ASSERT_NE(screenOnStack<LevelLayer>(), nullptr);
    EXPECT_EQ(g.modeName, "Relax");

    // The grid: the first arrow shows the focus on level 1, Enter opens it.
    stroke(Key::Down);
    EXPECT_EQ(screenOnStack<LevelLayer>()->focusedLevel(), 0);
    stroke(Key::Enter);
    settle();
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    EXPECT_EQ(screenOnStack<GameLayer>()->levelLabel()->text(), "Level 1");

    stroke(Key::Down); // shows the cursor
    for (const Move& mv : shortestSolution(screenOnStack<GameLayer>()->play().board()))
        playByKeys(mv);
    ASSERT_NE(screenOnStack<GameLayer>()->solvedLayer(), nullptr);
    EXPECT_EQ(screenOnStack<GameLayer>()->solvedLayer()->verdict()->text(), "Exellent !!!");
    EXPECT_EQ(store().getText(g.recKey, "").substr(0, 2), "3=");
    // A second after the solve the interstitial covers the screen; Enter closes it, and the
    // back key before it is swallowed.
    headless().wait(1.5);
    ASSERT_TRUE(ads_->presented().has_value());
    headless().key(Key::Back);
    headless().frames(1);
    ASSERT_TRUE(ads_->presented().has_value());
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    stroke(Key::Enter);
    EXPECT_FALSE(ads_->presented().has_value());
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    stroke(Key::Right);
    ASSERT_TRUE(tabTo(screenOnStack<GameLayer>()->solvedLayer()->nextButton()));
    stroke(Key::Enter);
    headless().frames(2);
    EXPECT_EQ(g.qix, 1);
    EXPECT_EQ(screenOnStack<GameLayer>()->levelLabel()->text(), "Level 2");
    EXPECT_EQ(screenOnStack<GameLayer>()->solvedLayer(), nullptr);

    // The back key leaves to the grid, which shows the level just opened.
    headless().key(Key::Back);
    settle();
    ASSERT_NE(screenOnStack<LevelLayer>(), nullptr);
    EXPECT_EQ(screenOnStack<GameLayer>(), nullptr);
}

TEST_F(KeyboardTest, TheFocusRingOnTheGameToolbarLeavesEveryCaptionClear) {
    launch();
    ASSERT_TRUE(tabTo(shelltest::findNode<TopLayer>(scene())->button(TopLayer::kRelax)));
    stroke(Key::Enter);
    settle();
    stroke(Key::Down);
    stroke(Key::Enter);
    settle();
    GameLayer* game = screenOnStack<GameLayer>();
    ASSERT_NE(game, nullptr);
    // A move, so that undo and restart take the focus too.
    stroke(Key::Down);
    playByKeys(shortestSolution(game->play().board()).front());

    const std::set<std::string> captions = {"undo", "restart", "#coins", "hint", "settings"};
    std::vector<Rect> captionBoxes;
    std::vector<Label*> labels;
    shelltest::collectLabels(*game, labels);
    for (Label* l : labels) {
        if (!captions.count(l->text())) continue;
        const Vec2 a = l->toWorld({0, 0});
        const Vec2 b = l->toWorld({l->contentSize().width, l->contentSize().height});
        captionBoxes.push_back({{std::min(a.x, b.x), std::min(a.y, b.y)},
                                {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}});
    }
    ASSERT_EQ(captionBoxes.size(), captions.size());
    const std::set<std::string> icons = {"undo_black.png", "restart_black.png",
                                         "circle_outline_black.png", "hint_black.png",
                                         "settings_black.png"};
    std::vector<Button*> toolbar;
    for (Button* b : FocusRing::candidates(scene()))
        if (auto* image = dynamic_cast<ImageButton*>(b);
            image && icons.count(image->normalImageName()))
            toolbar.push_back(b);
    ASSERT_EQ(toolbar.size(), icons.size());

    for (Button* button : toolbar) {
        SCOPED_TRACE(dynamic_cast<ImageButton*>(button)->normalImageName());
        ASSERT_TRUE(tabTo(button));
        headless().frames(1);
        const DesignFrame ringed(stage());
        stage().focusRing().pointerUsed();
        headless().frames(1);
        const DesignFrame bare(stage());
        ASSERT_TRUE(ringed.ok() && bare.ok());
        // The ring is what differs between the two frames; none of it may touch a caption.
        int ring = 0, onCaptions = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 800; ++x) {
                if (ringed.at(x, y) == bare.at(x, y)) continue;
                ++ring;
                const Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                for (const Rect& box : captionBoxes)
                    if (box.contains(centre)) ++onCaptions;
            }
        EXPECT_GT(ring, 0);
        EXPECT_EQ(onCaptions, 0) << "pixels of the ring drawn over a caption";
    }
}

TEST_F(KeyboardTest, FocusGoesThroughEveryButtonOfEveryScreenAndNoOther) {
    auto openGrid = [this] {
        launch();
        tapNode(*shelltest::findNode<TopLayer>(scene())->button(TopLayer::kRelax));
        settle();
    };
    auto openPuzzles = [this] {
        launch();
        tapNode(*shelltest::findNode<TopLayer>(scene())->puzzlesButton());
        settle();
    };
    auto openGame = [this, openGrid] {
        openGrid();
        QListLayer& cells = *screenOnStack<LevelLayer>()->grid();
        headless().tap(cells.qixToPos(0) + cells.position());
        settle();
    };
    struct Case {
        const char* screen;
        std::function<void()> reach;
        std::size_t buttons;
        // The part of the scene the ring must keep to: a dialog over its screen.
        std::function<Node*()> within;
    };
    const std::vector<Case> cases = {
        // The four buttons and the corner one to My puzzles.
        {"title", [this] { launch(); }, 5, nullptr},
        // Back, make, the four difficulties, today's puzzle, the code entry and the statistics.
        {"my puzzles", openPuzzles, 9, nullptr},
        // Back, share and the 31 days of July 2015 (the month arrows hidden: the first day the
        // game offers is later).
        {"statistics",
         [this, openPuzzles] {
             openPuzzles();
             tapNode(*label("Daily statistics")->parent());
             settle();
         },
         33, nullptr},
        // Back, the 20 cells, the 7 shapes and clear: nothing else applies to an empty draft.
        {"editor",
         [this, openPuzzles] {
             openPuzzles();
             tapNode(*label("Make a puzzle")->parent());
             settle();
         },
         29, nullptr},
        // Back, the 31 letters and the key that takes one back, open and paste.
        {"code entry",
         [this, openPuzzles] {
             openPuzzles();
             tapNode(*label("Enter a code")->parent());
             settle();
         },
         35, nullptr},
        {"help",
         [this] {
             launch();
             tapNode(*shelltest::findNode<TopLayer>(scene())->button(TopLayer::kHelp));
             settle();
         },
         1, nullptr},
        // The arrow to the page before is disabled on the first page.
        {"level grid", openGrid, 4, nullptr},
        {"settings",
         [this, openGrid] {
             openGrid();
             headless().tap({760, 1360});
             settle();
         },
         // The back arrow, clear, two sound toggles, two pictures, Move progress.
         7, nullptr},
        {"reset confirmation",
         [this, openGrid] {
             openGrid();
             headless().tap({760, 1360});
             settle();
             tapNode(*label("Clear Progress"));
         },
         2, [this] { return static_cast<Node*>(shelltest::findNode<ConfirmLayer>(scene())); }},
        // Relax offers the exit counter's switch besides the six buttons.
        {"game", openGame, 7, nullptr},
        {"video offer",
         [this, openGame] {
             openGame();
             headless().tap({400, 211.667f});
             headless().frames(2);
         },
         2, [] { return static_cast<Node*>(screenOnStack<GameLayer>()->msgBox()); }},
        {"result dialog",
         [this, openGame] {
             openGame();
             stroke(Key::Down);
             for (const Move& mv : shortestSolution(screenOnStack<GameLayer>()->play().board()))
                 playByKeys(mv);
             headless().wait(1.2);
             stroke(Key::Enter); // closes the interstitial
         },
         4, [] { return static_cast<Node*>(screenOnStack<GameLayer>()->solvedLayer()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        c.reach();
        Node* root = c.within ? c.within() : &scene();
        ASSERT_NE(root, nullptr);
        std::set<Button*> expected;
        pressable(*root, expected);
        EXPECT_EQ(expected.size(), c.buttons);

        std::set<Button*> seen;
        for (std::size_t i = 0; i < 2 * c.buttons + 2; ++i) {
            stroke(Key::Tab);
            Button* f = focused();
            if (!f) continue;
            EXPECT_TRUE(expected.count(f)) << "a button that cannot be pressed took the focus";
            seen.insert(f);
        }
        for (Key arrow : {Key::Left, Key::Up, Key::Right, Key::Down, Key::Down, Key::Right}) {
            stroke(arrow);
            Button* f = focused();
            EXPECT_TRUE(!f || expected.count(f));
        }
        EXPECT_EQ(seen, expected);
    }
}

} // namespace
