/*
 * Draws the switch that doubles as the counter of moves to the exit. build adds it with the offer
 * text and the tap action; show then picks the text and shrinks the button to fit beside the step
 * counter. Until build has run, show and setShown do nothing.
 */
#include "game/exit_counter_view.h"

#include "game/game_texts.h"
#include "platform/menu/menu.h"
#include "util/text.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr float kStripY = 1266.667f;
constexpr float kRightEdge = 792;
constexpr float kFontSize = 24;
constexpr Color kDarkBrown{90, 60, 40, 255};

std::string counterText(bool on, int distance) {
    using namespace gametext;
    // `on` is tested first, so an off counter ignores its distance.
    if (!on) return kCounterOffer.shown();
    if (distance < 0) return kCounterWorking.shown();
    return kCounterBefore.shown() + tostr(distance) +
           (distance == 1 ? kCounterOneMove : kCounterMoves).shown();
}

} // namespace

void ExitCounterView::build(Layer& screen, std::function<void()> toggle) {
    auto menu = Menu::create();
    menu->setPosition(0, 0);
    auto button = WordButton::create(counterText(false, 0), kFontSize, kDarkBrown,
                                     [toggle = std::move(toggle)](Button&) { toggle(); });
    // Its right end stays at the edge whatever the text.
    button->setAnchor({1, 0.5f});
    button->setPosition(kRightEdge, kStripY);
    button_ = menu->addButton(std::move(button));
    menu_ = screen.addChild(std::move(menu), 3);
}

void ExitCounterView::setShown(bool shown) {
    if (menu_) menu_->setVisible(shown);
}

bool ExitCounterView::shown() const {
    return menu_ && menu_->isVisible();
}

void ExitCounterView::show(bool on, int distance, const Label* steps) {
    if (!button_) return;
    const std::string text = counterText(on, distance);
    if (text != button_->text()) button_->setText(text);
    // Right of the step counter, narrowed when a long count leaves less room.
    float room = kRightEdge - 420;
    // The step label is centred on its position: at x 400 and 200 wide it ends at 500, which
    // leaves 792 - 500 - 12 = 280.
    if (steps) room = kRightEdge - (steps->position().x + steps->contentSize().width / 2) - 12;
    const float width = button_->contentSize().width;
    // A text 350 wide in a room of 280 is scaled to 0.8; the scale stops at 0.5.
    button_->setScale(width > room && room > 0 ? std::max(0.5f, room / width) : 1.0f);
}
