/*
 * Builds buttons out of a single child label and keeps that label's scale and colour in step with
 * the pressed and enabled states. The default font and size live in file-wide variables that are
 * read when a button is made, so changing them leaves existing buttons as they are.
 */
#include "platform/menu/text_button.h"

namespace platform {
namespace {

std::string g_font = "Arial";
int g_size = 32;
constexpr float kPressedScale = 1.15f;
constexpr Color kDisabled{126, 126, 126, 255};

} // namespace

void TextButton::setDefaultFont(const std::string& font) {
    g_font = font;
}
void TextButton::setDefaultFontSize(int size) {
    g_size = size;
}
const std::string& TextButton::defaultFont() {
    return g_font;
}
int TextButton::defaultFontSize() {
    return g_size;
}

std::unique_ptr<TextButton> TextButton::create(const std::string& text, Callback callback) {
    return create(text, g_font, static_cast<float>(g_size), std::move(callback));
}

std::unique_ptr<TextButton> TextButton::create(const std::string& text, const std::string& font,
                                               float fontSize, Callback callback) {
    auto button = std::make_unique<TextButton>();
    auto label = Label::createWithFont(text, font, fontSize);
    Size size = label->contentSize();
    button->setContentSize(size);
    // Half the box on each axis: a 120 by 40 text puts its label at (60, 20).
    label->setPosition(size.width / 2, size.height / 2);
    button->label_ = button->addChild(std::move(label));
    button->setCallback(std::move(callback));
    return button;
}

void TextButton::setPressed(bool pressed) {
    Button::setPressed(pressed);
    if (label_) label_->setScale(pressed ? kPressedScale : 1.0f);
}

void TextButton::onEnabledChanged() {
    if (!label_) return;
    label_->setColor(isEnabled() ? Color{} : kDisabled);
    // The scale goes back to 1 as well, so a button disabled while pressed does not stay enlarged.
    label_->setScale(1.0f);
}

} // namespace platform
