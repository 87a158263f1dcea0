#pragma once

#include "platform/menu/image_button.h"
#include "platform/menu/menu.h"
#include "platform/nodes/layer.h"

#include <memory>
#include <string>

// The frame and buttons of the creator's screens.

// The paper, the top bar with the screen's title, and the back arrow (running `onBack`) in the
// screen's menu: one menu a screen, so that one touch at a time presses its buttons.
void addTitledPaperFrame(platform::Layer& screen, const std::string& title, platform::Menu& menu,
                         platform::Button::Callback onBack);

// A white plate stretched to `size` with a black caption in the game's font, kept in
// proportion and narrowed to fit; grey while pressed or disabled.
std::unique_ptr<platform::ImageButton> whitePlateButton(const std::string& caption,
                                                        platform::Vec2 centre, platform::Size size,
                                                        float fontSize,
                                                        platform::Button::Callback callback);

// The title's blue plate at four fifths of its size, with a white caption.
std::unique_ptr<platform::ImageButton> bluePlateButton(const std::string& caption,
                                                       platform::Vec2 centre,
                                                       platform::Button::Callback callback);
