/*
 * Gives a layer the common paper look: background, shadow, dark red top bar and a back arrow that
 * runs the caller's callback. The visible-area helpers fall back to the full design area at origin
 * zero when no stage is current.
 */
#include "shell/screen_frame.h"

#include "platform/menu/image_button.h"
#include "platform/menu/menu.h"
#include "platform/nodes/rect_node.h"
#include "platform/nodes/sprite.h"
#include "platform/scene/stage.h"
#include "util/ui_kit.h"

using namespace platform;

namespace {

constexpr Color kTopBar{66, 0, 0, 255};
constexpr float kBarHeight = 80;
// The arrow fills three quarters of the bar's height.
constexpr float kArrowShare = 0.75f;

} // namespace

Size visibleDesignSize() {
    Stage* stage = Stage::current();
    return stage ? stage->visibleSize() : Size{kDesignWidth, kDesignHeight};
}

Vec2 visibleDesignOrigin() {
    Stage* stage = Stage::current();
    return stage ? stage->visibleOrigin() : Vec2{0, 0};
}

void addPaperScreenFrame(Layer& layer, Button::Callback onBack) {
    const Size vis = visibleDesignSize();
    const Vec2 origin = visibleDesignOrigin();

    addSprite(layer, "japanese-paper11.png", {vis.width / 2, vis.height / 2}, kDesignWidth,
              kDesignHeight, -2);
    addSprite(layer, "dropshadow2.png", {400, 1330}, 800, 0, -2);
    // The bar covers y 1320 to 1400, with the arrow centred at 1360. Negative z values keep the
    // frame behind children a screen adds at 0 or above.
    layer.addChild(RectNode::create(kTopBar, 800, kBarHeight), -1)->setPosition(0, 1320);

    auto back =
        ImageButton::create("arrow_back_white.png", "arrow_back_gray.png", "", std::move(onBack));
    const float arrowWidth = back->contentSize().width;
    // The arrow is scaled to 60 units wide, so an image 120 wide gets 0.5. Zero width is skipped
    // to avoid dividing by it.
    if (arrowWidth > 0) back->setScale(kArrowShare * kBarHeight / arrowWidth);
    back->setPosition(origin.x + 40, 1360);
    auto menu = Menu::create();
    menu->addButton(std::move(back));
    menu->setPosition(0, 0);
    layer.addChild(std::move(menu));
}
