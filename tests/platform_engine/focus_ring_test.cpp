// Keyboard focus over menus: which buttons take it, how keys move it and press it, where it
// draws, and how the pointer hides it.
#include "tests/platform_engine/engine_fixture.h"

#include <SDL_keycode.h>
#include <set>

using namespace platform;
using namespace enginetest;

namespace {

struct KeyLog : Layer {
    std::vector<Key> released;
    std::vector<KeyPress> pressed;
    bool init() override {
        enableKeys();
        return true;
    }
    void onKeyReleased(Key k) override { released.push_back(k); }
    void onKeyPressed(const KeyPress& k) override { pressed.push_back(k); }
};

KeyPress keyOf(Key k, bool shift = false) {
    KeyPress p;
    p.key = k;
    p.shift = shift;
    return p;
}

} // namespace

class FocusRingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeImage("images/b.png", 100, 60, {0, 0, 200, 255});
        auto layer = std::make_unique<KeyLog>();
        layer->init();
        // A row of three at the top, and below: one plain, one disabled, one hidden.
        auto top = Menu::create();
        top->setPosition(0, 0);
        for (float x : {200.0f, 400.0f, 600.0f}) add(*top, {x, 900});
        auto low = Menu::create();
        low->setPosition(0, 0);
        add(*low, {400, 500});
        add(*low, {600, 500})->setEnabled(false);
        add(*low, {200, 500})->setVisible(false);
        layer->addChild(std::move(top));
        lowMenu_ = layer->addChild(std::move(low));
        log_ = runLayer(std::move(layer));
    }
    Ref<ImageButton> add(Menu& menu, Vec2 at) {
        const std::size_t ix = buttons_.size();
        auto b = ImageButton::create("b.png", "b.png", "",
                                     [this, ix](Button&) { fired_.push_back(ix); });
        b->setPosition(at);
        buttons_.push_back(menu.addButton(std::move(b)));
        return buttons_.back();
    }
    void stroke(Key k, bool shift = false) {
        headless().stroke(keyOf(k, shift));
        headless().frames(1);
    }
    // Index of the focused button, -1 for none.
    int focused() {
        Button* f = stage().focusRing().focusedIn(*stage().runningScene());
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (buttons_[i].get() == f) return static_cast<int>(i);
        return -1;
    }
    bool ringShown() { return stage().focusRing().isShown(); }

    std::vector<Ref<ImageButton>> buttons_;
    std::vector<std::size_t> fired_;
    Ref<Menu> lowMenu_;
    KeyLog* log_ = nullptr;
};

TEST_F(FocusRingTest, TabGoesThroughEnabledShownButtonsInReadingOrder) {
    EXPECT_FALSE(ringShown());
    stroke(Key::Tab); // the first key shows the ring on the first button
    EXPECT_TRUE(ringShown());
    EXPECT_EQ(focused(), 0);
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        stroke(Key::Tab);
        order.push_back(focused());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0, 1}));
    stroke(Key::Tab, true);
    stroke(Key::Tab, true);
    EXPECT_EQ(focused(), 3);
    EXPECT_TRUE(fired_.empty());
    // Keys the ring used reach no screen listener, going down or up.
    EXPECT_TRUE(log_->pressed.empty());
    EXPECT_TRUE(log_->released.empty());
}

TEST_F(FocusRingTest, ArrowsMoveToTheNearestButtonInTheirDirection) {
    stroke(Key::Down); // shows the ring on the first button
    struct Step {
        Key key;
        int to;
    };
    for (Step s : {Step{Key::Right, 1}, Step{Key::Down, 3}, Step{Key::Down, 3}, Step{Key::Left, 0},
                   Step{Key::Left, 0}, Step{Key::Right, 1}, Step{Key::Right, 2}, Step{Key::Up, 2},
                   Step{Key::Down, 3}, Step{Key::Up, 1}}) {
        stroke(s.key);
        EXPECT_EQ(focused(), s.to);
    }
}

