/*
 * Moves a node by adding, at each step, the difference between the offset due now and the offset
 * already applied. Travel keeps the time and the landing, while its subclasses supply the offset.
 */
#include "platform/actions/moves.h"

#include "platform/nodes/node.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool Travel::step(Node& target, double& dt) {
    if (!started_) {
        started_ = true;
        begin(target);
        start_ = lastSet_ = target.position();
    }
    // Once set it stays set, so a relative move then ends with its last increment and keeps what
    // the other move added.
    disturbed_ = disturbed_ || target.position() != lastSet_;
    elapsed_ += dt;
    // A hair of slack, so sixty steps of 1/60 s finish a one-second move on the sixtieth.
    bool finished = seconds_ <= 0 || elapsed_ >= seconds_ - 1e-9;
    Vec2 offset = offsetAt(finished ? 1.0 : elapsed_ / seconds_);
    if (finished && (landsExactly() || !disturbed_))
        target.setPosition(endFrom(start_));
    else
        target.setPosition(target.position() + (offset - applied_));
    applied_ = offset;
    lastSet_ = target.position();
    if (!finished) {
        dt = 0;
        return false;
    }
    // Time left over goes back to the caller: 0.98 s into a one-second move, a dt of 0.05 leaves
    // 0.03. A move of no length uses none.
    dt = seconds_ > 0 ? std::max(0.0, elapsed_ - seconds_) : dt;
    return true;
}

void MoveTo::begin(const Node& target) {
    delta_ = destination_ - target.position();
}

void JumpTo::begin(const Node& target) {
    delta_ = destination_ - target.position();
}

Vec2 JumpTo::offsetAt(double f) const {
    // With 2 jumps the hop peaks at f = 0.25 and 0.75 and touches down at 0.5.
    double hop = jumps_ > 0 ? std::fabs(std::sin(3.14159265358979 * f * jumps_)) : 0.0;
    return {static_cast<float>(delta_.x * f), static_cast<float>(delta_.y * f + height_ * hop)};
}

} // namespace platform
