#pragma once

#include "platform/render/geometry.h"

#include <functional>
#include <vector>

namespace platform {

// One finger (or the mouse, id 0) in design units.
struct Touch {
    int id = 0;
    Vec2 location;      // now
    Vec2 previous;      // at the event before
    Vec2 startLocation; // where it began
};

using Touches = std::vector<Touch>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Receives all touches of an event at once. A listener with `claims` set takes each new
// touch that `claims` accepts: that touch then goes to this listener alone until it ends
// (menus and overlays use this). A listener without it sees every touch nobody took.
struct TouchListener {
    std::function<void(const Touches&)> began, moved, ended, cancelled;
    std::function<bool(const Touch&)> claims;
};

} // namespace platform
