/*
 * Both nodes hand local-space shapes and their world transform to the canvas, fading each fill by
 * the node's draw opacity on the way.
 */
#include "platform/nodes/rect_node.h"

namespace platform {
namespace {

// Scales only the alpha, rounding down: alpha 200 at opacity 128 gives 100.
Color faded(Color c, std::uint8_t opacity) {
    return {c.r, c.g, c.b, static_cast<std::uint8_t>(c.a * opacity / 255)};
}

} // namespace

RectNode::RectNode(Color fill, Size size) : fill_(fill) {
    setAnchor({0, 0});
    setContentSize(size);
}

void RectNode::draw(Canvas& canvas, const Affine& world) {
    Size s = contentSize();
    canvas.rect(world, {0, 0}, {s.width, s.height}, faded(fill_, drawColor().a));
}

void PolygonNode::addPolygon(std::vector<Vec2> points, Color fill) {
    polygons_.push_back({std::move(points), fill});
}

void PolygonNode::draw(Canvas& canvas, const Affine& world) {
    std::uint8_t opacity = drawColor().a;
    for (const Polygon& p : polygons_) canvas.polygon(world, p.points, faded(p.fill, opacity));
}

} // namespace platform
