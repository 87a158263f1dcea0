#pragma once

#include "platform/nodes/action.h"
#include "platform/render/geometry.h"

#include <memory>

namespace platform {

// A move over time, applied as increments of its offset from where it started, so moves
// that overlap on one node add up.
class Travel : public Action {
public:
    explicit Travel(double seconds) : seconds_(seconds) {}
    bool step(Node& target, double& dt) override;

protected:
    // Called at the first step, with the node where it starts.
    virtual void begin(const Node& /*target*/) {}
    // The offset from the start at `fraction` (0..1) of the time.
    virtual Vec2 offsetAt(double fraction) const = 0;
    // Where the node must end when nothing else moved it meanwhile.
    virtual bool exactEnd(Vec2& /*end*/) const { return false; }

private:
    double seconds_;
    double elapsed_ = 0;
    bool started_ = false;
    Vec2 applied_;
    Vec2 lastSet_;
};

class MoveBy final : public Travel {
public:
    MoveBy(double seconds, Vec2 delta) : Travel(seconds), delta_(delta) {}
    static std::unique_ptr<MoveBy> create(double seconds, Vec2 delta) {
        return std::make_unique<MoveBy>(seconds, delta);
    }

protected:
    Vec2 offsetAt(double f) const override { return delta_ * static_cast<float>(f); }

private:
    Vec2 delta_;
};

class MoveTo final : public Travel {
public:
    MoveTo(double seconds, Vec2 destination) : Travel(seconds), destination_(destination) {}
    static std::unique_ptr<MoveTo> create(double seconds, Vec2 destination) {
        return std::make_unique<MoveTo>(seconds, destination);
    }

protected:
    void begin(const Node& target) override;
    Vec2 offsetAt(double f) const override { return delta_ * static_cast<float>(f); }
    bool exactEnd(Vec2& end) const override {
        end = destination_;
        return true;
    }

private:
    Vec2 destination_, delta_;
};

// Moves to `destination` in `jumps` hops of `height`.
class JumpTo final : public Travel {
public:
    JumpTo(double seconds, Vec2 destination, float height, int jumps)
        : Travel(seconds), destination_(destination), height_(height), jumps_(jumps) {}
    static std::unique_ptr<JumpTo> create(double seconds, Vec2 destination, float height,
                                          int jumps) {
        return std::make_unique<JumpTo>(seconds, destination, height, jumps);
    }

protected:
    void begin(const Node& target) override;
    Vec2 offsetAt(double f) const override;
    bool exactEnd(Vec2& end) const override {
        end = destination_;
        return true;
    }

private:
    Vec2 destination_, delta_;
    float height_;
    int jumps_;
};

} // namespace platform
