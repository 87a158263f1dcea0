// Menus and buttons: served before the scene's listeners, pressed while held, fired on
// release over the button; toggles wrap; text buttons take the default font when made.
#include "tests/platform_engine/engine_fixture.h"

using namespace platform;
using namespace enginetest;

namespace {

// Sends synthetic touches to a stage and checks which of them a menu's button takes and which
// reach the layer beneath, then reads button state and drawn pixels. Three of the touch tests
// build the same scene through layerWithButton; since the tree takes ownership there, it hands
// back a Ref to the button and a plain pointer to the layer. The layer's `seen` holds the phases
// the menu let through, so an empty vector means the menu kept the touch. The later tests call
// toggles, text buttons and alignment directly where no touch is needed.
struct Listening : Layer {
    std::vector<TouchPhase> seen;
    bool init() override {
        enableTouches();
        return true;
    }
    void onTouchesBegan(const Touches&) override { seen.push_back(TouchPhase::Began); }
    void onTouchesEnded(const Touches&) override { seen.push_back(TouchPhase::Ended); }
};

} // namespace

class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each state has one flat colour, so a single pixel at the button's centre tells which
        // image is drawn. At 100 x 60 around (400, 700) the button covers x 350 to 450 and y 670
        // to 730.
        writeImage("images/up.png", 100, 60, {0, 0, 200, 255});
        writeImage("images/down.png", 100, 60, {0, 200, 0, 255});
        writeImage("images/off.png", 100, 60, {90, 90, 90, 255});
    }
    // A layer with one menu at (400, 700) holding one image button at the menu's origin.
    Listening* layerWithButton(Ref<ImageButton>& out, int& fired) {
        auto layer = std::make_unique<Listening>();
        // make_unique runs the constructor alone; init is where this layer asks for touches.
        layer->init();
        auto menu = Menu::create();
        menu->setPosition(400, 700);
        // The callback holds `fired` by reference, so the caller's counter must live as long as
        // presses can arrive.
        out = menu->addButton(
            ImageButton::create("up.png", "down.png", "off.png", [&fired](Button&) { ++fired; }));
        layer->addChild(std::move(menu), 1);
        return runLayer(std::move(layer));
    }
};