TEST_F(FocusRingTest, HiddenOrDisabledButtonsNeverTakeFocusAndLoseItWhenTheyChange) {
    std::set<int> seen;
    stroke(Key::Tab);
    seen.insert(focused());
    for (int i = 0; i < 12; ++i) {
        for (Key k : {Key::Tab, Key::Down, Key::Right, Key::Left, Key::Up}) {
            stroke(k);
            seen.insert(focused());
        }
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));

    // The focused button is disabled: the next key moves the ring to the first one.
    while (focused() != 3) stroke(Key::Tab);
    buttons_[3]->setEnabled(false);
    EXPECT_EQ(focused(), -1);
    stroke(Key::Enter);
    EXPECT_TRUE(fired_.empty());
    stroke(Key::Tab);
    EXPECT_EQ(focused(), 0);
    // A hidden menu takes its buttons with it.
    buttons_[3]->setEnabled(true);
    lowMenu_->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        stroke(Key::Tab);
        EXPECT_NE(focused(), 3);
    }
}

TEST_F(FocusRingTest, EnterAndSpacePressTheFocusedButtonOnlyWhileTheRingShows) {
    stroke(Key::Enter); // no ring yet: the screen gets the key
    EXPECT_TRUE(fired_.empty());
    ASSERT_EQ(log_->pressed.size(), 1u);
    EXPECT_EQ(log_->released, (std::vector<Key>{Key::Enter}));

    stroke(Key::Tab);
    stroke(Key::Tab);
    stroke(Key::Enter);
    stroke(Key::Space);
    EXPECT_EQ(fired_, (std::vector<std::size_t>{1, 1}));
    // A held key repeating presses once.
    KeyPress held = keyOf(Key::Space);
    headless().press(held);
    held.repeat = true;
    headless().press(held);
    headless().press(held);
    headless().key(Key::Space);
    EXPECT_EQ(fired_.size(), 3u);
    EXPECT_EQ(log_->pressed.size(), 1u);
    EXPECT_EQ(log_->released.size(), 1u);
    // The back key is never the ring's.
    headless().stroke(keyOf(Key::Back));
    EXPECT_EQ(log_->released.back(), Key::Back);
}

TEST_F(FocusRingTest, ThePointerHidesTheRingAndTheNextKeyBringsItBackInPlace) {
    stroke(Key::Tab);
    stroke(Key::Tab);
    {
        Frame f(stage());
        // The ring: a bright frame just outside the button (50 x 30 half-size, 2 padding).
        EXPECT_TRUE(near(f.at(400, 900 + 30 + 4), 255, 190, 0, 10));
    }
    headless().tap({50, 50});
    EXPECT_FALSE(ringShown());
    stroke(Key::Enter); // hidden: presses nothing
    EXPECT_TRUE(fired_.empty());
    {
        Frame f(stage());
        EXPECT_FALSE(near(f.at(400, 900 + 30 + 4), 255, 190, 0, 10));
    }
    stroke(Key::Right); // shows where it was, without moving
    EXPECT_EQ(focused(), 1);
    EXPECT_TRUE(ringShown());
}

