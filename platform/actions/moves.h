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
    // Where the node ends, given where it started. A relative move lands there only if
    // nothing else moved the node meanwhile; a move to a place always lands on it.
    virtual Vec2 endFrom(Vec2 start) const { return start + offsetAt(1.0); }
    virtual bool landsExactly() const { return false; }

private:
    double seconds_;
    double elapsed_ = 0;
    bool started_ = false;
    bool disturbed_ = false; // something else moved the node while this ran
    Vec2 start_;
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
    Vec2 endFrom(Vec2) const override { return destination_; }
    bool landsExactly() const override { return true; }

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
    Vec2 endFrom(Vec2) const override { return destination_; }
    bool landsExactly() const override { return true; }

private:
    Vec2 destination_, delta_;
    float height_;
    int jumps_;
};

} // namespace platform
