#pragma once

#include "platform/nodes/sprite.h"

#include <cstdint>
#include <memory>

// One piece on the board: a node with no image of its own, so its position is the piece's
// centre and its children sit around it. Its children are the block picture, the bevel and,
// added by the screen, the girl's picture or a silhouette.
class Piece : public platform::Sprite {
public:
    // A block of width x height design units for `shape` (1 to 7), its colour drawn from
    // g_mt for the shapes that have a choice.
    static std::unique_ptr<Piece> create(float width, float height, std::uint8_t shape);

    std::uint8_t shape() const { return shape_; }
    const char* kind() const override { return "piece"; }

private:
    std::uint8_t shape_ = 0;
};
