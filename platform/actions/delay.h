#pragma once

#include "platform/nodes/action.h"

#include <functional>
#include <memory>

namespace platform {

// Waits, changing nothing: the pause between the steps of a sequence.
class DelayTime final : public Action {
public:
    explicit DelayTime(double seconds) : seconds_(seconds) {}
    static std::unique_ptr<DelayTime> create(double seconds) {
        return std::make_unique<DelayTime>(seconds);
    }
    bool step(Node& target, double& dt) override;

private:
    double seconds_;
    double elapsed_ = 0;
};

// Calls `fn` once, `seconds` from now, unless the node it runs on is removed (or its actions
// stopped) first: run it with node.runAction(callAfter(1.0, ...)).
std::unique_ptr<Action> callAfter(double seconds, std::function<void()> fn);

} // namespace platform