// A button that reaches past the design area's edge (a page arrow at the side) keeps its
// whole ring inside the area: all four sides drawn, the outer one just within the edge.
TEST_F(FocusRingTest, TheRingOfAButtonAtTheEdgeStaysWholeInsideTheDesignArea) {
    struct Case {
        Vec2 at;                    // the button, 100 x 60, reaching past one edge
        Vec2 left, right, top, low; // a point on each side of the ring
    };
    const Case cases[] = {
        {{775, 700}, {721, 700}, {795, 700}, {760, 734}, {760, 666}},
        {{400, 1385}, {346, 1380}, {454, 1380}, {400, 1395}, {400, 1351}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        Ref<ImageButton> edge = add(*lowMenu_, c.at);
        stage().focusRing().clear();
        while (focused() != static_cast<int>(buttons_.size()) - 1) stroke(Key::Tab);
        Frame f(stage());
        for (Vec2 p : {c.left, c.right, c.top, c.low})
            EXPECT_TRUE(near(f.at(p.x, p.y), 255, 190, 0, 10)) << p.x << "," << p.y;
        edge->setVisible(false);
    }
}

TEST_F(FocusRingTest, ADialogMenuKeepsTheFocusAndAClaimingListenerComesFirst) {
    auto dialog = Menu::create();
    dialog->setPosition(0, 0);
    dialog->setTrapsFocus(true);
    Menu& d = *dialog;
    log_->addChild(std::move(dialog), 10);
    add(d, {300, 700});
    add(d, {500, 700});
    headless().frames(1);
    std::set<int> seen;
    stroke(Key::Tab);
    for (int i = 0; i < 4; ++i) {
        seen.insert(focused());
        stroke(Key::Tab);
    }
    EXPECT_EQ(seen, (std::set<int>{6, 7}));

    KeyListener arrows;
    arrows.claimsPress = [](const KeyPress& k) {
        return k.key == Key::Left || k.key == Key::Right;
    };
    int taken = 0;
    arrows.pressed = [&taken](const KeyPress&) { ++taken; };
    log_->addKeyListener(std::move(arrows));
    const int before = focused();
    stroke(Key::Right);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(focused(), before);
}

TEST_F(FocusRingTest, KeysFromTheWindowCarryTheirLettersAndModifiers) {
    struct Case {
        SDL_Keycode code;
        Uint16 mod;
        Key key;
        char letter;
        bool shift, ctrl;
    };
    for (Case c : {Case{SDLK_z, KMOD_LCTRL, Key::Other, 'z', false, true},
                   Case{SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, Key::Other, 'z', true, true},
                   Case{SDLK_y, KMOD_NONE, Key::Other, 'y', false, false},
                   Case{SDLK_TAB, KMOD_RSHIFT, Key::Tab, 0, true, false},
                   Case{SDLK_PAGEDOWN, KMOD_NONE, Key::PageDown, 0, false, false},
                   Case{SDLK_ESCAPE, KMOD_NONE, Key::Back, 0, false, false},
                   Case{SDLK_AC_BACK, KMOD_NONE, Key::Back, 0, false, false}}) {
        log_->pressed.clear();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.code;
        e.key.keysym.mod = c.mod;
        stage().handleEvent(e);
        if (c.key == Key::Tab) continue; // the ring's
        ASSERT_EQ(log_->pressed.size(), 1u) << c.code;
        const KeyPress& p = log_->pressed.front();
        EXPECT_EQ(p.key, c.key) << c.code;
        EXPECT_EQ(p.letter, c.letter) << c.code;
        EXPECT_EQ(p.shift, c.shift) << c.code;
        EXPECT_EQ(p.ctrl, c.ctrl) << c.code;
    }
    EXPECT_TRUE(ringShown());

    // F11 is the window's: it switches full screen and reaches no screen.
    log_->pressed.clear();
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    const bool wasFull = stage().view().isFullscreen();
    stage().handleEvent(f11);
    EXPECT_NE(stage().view().isFullscreen(), wasFull);
    stage().handleEvent(f11);
    EXPECT_EQ(stage().view().isFullscreen(), wasFull);
    f11.type = SDL_KEYUP;
    stage().handleEvent(f11);
    EXPECT_TRUE(log_->pressed.empty());
    EXPECT_TRUE(log_->released.empty());
}

TEST_F(FocusRingTest, TabLeavesPastEitherEndAndAClearedRingStartsAgainAtTheFirst) {
    Scene& scene = *stage().runningScene();
    // Hidden: no Tab leaves, whatever is focused.
    EXPECT_FALSE(stage().focusRing().leavesByTab(scene, keyOf(Key::Tab)));
    stroke(Key::Tab);
    EXPECT_FALSE(stage().focusRing().leavesByTab(scene, keyOf(Key::Tab)));
    EXPECT_TRUE(stage().focusRing().leavesByTab(scene, keyOf(Key::Tab, true)));
    stroke(Key::Tab, true); // wraps to the last
    EXPECT_EQ(focused(), 3);
    EXPECT_TRUE(stage().focusRing().leavesByTab(scene, keyOf(Key::Tab)));
    EXPECT_FALSE(stage().focusRing().leavesByTab(scene, keyOf(Key::Tab, true)));
    EXPECT_FALSE(stage().focusRing().leavesByTab(scene, keyOf(Key::Right)));

    stage().focusRing().clear();
    EXPECT_FALSE(ringShown());
    EXPECT_EQ(focused(), -1);
    stroke(Key::Tab);
    EXPECT_EQ(focused(), 0);
}
