/*
 * Shows a static help page and leaves it again. init builds the page and then turns on touch and
 * key input; the back button, a finished touch and the Back key all end in close, which asks the
 * navigation to go back once.
 */
#include "help/tutorial_layer.h"

#include "help/key_list.h"
#include "levels/text.h"
#include "ui/screen_frame.h"
#include "ui/ui_kit.h"
#include "ui/visible_area.h"

using namespace platform;

namespace {

constexpr Text kGoal{
    "ピースを上下左右にスライドし\n箱入り娘を外に出してあげましょう。\n",
    "Moving pieces left, right, up, or down,\ncould move the Girl to outside the box.\n"};

constexpr float kPictureWidth = 266.6666666666667f;
constexpr float kTextSize = 42;
constexpr Color kBlack{0, 0, 0, 255};

} // namespace

std::unique_ptr<Scene> TutorialLayer::createScene(const ScreenContext& context) {
    return sceneWith<TutorialLayer>(context);
}

bool TutorialLayer::init() {
    if (!Layer::init()) return false;
    const Size vis = visibleDesignSize();

    addPaperScreenFrame(*this, [this](Button& b) { menuBackCallback(b); });
    addSprite(*this, "images/girl2-color.png", {vis.width / 2, vis.height * 3 / 4}, kPictureWidth,
              0, 0);
    addLabel(*this, kGoal.shown(), {vis.width / 2, vis.height / 3}, kBlack, kTextSize, 1);
    // The key list stands at fixed coordinates while the picture and the goal follow the visible
    // size, so moving either one can make them overlap.
    addKeyList(*this);

    enableTouches();
    enableKeys();
    return true;
}

void TutorialLayer::menuBackCallback(Button&) {
    close();
}

void TutorialLayer::onTouchesEnded(const Touches&) {
    close();
}

void TutorialLayer::onKeyReleased(Key key) {
    if (key == Key::Back) close();
}

void TutorialLayer::close() {
    if (closing_) return;
    closing_ = true;
    navigation_.back();
}
