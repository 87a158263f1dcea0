/*
 * Keeps a button's size matched to its child label: creation and later text changes both go
 * through setText, which measures the label.
 */
#include "ui/word_button.h"

#include "ui/ui_kit.h"

using namespace platform;

namespace {

constexpr float kPressedScale = 1.15f;
// Room around the text, so a finger need not hit the letters themselves.
constexpr float kPadding = 12;

} // namespace

std::unique_ptr<WordButton> WordButton::create(const std::string& text, float fontSize, Color color,
                                               Callback callback) {
    auto button = std::make_unique<WordButton>();
    auto label = Label::createWithFont(text, kGameFont, fontSize);
    label->setColor(color);
    button->label_ = button->addChild(std::move(label));
    // The label already holds this text, but setText also sizes the button, and it does nothing
    // until label_ is set.
    button->setText(text);
    button->setCallback(std::move(callback));
    return button;
}

void WordButton::setText(const std::string& text) {
    if (!label_) return;
    label_->setText(text);
    const Size size = label_->contentSize();
    // A 100 x 40 text gives a 124 x 64 button with the label at its centre, (62, 32).
    setContentSize({size.width + 2 * kPadding, size.height + 2 * kPadding});
    label_->setPosition(size.width / 2 + kPadding, size.height / 2 + kPadding);
}

const std::string& WordButton::text() const {
    static const std::string kNone;
    return label_ ? label_->text() : kNone;
}

void WordButton::setPressed(bool pressed) {
    Button::setPressed(pressed);
    // Scales the label alone, so the button's own content size stays as setText left it.
    if (label_) label_->setScale(pressed ? kPressedScale : 1.0f);
}
