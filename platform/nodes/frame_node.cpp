/*
 * Draws two nested rectangular outlines inside the content box, a dark one and then a coloured
 * one, both faded by the opacity the node inherits.
 */
#include "platform/nodes/frame_node.h"

namespace platform {
namespace {

constexpr Color kRim{20, 20, 20, 230};

Color faded(Color c, std::uint8_t opacity) {
    // Integer scaling: alpha 230 at opacity 128 gives 29440 / 255 = 115.
    return {c.r, c.g, c.b, static_cast<std::uint8_t>(c.a * opacity / 255)};
}

void outline(Canvas& canvas, const Affine& world, Vec2 lo, Vec2 hi, float t, Color colour) {
    canvas.rect(world, lo, {hi.x, lo.y + t}, colour);
    canvas.rect(world, {lo.x, hi.y - t}, hi, colour);
    // The side strips stop short of the top and bottom ones, so no corner is blended twice when
    // the colour is translucent.
    canvas.rect(world, {lo.x, lo.y + t}, {lo.x + t, hi.y - t}, colour);
    canvas.rect(world, {hi.x - t, lo.y + t}, {hi.x, hi.y - t}, colour);
}

} // namespace

FrameNode::FrameNode(Color band, Size size, float thickness) : band_(band), thickness_(thickness) {
    setContentSize(size);
}

void FrameNode::draw(Canvas& canvas, const Affine& world) {
    const Size s = contentSize();
    const float rim = thickness_ / 3;
    const std::uint8_t opacity = drawColor().a;
    outline(canvas, world, {0, 0}, {s.width, s.height}, rim, faded(kRim, opacity));
    // With thickness 6 the rim takes 2 and the band the remaining 4.
    outline(canvas, world, {rim, rim}, {s.width - rim, s.height - rim}, thickness_ - rim,
            faded(band_, opacity));
}

} // namespace platform
