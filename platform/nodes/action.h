#pragma once

namespace platform {

class Node;

// Something that changes a node over time. Actions belong to the node they run on and end
// with it. Several on one node apply together: moves work in increments so they add up.
class Action {
public:
    virtual ~Action() = default;
    // Advances by `dt` seconds. Returns true once finished, leaving in `dt` the part of the
    // step it did not use (for the next action of a sequence).
    virtual bool step(Node& target, double& dt) = 0;
};

} // namespace platform
