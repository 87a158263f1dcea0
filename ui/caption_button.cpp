/*
 * Builds the button first, then attaches the caption to it, and returns both so the caller can
 * still reach the label afterwards.
 */
#include "ui/caption_button.h"

#include "platform/menu/caption.h"
#include "ui/ui_kit.h"

using namespace platform;

CaptionButton makeCaptionButton(const std::string& image, const std::string& caption,
                                float fontSize, Button::Callback callback) {
    CaptionButton made;
    made.button = ImageButton::create(image, image, "", std::move(callback));
    made.caption = addCaption(*made.button, caption, kGameFont, fontSize);
    return made;
}
