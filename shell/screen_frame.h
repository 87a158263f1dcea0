#pragma once

#include "platform/menu/button.h"
#include "platform/nodes/layer.h"

// The paper background, the shadow under the top bar, the dark top bar and the back arrow
// that the settings and help screens share. `onBack` runs when the arrow is pressed.
void addPaperScreenFrame(platform::Layer& layer, platform::Button::Callback onBack);

// The visible design area (all of it under show-all) and its lower-left corner.
platform::Size visibleDesignSize();
platform::Vec2 visibleDesignOrigin();
