#include "settings/confirm_layer.h"

#include "levels/text.h"
#include "platform/menu/menu.h"
#include "platform/menu/text_button.h"
#include "platform/nodes/label.h"
#include "platform/nodes/rect_node.h"
#include "ui/ui_kit.h"
#include "ui/visible_area.h"

using namespace platform;

namespace {

constexpr Text kHeader{"進捗クリア", "Reset Progress"};
constexpr Text kQuestion{"後悔しませんか？", "Are You Sure ?"};
// "No" keeps the progress, "Yes" clears it.
constexpr Text kNo{"するかも", "No"};
constexpr Text kYes{"しない", "Yes"};

constexpr Color kDim{0, 0, 0, 192};
constexpr Color kBox{33, 33, 33, 255};
constexpr Color kHeaderBand{158, 158, 158, 255};
constexpr float kButtonScale = 0.66f;
// The size the title gives text buttons (36 / 400 of the width), before the scale.
constexpr float kButtonFontSize = kDesignWidth * 36 / 400;

} // namespace

std::unique_ptr<ConfirmLayer> ConfirmLayer::create() {
    auto layer = std::make_unique<ConfirmLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool ConfirmLayer::init() {
    if (!Layer::init()) return false;
    setHoldsInput(true);
    const Size vis = visibleDesignSize();

    addChild(RectNode::create(kDim, vis.width, vis.height))->setPosition(0, 0);
    const float side = 0.8f * vis.width;
    const Vec2 box{(vis.width - side) / 2, (vis.height - side) / 2};
    addChild(RectNode::create(kBox, side, side))->setPosition(box);
    const float bandHeight = side / 7;
    addChild(RectNode::create(kHeaderBand, side, bandHeight))
        ->setPosition(box.x, box.y + side - bandHeight);

    auto header = Label::createWithFont(kHeader.shown(), kGameFont, vis.width * 20 / 400);
    header->setPosition(vis.width / 2, box.y + side - header->contentSize().height);
    addChild(std::move(header));
    auto question = Label::createWithFont(kQuestion.shown(), kGameFont, vis.width * 38 / 400);
    question->setPosition(vis.width / 2, vis.height / 2);
    addChild(std::move(question));

    auto no = TextButton::create(kNo.shown(), kGameFont, kButtonFontSize,
                                 [this](Button& b) { menuNoCallback(b); });
    no->setScale(kButtonScale);
    no->setPosition(box.x + 0.75f * side, box.y + 0.2f * side);
    auto yes = TextButton::create(kYes.shown(), kGameFont, kButtonFontSize,
                                  [this](Button& b) { menuYesCallback(b); });
    yes->setScale(kButtonScale);
    yes->setPosition(box.x + 0.25f * side, box.y + 0.2f * side);
    auto menu = Menu::create();
    // Keys answer the question, never the settings under it.
    menu->setTrapsFocus(true);
    menu->addButton(std::move(no));
    menu->addButton(std::move(yes));
    menu->setPosition(0, 0);
    addChild(std::move(menu), 1);

    KeyListener keys;
    keys.released = [this](Key k) {
        // A copy: the owner may remove this overlay as it leaves.
        auto back = backCallback;
        if (k == Key::Back && back) back();
    };
    addKeyListener(std::move(keys));
    return true;
}

void ConfirmLayer::menuYesCallback(Button&) {
    report(kResultYes);
}

void ConfirmLayer::menuNoCallback(Button&) {
    report(kResultNo);
}

void ConfirmLayer::report(std::int32_t result) {
    if (closeCallback) closeCallback(result);
}
