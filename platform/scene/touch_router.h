#pragma once

#include "platform/input/touch.h"

#include <map>
#include <memory>
#include <vector>

namespace platform {

// Sends each touch event to the listeners that should see it. Claiming listeners (menus,
// overlays) are asked in order; the first that claims a new touch keeps it to itself until
// it ends. Touches nobody claimed go, all at once, to the observing listeners that saw them
// begin. A listener a box has covered since (`covered`) hears a cancel for the touches it
// had and nothing more of them.
class TouchRouter {
public:
    struct Listeners {
        std::vector<std::weak_ptr<TouchListener>> claimers; // in priority order
        std::vector<std::weak_ptr<TouchListener>> observers;
        std::vector<std::weak_ptr<TouchListener>> covered;
    };

    void dispatch(TouchPhase phase, const Touches& touches, const Listeners& listeners);
    // Ends every touch in progress with a cancel (the screen under it went away).
    void cancelAll();
    bool tracking() const { return !owner_.empty() || !observed_.empty(); }

private:
    std::map<int, std::weak_ptr<TouchListener>> owner_;
    // The observers still following each unclaimed touch.
    std::map<int, std::vector<std::weak_ptr<TouchListener>>> observed_;
};

} // namespace platform
