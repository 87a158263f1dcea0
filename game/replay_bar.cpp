/*
 * Lays out four replay controls in one menu on the given screen and passes each press to a
 * callback the owner supplied. build has to run first, since it moves the callbacks into the
 * buttons and keeps the references; before that, setShown and showState do nothing and shown
 * answers false. Visibility is kept on the menu alone, so the four controls come and go together.
 */
#include "game/replay_bar.h"

#include "game/game_texts.h"
#include "platform/menu/menu.h"

using namespace platform;

namespace {

// The strip between the header bar and the board, where the step counter stands.
constexpr float kStripY = 1266.667f;
constexpr float kFontSize = 30;
constexpr Color kBlack{0, 0, 0, 255};

} // namespace

void ReplayBar::build(Layer& screen, Actions actions) {
    auto menu = Menu::create();
    menu->setPosition(0, 0);
    auto arrow = [&](const char* normal, const char* pressed, float x,
                     std::function<void()> action) {
        auto button = ImageButton::create(normal, pressed, "",
                                          [action = std::move(action)](Button&) { action(); });
        const float w = button->contentSize().width;
        // Brings the picture to 60 units wide whatever its own size: one 120 wide gets 80 / 120 *
        // 0.75 = 0.5. A zero width is left alone, as it would divide by zero.
        if (w > 0) button->setScale(80 / w * 0.75f);
        button->setPosition(x, kStripY);
        return menu->addButton(std::move(button));
    };
    auto word = [&](const Text& text, float x, std::function<void()> action) {
        auto button = WordButton::create(text.shown(), kFontSize, kBlack,
                                         [action = std::move(action)](Button&) { action(); });
        button->setPosition(x, kStripY);
        return menu->addButton(std::move(button));
    };
    // The first captions match showState(false, false), and the x positions mirror around 400: 95
    // with 705, 245 with 555.
    play_ = word(gametext::kPlay, 95, std::move(actions.playPause));
    back_ = arrow("arrow_left_black.png", "arrow_left_gray.png", 245, std::move(actions.back));
    forward_ =
        arrow("arrow_right_black.png", "arrow_right_gray.png", 555, std::move(actions.forward));
    speed_ = word(gametext::kFast, 705, std::move(actions.speed));
    menu_ = screen.addChild(std::move(menu), 3);
    setShown(false);
}

void ReplayBar::setShown(bool shown) {
    if (menu_) menu_->setVisible(shown);
}

bool ReplayBar::shown() const {
    return menu_ && menu_->isVisible();
}

void ReplayBar::showState(bool playing, bool fast) {
    if (play_) play_->setText((playing ? gametext::kPause : gametext::kPlay).shown());
    if (speed_) speed_->setText((fast ? gametext::kSlow : gametext::kFast).shown());
}
