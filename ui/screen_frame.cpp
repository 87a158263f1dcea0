/*
 * Builds the paper backdrop, the top bar and the back arrow at set heights in design units.
 * addPaperScreenFrame joins the two builders and gives the arrow a menu; a screen with its own
 * menu can call them separately.
 */
#include "ui/screen_frame.h"

#include "levels/text.h"
#include "platform/menu/menu.h"
#include "platform/nodes/rect_node.h"
#include "platform/nodes/sprite.h"
#include "ui/ui_kit.h"
#include "ui/visible_area.h"

using namespace platform;

namespace {

constexpr Color kTopBar{66, 0, 0, 255};
constexpr float kBarHeight = 80;
// The arrow fills three quarters of the bar's height.
constexpr float kArrowShare = 0.75f;

} // namespace

void addPaperBackground(Layer& layer, int z) {
    const Size vis = visibleDesignSize();
    addSprite(layer, "japanese-paper11.png", {vis.width / 2, vis.height / 2}, kDesignWidth,
              kDesignHeight, z);
    addSprite(layer, "dropshadow2.png", {400, 1330}, 800, 0, z);
    // From 1320 the 80-unit bar reaches 1400, so its middle is kTopBarY, 1360; change these
    // numbers together.
    layer.addChild(RectNode::create(kTopBar, 800, kBarHeight), z + 1)->setPosition(0, 1320);
}

namespace {

// What a screen reader calls the arrow.
constexpr Text kBackName{"戻る", "back"};

} // namespace

std::unique_ptr<ImageButton> makeBackArrow(Button::Callback onBack) {
    auto back =
        ImageButton::create("arrow_back_white.png", "arrow_back_gray.png", "", std::move(onBack));
    back->setAccessibleName(kBackName.shown());
    const float arrowWidth = back->contentSize().width;
    // Scales the arrow to 0.75 * 80 = 60 units wide, so a 120-unit image is halved. The check
    // avoids dividing by a zero width.
    if (arrowWidth > 0) back->setScale(kArrowShare * kBarHeight / arrowWidth);
    back->setPosition(visibleDesignOrigin().x + 40, kTopBarY);
    return back;
}

void addPaperScreenFrame(Layer& layer, Button::Callback onBack) {
    addPaperBackground(layer);
    auto menu = Menu::create();
    menu->addButton(makeBackArrow(std::move(onBack)));
    menu->setPosition(0, 0);
    layer.addChild(std::move(menu));
}
