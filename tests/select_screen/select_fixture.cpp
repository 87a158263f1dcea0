/*
 * Drives the level selection screen on a headless stage and reads back what it shows. SetUp() puts
 * a plain scene at the bottom of the stack, and open() pushes the screen over it. The other
 * helpers look up the screen, its grid or its box afresh at each call, so they need open() first.
 * Positions stay in design coordinates with y upwards, and only pixel() turns them over.
 */
#include "tests/select_screen/select_fixture.h"

#include "select/level_layer.h"
#include "shell/navigation.h"
#include "tests/support/screen_lookup.h"

#include <cmath>

using namespace platform;

std::vector<Node*> allNodes(Node& root) {
    std::vector<Node*> out{&root};
    // The list is its own queue, so nodes come out level by level, parents before their children.
    // The loop goes by index because push_back may move the storage.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (Node* child : out[i]->children()) out.push_back(child);
    return out;
}

void SelectScreenTest::SetUp() {
    TempStoreTest::SetUp();
    g = Global{};
    // Kept so that TearDown() can give the next test the paths it found.
    savedPaths_ = resources().searchPaths();
    resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
    setAdNetwork(&ads);
    headless = std::make_unique<HeadlessStage>();
    ASSERT_TRUE(headless->ok());
    auto scene = Scene::create();
    base = scene.get();
    scene->addChild(std::make_unique<Layer>());
    stage().runWithScene(std::move(scene));
    headless->frames(1);
}

void SelectScreenTest::TearDown() {
    headless.reset();
    setAdNetwork(nullptr);
    resources().setSearchPaths(savedPaths_);
    g = Global{};
    TempStoreTest::TearDown();
}

LevelLayer& SelectScreenTest::open(PlayMode mode, int coins) {
    chooseMode(g, mode);
    g.coins = coins;
    stage().pushScene(newScreen(Destination::LevelSelection), Transition::flipHorizontal(1.0));
    // Just longer than the 1.0 s flip, so the screen is at rest when the caller gets it.
    headless->wait(1.1);
    EXPECT_NE(screenOnStack<LevelLayer>(), nullptr);
    return *screenOnStack<LevelLayer>();
}

Vec2 SelectScreenTest::onScreen(int ix) {
    return grid().qixToPos(ix) + grid().position();
}

void SelectScreenTest::drag(Vec2 from, Vec2 to) {
    headless->down(from);
    headless->frames(1);
    // No frame runs between the move and the release, so the next frame comes after both.
    headless->move(to);
    headless->up(to);
    headless->frames(1);
}

std::vector<Button*> SelectScreenTest::boxButtons() {
    std::vector<Button*> out;
    CMessageBox* box = screen().openBox();
    if (!box) return out;
    for (Node* n : allNodes(*box))
        if (auto* b = dynamic_cast<Button*>(n)) out.push_back(b);
    std::sort(out.begin(), out.end(),
              [](Button* a, Button* b) { return a->position().x < b->position().x; });
    return out;
}

void SelectScreenTest::answer(int i) {
    std::vector<Button*> buttons = boxButtons();
    // A failed assertion leaves only this method; the calling test runs on. Answer 1 needs at
    // least two buttons.
    ASSERT_GT(buttons.size(), static_cast<std::size_t>(i));
    tap(buttons[static_cast<std::size_t>(i)]->toWorld(
        {buttons[static_cast<std::size_t>(i)]->contentSize().width / 2,
         buttons[static_cast<std::size_t>(i)]->contentSize().height / 2}));
}

std::string SelectScreenTest::boxMessage() {
    CMessageBox* box = screen().openBox();
    if (!box) return {};
    // The message is the box's longest text: the title and captions are short.
    std::string longest;
    for (Node* n : allNodes(*box))
        if (auto* l = dynamic_cast<Label*>(n); l && l->text().size() > longest.size())
            longest = l->text();
    return longest;
}

Vec2 SelectScreenTest::numberAt(int ix) {
    return grid().numberOf(ix)->position() + grid().position();
}

SDL_Color SelectScreenTest::pixel(Vec2 p) {
    SDL_Surface* frame = stage().captureDesignFrame();
    SDL_Color c{0, 0, 0, 0};
    if (!frame) return c;
    const int x = static_cast<int>(std::floor(p.x));
    // Surface rows count downwards: a point 10 below the design's top edge is in row 10.
    const int y = static_cast<int>(std::floor(kDesignHeight - p.y));
    // The pitch is in bytes, so the row is found through a byte pointer before x counts whole
    // 32-bit pixels.
    auto* row = static_cast<Uint8*>(frame->pixels) + y * frame->pitch;
    SDL_GetRGBA(reinterpret_cast<Uint32*>(row)[x], frame->format, &c.r, &c.g, &c.b, &c.a);
    SDL_FreeSurface(frame);
    return c;
}
