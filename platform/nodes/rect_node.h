#pragma once

#include "platform/nodes/node.h"

#include <memory>

namespace platform {

// A filled rectangle, placed by its lower-left corner.
class RectNode : public Node {
public:
    RectNode(Color fill, Size size);
    static std::unique_ptr<RectNode> create(Color fill, float width, float height) {
        return std::make_unique<RectNode>(fill, Size{width, height});
    }
    void setFill(Color fill) { fill_ = fill; }
    Color fill() const { return fill_; }

    void draw(Canvas& canvas, const Affine& world) override;
    const char* kind() const override { return "rect"; }

private:
    Color fill_;
};

// Filled polygons without outline, one colour each, in the node's local space.
class PolygonNode : public Node {
public:
    static std::unique_ptr<PolygonNode> create() { return std::make_unique<PolygonNode>(); }
    // Convex polygons; fewer than three points draw nothing.
    void addPolygon(std::vector<Vec2> points, Color fill);
    void clear() { polygons_.clear(); }
    std::size_t polygonCount() const { return polygons_.size(); }

    void draw(Canvas& canvas, const Affine& world) override;
    const char* kind() const override { return "polygons"; }

private:
    struct Polygon {
        std::vector<Vec2> points;
        Color fill;
    };
    std::vector<Polygon> polygons_;
};

} // namespace platform
