// The screen reader's mirror of every screen, played through it alone from launch: what it
// lists, that a still screen makes no new revision, and that a box over a screen leaves only
// the box's buttons.
#include "platform/mirror/screen_mirror.h"
#include "platform/scene/stage.h"
#include "play/announcements.h"
#include "tests/shell_screens/shell_fixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

using namespace platform;

namespace {

class MirrorTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        keeper.setLanguageSource([] { return std::string(announcement::language()); });
    }
    const ScreenMirror& now() {
        headless().frames(1);
        keeper.refresh(stage());
        return keeper.mirror();
    }
    int indexOf(const std::string& name) {
        const auto& b = now().buttons;
        auto it = std::find(b.begin(), b.end(), name);
        return it == b.end() ? -1 : static_cast<int>(it - b.begin());
    }
    // Presses the button named `name`, as the page does, and lets the screens settle.
    void press(const std::string& name) {
        const int i = indexOf(name);
        ASSERT_GE(i, 0) << name << " is not among " << joined(keeper.mirror().buttons);
        ASSERT_TRUE(keeper.press(stage(), keeper.revision(), i)) << name;
        settle();
    }
    static std::string joined(const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : " | ") + n;
        return out;
    }
    MirrorKeeper keeper;
};

using Names = std::vector<std::string>;

TEST_F(MirrorTest, EachScreenListsItsButtonsByNameInTheRingsOrder) {
    launch();
    settle();
    EXPECT_EQ(now().buttons, (Names{"Relax Mode", "Challenge Mode", "Help",
                                    "Language: English (switch to 日本語)", "My puzzles"}));
    EXPECT_EQ(now().language, "en");
    EXPECT_TRUE(now().grids.empty());
    press("Help");
    EXPECT_EQ(now().buttons, (Names{"back"}));
    press("back");
    press("My puzzles");
    EXPECT_EQ(now().buttons, (Names{"back", "Make a puzzle", "Easy", "Medium", "Hard", "Expert",
                                    "Today's puzzle", "Enter a code", "Daily statistics"}));
    press("Make a puzzle");
    {
        // The editor's twenty cells and seven shapes are buttons of the ring, named by what
        // stands there and which shape is chosen.
        const Names& b = now().buttons;
        ASSERT_GE(b.size(), 28u);
        EXPECT_EQ(std::count(b.begin(), b.end(), "empty"), 20);
        EXPECT_EQ(std::count(b.begin(), b.end(), "the girl, chosen"), 1);
        for (const char* name : {"small square", "wide bar", "tall bar", "long bar", "L piece",
                                 "turned L piece", "Clear"})
            EXPECT_EQ(std::count(b.begin(), b.end(), name), 1) << name;
        const int firstCell = indexOf("empty");
        ASSERT_TRUE(keeper.press(stage(), keeper.revision(), firstCell));
        headless().frames(2);
        EXPECT_EQ(now().buttons[static_cast<std::size_t>(firstCell)],
                  "the girl, top left of her square");
    }
    headless().key(Key::Back);
    settle();
    if (now().dialog) press("Discard");
    press("Enter a code");
    EXPECT_EQ(now().buttons.front(), "back");
    EXPECT_EQ(now().buttons.back(), "Paste");
    for (const char* name : {"2", "Z", "<", "Open"}) EXPECT_GE(indexOf(name), 0) << name;
}

