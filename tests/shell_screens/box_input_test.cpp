// Every box of the game over the screen it opens on: taps, drags and keys aimed at the screen
// below reach nothing there, and the box's own answer works.
#include "creator/code_entry_layer.h"
#include "game/game_layer.h"
#include "levels/global.h"
#include "levels/saved_puzzles.h"
#include "platform/menu/focus_ring.h"
#include "platform/menu/toggle_button.h"
#include "platform/scene/stage.h"
#include "select/level_layer.h"
#include "select/qlist_layer.h"
#include "settings/confirm_layer.h"
#include "settings/settings_layer.h"
#include "shell/navigation.h"
#include "tests/shell_screens/shell_fixture.h"
#include "tests/support/screen_lookup.h"
#include "title/top_layer.h"
#include "ui/message_box.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr shelltest::Day kDay{2026, 12, 25};
// Level 1's share code.
constexpr const char* kLevelOneCode = "2222SAJSEDBSBU";

// The game screen's board cell at (row, column), rows from the top.
Vec2 boardCell(int row, int column) {
    // Rows count down from the top while y grows upward, hence 4 - row: row 0 lies at 415.833 +
    // 700 = 1115.833 and row 4 at 415.833. Neighbouring cells are 175 apart, so column 3 is at x =
    // 137.5 + 525 = 662.5.
    return {137.5f + 175.0f * static_cast<float>(column),
            415.833f + 175.0f * static_cast<float>(4 - row)};
}

// One box and the input aimed past it. The functions are called from the loop at the end of the
// test, so they may rely on lists that an earlier case or their own open has filled.
struct BoxCase {
    const char* name;
    // Reaches the screen and opens the box over it.
    std::function<void()> open;
    // What the screen below shows and stores, as text.
    std::function<std::string()> state;
    // Must be true after open and after all the stray input, and false once "No" has been tapped.
    std::function<bool()> boxShown;
    // Left empty, it stands for the shared selectTaps, whose level points are known only once the
    // level selection is up.
    std::vector<Vec2> taps;
    std::vector<std::pair<Vec2, Vec2>> drags;
};

class BoxInputTest : public shelltest::ShellTest {
protected:
    // A missing label fails the test but returns only from this helper; the caller carries on.
    void tapText(const std::string& text) {
        Label* shown = label(text);
        ASSERT_NE(shown, nullptr) << text;
        tapNode(*shown);
    }
    // Runs a frame after the press and after each move, so the stage sees a gradual drag. From x =
    // 650 to 150 the six moves are about 83.3 each, and the last lands exactly on the target.
    void drag(Vec2 from, Vec2 to) {
        headless().down(from);
        headless().frames(1);
        for (int i = 1; i <= 6; ++i) {
            headless().move(from + (to - from) * (static_cast<float>(i) / 6));
            headless().frames(1);
        }
        headless().up(to);
        headless().frames(2);
    }
    void openGame() {
        launch(kDay);
        chooseMode(g, PlayMode::Relax);
        stage().pushScene(newScreen(Destination::LevelSelection));
        // Levels count from 0 here, so this is level 1; it is set before the game screen is made.
        g.qix = 0;
        stage().pushScene(newScreen(Destination::Game));
        settle();
    }
    void openSelect() {
        launch(kDay);
        chooseMode(g, PlayMode::Relax);
        stage().pushScene(newScreen(Destination::LevelSelection));
        settle();
    }
    LevelLayer* select() { return screenOnStack<LevelLayer>(); }
    // qixToPos answers in the grid's own coordinates, so the grid's position is added. The point
    // holds only while the grid stays where it is.
    Vec2 levelCell(int ix) { return select()->grid()->qixToPos(ix) + select()->grid()->position(); }
    // Needs the level selection on the stack. The grid's x is included so that a swipe that shifts
    // the grid without changing the page still counts as a change.
    std::string selectState() {
        LevelLayer* s = select();
        return std::to_string(stage().sceneCount()) + " page " + std::to_string(s->shownPage()) +
               " at " + std::to_string(s->grid()->position().x) + " qix " + std::to_string(g.qix) +
               " coins " + std::to_string(g.coins) + " " + g.rec + " focus " +
               std::to_string(s->focusedLevel());
    }
};

