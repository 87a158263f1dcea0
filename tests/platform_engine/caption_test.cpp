// Captions on buttons: centred, scaled with the button, and no obstacle to its taps.
#include "tests/platform_engine/engine_fixture.h"

using namespace platform;
using namespace enginetest;

class CaptionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeImage("images/bg.png", 300, 100, {0, 0, 160, 255});
    }
};

TEST_F(CaptionTest, CaptionSitsOnTheButtonsCentreAndScalesWithIt) {
    auto layer = std::make_unique<Layer>();
    auto menu = Menu::create();
    menu->setPosition(400, 700);
    int fired = 0;
    Ref<ImageButton> button =
        menu->addButton(ImageButton::create("bg.png", "bg.png", "", [&](Button&) { ++fired; }));
    button->setScale(2);
    Ref<Label> caption = addCaption(*button, "Relax", "Arial", 30, {250, 250, 0, 255});
    layer->addChild(std::move(menu));
    runLayer(std::move(layer));

    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->parent(), button.get());
    EXPECT_EQ(caption->text(), "Relax");
    EXPECT_EQ(caption->position(), (Vec2{150, 50}));
    // Twice the button's size on screen, centred on the button.
    const Vec2 low = caption->toWorld({0, 0});
    const Vec2 high =
        caption->toWorld({caption->contentSize().width, caption->contentSize().height});
    EXPECT_NEAR((low.x + high.x) / 2, 400, 1e-3);
    EXPECT_NEAR((low.y + high.y) / 2, 700, 1e-3);
    EXPECT_NEAR(high.x - low.x, 2 * caption->contentSize().width, 1e-3);
    {
        Frame f(stage());
        EXPECT_TRUE(near(f.at(400 + 2 * 140, 700), 0, 0, 160)); // the button beside its text
        int yellow = 0;
        for (float x = low.x; x < high.x; x += 1)
            yellow += near(f.at(x, 700), 250, 250, 0, 40) ? 1 : 0;
        EXPECT_GT(yellow, 0); // the caption drawn over the button
    }

    headless().tap({400, 700}); // on the text
    EXPECT_EQ(fired, 1);
}
