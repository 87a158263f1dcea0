/*
 * Draws a still picture of a board as flat rectangles added straight to the parent node: a ground
 * at z, the pieces above it at z + 1. Each piece is found by its head, and its other cells follow
 * from kShapeTails. Every call adds new rectangles and returns no handle to them.
 */
#include "creator/board_thumbnail.h"

#include "core/shape.h"
#include "platform/nodes/rect_node.h"

using namespace platform;

namespace {

constexpr int kColumns = 4, kRows = 5;
constexpr Color kGround{70, 48, 30, 255};

// The colours of the editor's and the game's blocks, by shape.
Color colourOf(std::uint8_t shape) {
    // The default takes 4, 5 and 6, since the caller passes only 1 to 7.
    switch (shape) {
    case 1:
        return {236, 128, 160, 255};
    case 2:
    case 7:
        return {86, 140, 222, 255};
    case 3:
        return {236, 196, 60, 255};
    default:
        return {104, 180, 88, 255};
    }
}

} // namespace

void addBoardThumbnail(Node& parent, const Board& board, Vec2 centre, float unit, int z) {
    const float width = unit * kColumns, height = unit * kRows;
    const float left = centre.x - width / 2, top = centre.y + height / 2;
    const float gap = unit > 8 ? 1.5f : 1.0f;
    parent.addChild(RectNode::create(kGround, width + 2 * gap, height + 2 * gap), z)
        ->setPosition(left - gap, top - height - gap);
    // The lower left corner of cell i's square, gaps left round it.
    auto cornerOf = [&](int i) {
        // The grid is 5 wide with column 0 as border, so cell 13 is column 2, row 1. Rows count
        // down while y grows upward.
        const auto column = static_cast<float>(i % 5 - 1), row = static_cast<float>(i / 5 - 1);
        return Vec2{left + column * unit + gap / 2, top - (row + 1) * unit + gap / 2};
    };
    for (int head = kFirstCell; head <= kLastCell; ++head) {
        const std::uint8_t shape = board.cells[head];
        // The range also runs over border cells between rows.
        if (!isPlayingCell(head) || !isShape(shape)) continue;
        const Color colour = colourOf(shape);
        const ShapeTail& tail = kShapeTails[shape];
        // Four is enough: the longest tail, shape 1's, has three cells.
        int cells[4] = {head, 0, 0, 0};
        for (int k = 0; k < tail.count; ++k) cells[k + 1] = head + tail.offsets[k];
        const int count = tail.count + 1;
        for (int a = 0; a < count; ++a) {
            const float side = unit - gap;
            parent.addChild(RectNode::create(colour, side, side), z + 1)
                ->setPosition(cornerOf(cells[a]));
            // One piece reads as one block: its cells joined over the gaps between them.
            for (int b = 0; b < count; ++b) {
                // With unit 10 and gap 1.5, squares span 0.75 to 9.25 and 10.75 to 19.25; this one
                // reaches 10.75.
                if (cells[b] == cells[a] + 1)
                    parent.addChild(RectNode::create(colour, unit, side), z + 1)
                        ->setPosition(cornerOf(cells[a]));
                // The cell 5 further on lies below, so the joining rectangle starts there and
                // reaches up.
                if (cells[b] == cells[a] + 5)
                    parent.addChild(RectNode::create(colour, side, unit), z + 1)
                        ->setPosition(cornerOf(cells[b]));
            }
        }
    }
}