// The cases run in order within one test, each from a fresh launch. The order matters: the unlock
// case adds the points that the video offer over the level selection reuses.
TEST_F(BoxInputTest, NothingBelowAnOpenBoxHearsTouchesOrKeysAndItsAnswerCloses) {
    // One-cell drags in four directions from each corner cell of the 5 by 4 board, 16 in all; some
    // of them lead off the board.
    std::vector<std::pair<Vec2, Vec2>> boardDrags;
    for (Vec2 cell : {boardCell(0, 0), boardCell(0, 3), boardCell(4, 0), boardCell(4, 3)})
        for (Vec2 by : {Vec2{175, 0}, Vec2{-175, 0}, Vec2{0, 175}, Vec2{0, -175}})
            boardDrags.push_back({cell, cell + by});
    auto gameState = [this] {
        GameLayer* s = screenOnStack<GameLayer>();
        std::string cells;
        // The comma keeps cells apart: without it 1, 12 and 11, 2 would read the same.
        for (int c : s->play().board().cells) cells += std::to_string(c) + ",";
        return std::to_string(stage().sceneCount()) + " " + cells + " steps " +
               std::to_string(s->play().numSteps()) + " coins " + std::to_string(g.coins) +
               " hinted " + std::to_string(s->play().hintUsed());
    };
    auto gameBox = [] { return screenOnStack<GameLayer>()->msgBox() != nullptr; };
    auto selectBox = [this] { return select()->openBox() != nullptr; };
    std::vector<Vec2> selectTaps{{40, 700}, {760, 700}, {760, 1360}, {40, 1360}};
    std::vector<std::pair<Vec2, Vec2>> swipes{{{650, 1000}, {150, 1000}},
                                              {{150, 1000}, {650, 1000}}};
    std::vector<Vec2> toggleCentres;

    const BoxCase cases[] = {
        {"the video offer over the game screen",
         [this] {
             openGame();
             headless().tap({400, 211.667f});
         },
         gameState,
         gameBox,
         {{133.333f, 211.667f},
          {266.667f, 211.667f},
          {400, 211.667f},
          {533.333f, 211.667f},
          {666.667f, 211.667f},
          {40, 1360}},
         boardDrags},
        {"the unlock question over the level selection",
         [this, &selectTaps] {
             openSelect();
             // Taken before the tap that opens the box. The list is captured by reference, so both
             // points stay in it for later cases.
             selectTaps.push_back(levelCell(0));
             selectTaps.push_back(select()->coinText()->position());
             headless().tap(levelCell(1));
         },
         [this] { return selectState(); },
         selectBox,
         {},
         swipes},
        {"the video offer over the level selection",
         [this] {
             openSelect();
             headless().tap(select()->coinText()->position());
         },
         [this] { return selectState(); },
         selectBox,
         {},
         swipes},
        {"the reset question over the settings",
         [this, &toggleCentres] {
             openSelect();
             stage().pushScene(newScreen(Destination::Settings));
             headless().frames(2);
             toggleCentres.clear();
             std::vector<Node*> all{stage().runningScene()};
             // Goes by index because the list grows during the walk, and push_back may invalidate
             // iterators. Children join at the end, so the whole scene is visited.
             for (std::size_t i = 0; i < all.size(); ++i) {
                 for (Node* c : all[i]->children()) all.push_back(c);
                 if (dynamic_cast<ToggleButton*>(all[i]))
                     toggleCentres.push_back(all[i]->toWorld(
                         {all[i]->contentSize().width / 2, all[i]->contentSize().height / 2}));
             }
             // Tapped last, since the box joins the same scene: the walk above has met only the
             // settings screen's own nodes.
             tapText("Clear Progress");
         },
         [this] {
             std::string shown = std::to_string(stage().sceneCount()) + " " + g.rec;
             // The default -1 shows a key with nothing stored, so even a first write of 0 or 1
             // would alter the text.
             for (const char* key : {"soundEffect", "bgm", "girlPicture", "silhouette"})
                 shown += " " + std::to_string(store().getInt(key, -1));
             return shown;
         },
         [this] { return shelltest::findNode<ConfirmLayer>(*stage().runningScene()) != nullptr; },
         {{40, 1360}},
         {}},
        {"the save question over the code entry",
         [this] {
             launch(kDay);
             tapNode(*screenOnStack<TopLayer>()->puzzlesButton());
             settle();
             tapText("Enter a code");
             settle();
             for (const char* c = kLevelOneCode; *c; ++c)
                 headless().stroke({Key::Other, static_cast<char>(std::tolower(*c))});
             headless().stroke({Key::Enter});
             // Gives the box up to 2000 frames to open. If it never does, the loop just ends and
             // the boxShown check after open fails.
             for (int i = 0; i < 2000 && !screenOnStack<CodeEntryLayer>()->openBox(); ++i)
                 headless().frames(1);
         },
         [this] {
             return std::to_string(stage().sceneCount()) + " " +
                    screenOnStack<CodeEntryLayer>()->typed() + " saved " +
                    std::to_string(loadSavedPuzzles().size());
         },
         [] { return screenOnStack<CodeEntryLayer>()->openBox() != nullptr; },
         {{40, 1360}, {400, 520}, {100, 350}, {400, 350}, {700, 350}, {100, 250}, {700, 250}},
         {}},
    };

    // Enter is not in the list, as it would press a focused button and could close the box. Tab
    // has its own check below.
    const KeyPress keys[] = {{Key::Left},
                             {Key::Right},
                             {Key::Up},
                             {Key::Down},
                             {Key::PageUp},
                             {Key::PageDown},
                             {Key::Backspace},
                             {Key::Other, 'h'},
                             {Key::Other, 'u'},
                             {Key::Other, 'r'},
                             {Key::Other, 'a'},
                             {Key::Other, '7'},
                             {Key::Other, 'z', true, true},
                             {Key::Other, 'y', false, true}};
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_TRUE(c.boxShown());
        // Read with the box already open, so whatever opening it changed belongs to the baseline.
        const std::string before = c.state();
        std::vector<Vec2> taps = c.taps;
        if (taps.empty()) taps = selectTaps;
        // The case is picked by its name: renaming it without "settings" would silently drop the
        // taps on the toggles.
        if (std::string(c.name).find("settings") != std::string::npos)
            taps.insert(taps.end(), toggleCentres.begin(), toggleCentres.end());
        for (Vec2 p : taps) headless().tap(p);
        for (const auto& [from, to] : c.drags) drag(from, to);
        for (const KeyPress& k : keys) {
            headless().stroke(k);
            headless().frames(1);
        }
        // Tab goes round the box's own buttons only.
        for (int i = 0; i < 4; ++i) {
            // Four presses go twice round a box with two buttons, so the step from the last button
            // back to the first is covered too.
            headless().stroke({Key::Tab});
            Button* focused = stage().focusRing().focusedIn(*stage().runningScene());
            ASSERT_NE(focused, nullptr);
            bool inBox = false;
            // Climbs from the focused button to the root; one ancestor that holds the input, or
            // the button itself, is enough.
            for (Node* n = focused; n; n = n->parent()) inBox = inBox || n->holdsInput();
            EXPECT_TRUE(inBox);
        }
        headless().frames(2);
        EXPECT_TRUE(c.boxShown());
        EXPECT_EQ(c.state(), before);

        // Found by its caption, so each box listed above needs a "No" label.
        tapText("No");
        headless().frames(2);
        EXPECT_FALSE(c.boxShown());
    }
}

} // namespace