TEST_F(MenuTest, TouchOnAButtonGoesToTheMenuAloneAndFiresOnRelease) {
    Ref<ImageButton> button;
    int fired = 0;
    Listening* layer = layerWithButton(button, fired);

    headless().down({410, 705});
    headless().frames(1);
    EXPECT_TRUE(button->isPressed());
    {
        Frame f(stage());
        EXPECT_TRUE(near(f.at(400, 700), 0, 200, 0)); // the pressed image
    }
    headless().up({410, 705});
    headless().frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(layer->seen.empty()); // the scene's listener saw nothing of it

    // A tap is a press and a release, so the layer records both phases, while `fired` stays at 1.
    headless().tap({100, 100}); // off the button: the scene gets it
    EXPECT_EQ(layer->seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, ReleaseAwayFromTheButtonDoesNotFire) {
    Ref<ImageButton> button;
    int fired = 0;
    layerWithButton(button, fired);
    headless().down({400, 700});
    // 150 units past the right edge at x 450. The pressed state follows the finger out and back
    // in, but firing depends on where the release happens.
    headless().move({600, 700});
    EXPECT_FALSE(button->isPressed());
    headless().move({401, 701});
    EXPECT_TRUE(button->isPressed());
    headless().move({600, 700});
    headless().up({600, 700});
    EXPECT_EQ(fired, 0);
}

TEST_F(MenuTest, DisabledButtonShowsItsImageAndLetsTouchesThrough) {
    Ref<ImageButton> button;
    int fired = 0;
    Listening* layer = layerWithButton(button, fired);
    // Disabling changes two things at once: the grey image is drawn, and both phases of the tap
    // pass to the layer.
    button->setEnabled(false);
    headless().tap({400, 700});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(layer->seen.size(), 2u);
    Frame f(stage());
    EXPECT_TRUE(near(f.at(400, 700), 90, 90, 90));
}

TEST_F(MenuTest, ButtonCallbackMayRemoveItsOwnMenu) {
    auto layer = std::make_unique<Listening>();
    auto menu = Menu::create();
    menu->setPosition(400, 700);
    // Taken before the move into the layer, which leaves `menu` null.
    Ref<Menu> menuRef = refOf(menu.get());
    // The callback removes the menu whose button is still handling the release, so the button has
    // to outlive its own handler even though the Ref empties at once.
    menu->addButton(ImageButton::create("up.png", "down.png", "",
                                        [&menuRef](Button&) { menuRef->removeFromParent(); }));
    layer->addChild(std::move(menu));
    runLayer(std::move(layer));
    headless().tap({400, 700});
    EXPECT_FALSE(menuRef);
    headless().tap({400, 700}); // nothing left to press
}

TEST_F(MenuTest, ToggleAdvancesWrapsThenCallsBack) {
    std::vector<std::unique_ptr<Button>> items;
    for (const char* name : {"up.png", "down.png", "off.png"})
        items.push_back(ImageButton::create(name, name));
    std::vector<std::size_t> seen;
    auto toggle = ToggleButton::create(std::move(items), [&seen](Button& b) {
        // static_cast checks nothing: it relies on the toggle passing itself to the callback, not
        // the item it shows.
        seen.push_back(static_cast<ToggleButton&>(b).selectedIndex());
    });
    toggle->setSelectedIndex(1);
    toggle->setSelectedIndex(7); // out of range: ignored
    EXPECT_EQ(toggle->selectedIndex(), 1u);
    for (int i = 0; i < 4; ++i) toggle->activate();
    // From index 1 of three items, four activations give 2, 0 (wrapped), 1, 2. The index moves
    // before the callback runs, and the two setSelectedIndex calls add no entry.
    EXPECT_EQ(seen, (std::vector<std::size_t>{2, 0, 1, 2}));
}

TEST_F(MenuTest, ToggleShowsOnlyTheSelectedItemAtItsScaledSize) {
    std::vector<std::unique_ptr<Button>> items;
    items.push_back(ImageButton::create("up.png", "up.png"));
    items.push_back(ImageButton::create("down.png", "down.png"));
    items[1]->setScale(0.5f);
    auto toggle = ToggleButton::create(std::move(items));
    toggle->setPosition(400, 700);
    auto layer = std::make_unique<Listening>();
    auto menu = Menu::create();
    Ref<ToggleButton> t = menu->addButton(std::move(toggle));
    layer->addChild(std::move(menu));
    runLayer(std::move(layer));
    headless().tap({400, 700});
    EXPECT_EQ(t->selectedIndex(), 1u);
    // The second item's 100 x 60 at scale 0.5. The toggle then spans x 375 to 425, so x 430 is
    // black; the first item, 350 to 450, would still colour it.
    EXPECT_EQ(t->contentSize(), (Size{50, 30}));
    Frame f(stage());
    EXPECT_TRUE(near(f.at(400, 700), 0, 200, 0));
    EXPECT_TRUE(near(f.at(430, 700), 0, 0, 0));
}

TEST_F(MenuTest, TextButtonsTakeTheDefaultSizeAsItIsWhenMade) {
    TextButton::setDefaultFont("Arial");
    TextButton::setDefaultFontSize(72);
    auto large = TextButton::create("Yes");
    TextButton::setDefaultFontSize(38);
    auto small = TextButton::create("Yes");
    EXPECT_FLOAT_EQ(large->label().style().size, 72);
    EXPECT_FLOAT_EQ(small->label().style().size, 38);
    // 72 / 38 is about 1.89; the factor 1.6 leaves room for rounding in the font's metrics.
    EXPECT_GT(large->contentSize().height, small->contentSize().height * 1.6f);
}

TEST_F(MenuTest, AlignVerticallyStacksTopToBottomCentred) {
    auto menu = Menu::create();
    Ref<ImageButton> a = menu->addButton(ImageButton::create("up.png", "up.png"));
    Ref<ImageButton> b = menu->addButton(ImageButton::create("up.png", "up.png"));
    b->setScale(2); // 120 tall
    Ref<ImageButton> c = menu->addButton(ImageButton::create("up.png", "up.png"));
    menu->alignVertically(); // total 60 + 120 + 60 + 2 x 5 = 250
    // The stack is centred on the menu's origin and runs from 125 down to -125, giving centres 95,
    // 0 and -95. The scaled height counts: with b taken as 60 tall, a would sit at 65.
    EXPECT_FLOAT_EQ(a->position().y, 125 - 30);
    EXPECT_FLOAT_EQ(b->position().y, 125 - 60 - 5 - 60);
    EXPECT_FLOAT_EQ(c->position().y, -125 + 30);
    EXPECT_FLOAT_EQ(a->position().x, 0);
}
