#include "help/tutorial_layer.h"

#include "levels/text.h"
#include "platform/scene/stage.h"
#include "ui/screen_frame.h"
#include "ui/ui_kit.h"
#include "ui/visible_area.h"

using namespace platform;

namespace {

constexpr Text kGoal{
    "ピースを上下左右にスライドし\n箱入り娘を外に出してあげましょう。\n",
    "Moving pieces left, right, up, or down,\ncould move the Girl to outside the box.\n"};

// The keyboard, for players without a pointer.
constexpr Text kKeys{"キー操作\n"
                     "矢印: カーソル移動 / 持ったピースをスライド\n"
                     "Enter, Space: ピースを持つ / 置く\n"
                     "Esc: ピースを置く、または戻る\n"
                     "H ヒント   U, Ctrl+Z 元に戻す   R リスタート\n"
                     "Ctrl+Y, Ctrl+Shift+Z やり直し\n"
                     "Tab: ボタンへ   Page Up / Page Down: ページ\n"
                     "F11: 全画面",
                     "Keys\n"
                     "Arrows: move the cursor / slide the piece held\n"
                     "Enter, Space: pick up / put down\n"
                     "Esc: put the piece down, or go back\n"
                     "H hint   U, Ctrl+Z undo   R restart\n"
                     "Ctrl+Y, Ctrl+Shift+Z redo\n"
                     "Tab: to the buttons   Page Up / Page Down: pages\n"
                     "F11: full screen"};

constexpr float kPictureWidth = 266.6666666666667f;
constexpr float kTextSize = 42;
constexpr float kKeysTextSize = 25;
constexpr float kKeysCentreY = 215;
constexpr Color kBlack{0, 0, 0, 255};

} // namespace

std::unique_ptr<Scene> TutorialLayer::createScene() {
    return sceneWith<TutorialLayer>();
}

bool TutorialLayer::init() {
    if (!Layer::init()) return false;
    const Size vis = visibleDesignSize();

    addPaperScreenFrame(*this, [this](Button& b) { menuBackCallback(b); });
    addSprite(*this, "images/girl2-color.png", {vis.width / 2, vis.height * 3 / 4}, kPictureWidth,
              0, 0);
    addLabel(*this, kGoal.shown(), {vis.width / 2, vis.height / 3}, kBlack, kTextSize, 1);
    addLabel(*this, kKeys.shown(), {vis.width / 2, kKeysCentreY}, kBlack, kKeysTextSize, 1);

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
    if (Stage* stage = Stage::current()) stage->popScene();
}
