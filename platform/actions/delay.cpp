#include "platform/actions/delay.h"

#include "platform/actions/sequence.h"

#include <algorithm>

namespace platform {

bool DelayTime::step(Node&, double& dt) {
    elapsed_ += dt;
    // The same slack as the moves, so sixty steps of 1/60 s end a one-second wait.
    if (elapsed_ < seconds_ - 1e-9) {
        dt = 0;
        return false;
    }
    dt = std::max(0.0, elapsed_ - seconds_);
    return true;
}

std::unique_ptr<Action> callAfter(double seconds, std::function<void()> fn) {
    return Sequence::create(DelayTime::create(seconds), Call::create(std::move(fn)));
}

} // namespace platform
