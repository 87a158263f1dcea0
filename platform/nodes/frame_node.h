#pragma once

#include "platform/nodes/node.h"

#include <memory>

namespace platform {

// The outline of a rectangle, drawn inside its content size: a dark rim around a bright
// band, readable on light and dark ground alike. Placed by its centre.
class FrameNode : public Node {
public:
    FrameNode(Color band, Size size, float thickness);
    static std::unique_ptr<FrameNode> create(Color band, float width, float height,
                                             float thickness) {
        return std::make_unique<FrameNode>(band, Size{width, height}, thickness);
    }
    void setBand(Color band) { band_ = band; }
    Color band() const { return band_; }

    void draw(Canvas& canvas, const Affine& world) override;
    const char* kind() const override { return "frame"; }

private:
    Color band_;
    float thickness_;
};

} // namespace platform
