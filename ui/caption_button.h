#pragma once

#include "platform/menu/image_button.h"
#include "platform/nodes/label.h"

#include <memory>
#include <string>

// An image button (the same image normal and pressed) with a caption in the game's font
// centred on it.
struct CaptionButton {
    std::unique_ptr<platform::ImageButton> button;
    platform::Ref<platform::Label> caption;
};
CaptionButton makeCaptionButton(const std::string& image, const std::string& caption,
                                float fontSize, platform::Button::Callback callback = {});
