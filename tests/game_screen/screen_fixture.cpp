/*
 * Sets up a known world for tests of the game screen and turns moves on the board into touches.
 * SetUp swaps process-wide state (resource paths, audio engine, ad network, game globals) for
 * known values, and TearDown restores the paths and unhooks the fakes. A test calls open to push
 * the game screen, then playMove, which has unitSteps split the move into one-cell slides and
 * sends them through dragPath as finger events.
 */
#include "tests/game_screen/screen_fixture.h"

#include "game/game_layer.h"
#include "platform/nodes/label.h"
#include "platform/resources/resource_paths.h"
#include "play/board_geometry.h"
#include "shell/navigation.h"
#include "tests/game_screen/unit_steps.h"
#include "tests/support/screen_lookup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

using platform::Vec2;

int FakeAdNetwork::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// The old root and search paths are saved before the first assertion can end this method, because
// TearDown writes them back even when the set-up has failed.
void ScreenTest::SetUp() {
    TempStoreTest::SetUp();
    savedRoot_ = platform::resources().root();
    savedPaths_ = platform::resources().searchPaths();
    const char* bin = std::getenv("QUILVANE_BINARY_DIR");
    ASSERT_NE(bin, nullptr) << "run through ctest";
    platform::resources().setRoot((std::filesystem::path(bin) / "assets").string());
    platform::resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
    platform::setAudioEngine(&audio);
    platform::setAdNetwork(&ads);
    g = Global{};
    g_mt.seed(7);
    h = std::make_unique<platform::HeadlessStage>();
    ASSERT_TRUE(h->ok());
    h->stage().runWithScene(platform::Scene::create());
    h->frames(1);
}

void ScreenTest::TearDown() {
    // The stage goes first, while the fakes its screens may call are still hooked up.
    h.reset();
    platform::setAdNetwork(nullptr);
    platform::setAudioEngine(nullptr);
    platform::resources().setRoot(savedRoot_);
    platform::resources().setSearchPaths(savedPaths_);
    g = Global{};
    TempStoreTest::TearDown();
}

GameLayer& ScreenTest::open(PlayMode mode, int qix, int coins) {
    chooseMode(g, mode);
    g.qix = qix;
    g.coins = coins;
    h->stage().pushScene(newScreen(Destination::Game));
    h->frames(2);
    return game();
}

GameLayer& ScreenTest::game() {
    EXPECT_NE(screenOnStack<GameLayer>(), nullptr);
    return *screenOnStack<GameLayer>();
}

// Rows count from the top while y grows upwards, hence 4 - row: row 3, column 1 gives x = 50 +
// 87.5 + 175 = 312.5 and y = 328.333 + 175 + 87.5 = 590.833.
Vec2 ScreenTest::cellCentre(int row, int column) {
    return {50 + 87.5f + 175.0f * static_cast<float>(column),
            328.333f + 175.0f * static_cast<float>(4 - row) + 87.5f};
}

void ScreenTest::dragPath(Vec2 from, const std::vector<Vec2>& offsets, float stepUnits) {
    Vec2 at = from;
    h->down(at);
    h->frames(1);
    for (Vec2 offset : offsets) {
        const float length = offset.length();
        // An offset of 175 at 35 a step takes 5 moves; max keeps one move for an offset of zero
        // length.
        const int n = std::max(1, static_cast<int>(std::ceil(length / stepUnits)));
        const Vec2 start = at;
        for (int i = 1; i <= n; ++i) {
            at = start + offset * (static_cast<float>(i) / static_cast<float>(n));
            h->move(at);
            h->frames(1);
        }
    }
    h->up(at);
    h->frames(1);
}

void ScreenTest::playMove(const Move& move) {
    const auto steps = unitSteps(game().play().board(), move);
    ASSERT_TRUE(steps) << move.first << " -> " << move.second;
    std::vector<Vec2> offsets;
    const float c = boardgeo::kCell;
    for (DragDir d : *steps) {
        offsets.push_back(d == DragDir::Up     ? Vec2{0, c}
                          : d == DragDir::Down ? Vec2{0, -c}
                          : d == DragDir::Left ? Vec2{-c, 0}
                                               : Vec2{c, 0});
    }
    // The grid has a border row and column ahead of the playing cells, which cellCentre does not
    // count, so both indices drop by one.
    const Vec2 head =
        cellCentre(boardgeo::gridRow(move.first) - 1, boardgeo::gridColumn(move.first) - 1);
    dragPath(head, offsets);
}

int ScreenTest::soundCount() const {
    return static_cast<int>(
        std::count(audio.calls.begin(), audio.calls.end(), "effect sound/button58.mp3"));
}

std::vector<std::string> ScreenTest::labelTexts(platform::Node& root) {
    std::vector<std::string> out;
    std::vector<platform::Node*> stack{&root};
    while (!stack.empty()) {
        platform::Node* n = stack.back();
        stack.pop_back();
        if (auto* label = dynamic_cast<platform::Label*>(n)) out.push_back(label->text());
        // Children go on the stack last first, so the first one is popped next and a parent's text
        // comes before its children's.
        auto kids = n->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    return out;
}
