#pragma once

#include "platform/render/geometry.h"

// The visible design area (all of it under show-all) and its lower-left corner; the whole
// design area from the origin when no stage runs.
platform::Size visibleDesignSize();
platform::Vec2 visibleDesignOrigin();
