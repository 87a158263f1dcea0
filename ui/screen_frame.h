#pragma once

#include "platform/menu/button.h"
#include "platform/menu/image_button.h"
#include "platform/nodes/layer.h"

#include <memory>

// The middle of the top bar, in design units from the bottom: the back arrow and a screen's
// title stand on it.
inline constexpr float kTopBarY = 1360;

// The paper background, the shadow under the top bar and the dark top bar: the paper and the
// shadow at z-order `z`, the bar at z + 1. The screens put them behind everything (-2); the
// level selection adds them first at 0, so its own z-order 0 and 1 nodes stand over them.
void addPaperBackground(platform::Layer& layer, int z = -2);

// The white back arrow at the left end of the top bar; the screen puts it in its menu.
std::unique_ptr<platform::ImageButton> makeBackArrow(platform::Button::Callback onBack);

// The paper background with the back arrow in a menu of its own: the frame of the settings
// and help screens. `onBack` runs when the arrow is pressed.
void addPaperScreenFrame(platform::Layer& layer, platform::Button::Callback onBack);