TEST_F(MirrorTest, TheLevelGridAndTheBoardAreGridsOfNamedCellsPlayedThroughTheMirror) {
    launch();
    settle();
    press("Relax Mode");
    ASSERT_EQ(now().grids.size(), 1u);
    {
        const ScreenMirror::Grid& levels = now().grids.front();
        EXPECT_EQ(levels.name, "levels");
        EXPECT_EQ(levels.rows, 5);
        EXPECT_EQ(levels.columns, 4);
        EXPECT_EQ(levels.cells.front(), "Level 1");
        EXPECT_EQ(levels.cells[1], "Level 2, locked");
        EXPECT_EQ(levels.cells.back(), "Level 20, locked");
    }
    EXPECT_EQ(now().buttons, (Names{"back", "settings", "coins", "next page"}));
    press("next page");
    headless().wait(1);
    EXPECT_EQ(now().grids.front().cells.front(), "Level 21, locked");
    EXPECT_EQ(now().buttons, (Names{"back", "settings", "coins", "previous page", "next page"}));
    press("previous page");
    headless().wait(1);

    // The reader's focus on a cell moves the grid's own cursor there.
    ASSERT_TRUE(keeper.focusCell(stage(), keeper.revision(), 0, 1, 2));
    EXPECT_EQ(now().grids.front().cursor, 6);
    ASSERT_TRUE(keeper.pressCell(stage(), keeper.revision(), 0, 0, 0));
    settle();
    ASSERT_EQ(now().grids.size(), 1u);
    const ScreenMirror::Grid* board = &now().grids.front();
    EXPECT_EQ(board->name, "board");
    ASSERT_EQ(board->cells.size(), 20u);
    EXPECT_EQ(now().buttons, (Names{"back", "moves to the exit?", "undo", "restart", "coins",
                                    "hint", "settings"}));

    // A still screen: no new revision, so the page is not touched.
    const auto still = keeper.revision();
    headless().frames(30);
    EXPECT_FALSE(keeper.refresh(stage()));
    EXPECT_EQ(keeper.revision(), still);

    // A press on a cell picks its piece up; the board's own arrow slides it and the mirror
    // follows, with the cursor on the piece.
    const auto empty = std::find(board->cells.begin(), board->cells.end(), "empty");
    ASSERT_NE(empty, board->cells.end());
    const int hole = static_cast<int>(empty - board->cells.begin());
    // A piece beside the hole that can slide into it, found through the mirror alone.
    bool slid = false;
    for (const auto& [dr, dc, key] : {std::tuple{-1, 0, Key::Down}, std::tuple{1, 0, Key::Up},
                                      std::tuple{0, -1, Key::Right}, std::tuple{0, 1, Key::Left}}) {
        const int r = hole / 4 + dr, c = hole % 4 + dc;
        if (r < 0 || r > 4 || c < 0 || c > 3) continue;
        const std::string before = now().grids.front().cells[static_cast<std::size_t>(r * 4 + c)];
        if (before != "small square") continue;
        ASSERT_TRUE(keeper.pressCell(stage(), keeper.revision(), 0, r, c));
        headless().stroke(KeyPress{key});
        headless().frames(10);
        EXPECT_EQ(now().grids.front().cells[static_cast<std::size_t>(hole)], "small square");
        EXPECT_EQ(now().grids.front().cursor, hole);
        slid = true;
        break;
    }
    ASSERT_TRUE(slid);
    // A press against a mirror gone stale does nothing.
    EXPECT_FALSE(keeper.press(stage(), still, indexOf("undo")));

    // Hints to the end; then the result dialog keeps the reader among its buttons.
    for (int i = 0; i < 20 && !now().dialog; ++i) press("hint");
    headless().wait(2);
    ASSERT_TRUE(now().dialog);
    EXPECT_EQ(now().buttons, (Names{"restart", "next level", "Watch the best", "Review"}));
    EXPECT_TRUE(now().grids.empty());
    EXPECT_FALSE(keeper.pressCell(stage(), keeper.revision(), 0, 0, 0));
    press("next level");
    EXPECT_FALSE(now().dialog);
    EXPECT_EQ(now().grids.size(), 1u);
}

TEST_F(MirrorTest, ABoxOverAScreenListsOnlyItsButtonsAndTexts) {
    launch();
    settle();
    press("Relax Mode");
    press("settings");
    EXPECT_EQ(now().buttons, (Names{"back", "Clear Progress", "Sound ON", "BGM ON",
                                    "girl's picture: colour", "silhouettes ON", "Move progress"}));
    press("Sound ON");
    EXPECT_GE(indexOf("Sound OFF"), 0);
    press("Clear Progress");
    EXPECT_TRUE(now().dialog);
    EXPECT_EQ(now().buttons, (Names{"Yes", "No"}));
    EXPECT_EQ(now().texts, (Names{"Reset Progress", "Are You Sure ?"}));
    const auto boxed = keeper.revision();
    press("No");
    EXPECT_FALSE(now().dialog);
    EXPECT_GT(keeper.revision(), boxed);
    EXPECT_EQ(std::count(now().texts.begin(), now().texts.end(), "Are You Sure ?"), 0);
}

TEST_F(MirrorTest, TheNamesFollowTheLanguage) {
    launch();
    settle();
    press("Language: English (switch to 日本語)");
    EXPECT_EQ(now().language, "ja");
    EXPECT_EQ(now().buttons, (Names{"リラックス モード", "チャレンジ モード", "ヘルプ",
                                    "言語：日本語（English に切り替え）", "マイパズル"}));
    press("リラックス モード");
    EXPECT_EQ(now().buttons, (Names{"戻る", "設定", "コイン", "次のページ"}));
    EXPECT_EQ(now().grids.front().name, "レベル");
    EXPECT_EQ(now().grids.front().cells[1], "レベル2、ロック中");
}

TEST(MirrorDescription, IsJsonWithEveryOutsideTextEscaped) {
    ScreenMirror m;
    m.language = "en";
    m.buttons = {"Puzzle \"a\\b\"\n</script>"};
    m.grids.push_back({"board", 1, 2, {"empty", "tab\there"}, 1});
    EXPECT_EQ(describeMirror(m, 7),
              "{\"revision\":7,\"language\":\"en\",\"screen\":0,\"dialog\":false,\"texts\":[],"
              "\"buttons\":[\"Puzzle \\\"a\\\\b\\\"\\u000a</script>\"],\"grids\":[{\"name\":"
              "\"board\",\"rows\":1,\"columns\":2,\"cursor\":1,\"cells\":[\"empty\","
              "\"tab\\u0009here\"]}]}");
}

} // namespace
