#pragma once

namespace platform {

// How a pushed scene comes in. A flip turns the old scene away edge-on for the first half
// and turns the new one in for the second; input to the scenes waits until it ends.
struct Transition {
    enum class Kind { None, FlipHorizontal, FlipVertical };
    Kind kind = Kind::None;
    double seconds = 0;

    static Transition none() { return {}; }
    static Transition flipHorizontal(double seconds) { return {Kind::FlipHorizontal, seconds}; }
    static Transition flipVertical(double seconds) { return {Kind::FlipVertical, seconds}; }
};

} // namespace platform
