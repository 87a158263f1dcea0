#pragma once

#include "platform/nodes/action.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Runs actions one after another; time left over by one goes to the next.
class Sequence final : public Action {
public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> steps) : steps_(std::move(steps)) {}
    template <class... A> static std::unique_ptr<Sequence> create(std::unique_ptr<A>... steps) {
        std::vector<std::unique_ptr<Action>> list;
        (list.push_back(std::move(steps)), ...);
        return std::make_unique<Sequence>(std::move(list));
    }
    bool step(Node& target, double& dt) override;

private:
    std::vector<std::unique_ptr<Action>> steps_;
    std::size_t current_ = 0;
};

// Calls a function once, taking no time: for "when the animation ends".
class Call final : public Action {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    static std::unique_ptr<Call> create(std::function<void()> fn) {
        return std::make_unique<Call>(std::move(fn));
    }
    bool step(Node&, double&) override {
        if (fn_) fn_();
        return true;
    }

private:
    std::function<void()> fn_;
};

} // namespace platform
