/*
 * Draws one frame node over the piece the keyboard cursor stands on. The build call adds it
 * hidden; setShown only stores a flag, and nothing changes on screen until the next place call.
 */
#include "game/board_cursor.h"

#include "play/board_geometry.h"
#include "ui/grid_keys.h"

using namespace platform;

namespace {

constexpr float kThickness = 9;
constexpr Color kCursorColour{255, 190, 0, 255};
// A picked-up piece: the arrows now slide it.
constexpr Color kHeldColour{60, 200, 255, 255};
constexpr int kCursorZ = 2;

} // namespace

void BoardCursor::build(Layer& screen) {
    marker_ = screen.addChild(FrameNode::create(kCursorColour, 0, 0, kThickness), kCursorZ);
    marker_->setVisible(false);
}

void BoardCursor::place(const Piece* piece, bool holding, bool blocked) {
    if (!marker_) return;
    if (!shown_ || blocked || focusRingShown() || !piece) {
        marker_->setVisible(false);
        return;
    }
    // Size and position are copied, not attached, so place must run again each frame while the
    // piece slides.
    const boardgeo::CellSize cells = boardgeo::shapeCells(piece->shape());
    marker_->setContentSize({boardgeo::kCell * static_cast<float>(cells.w),
                             boardgeo::kCell * static_cast<float>(cells.h)});
    marker_->setPosition(piece->position());
    marker_->setBand(holding ? kHeldColour : kCursorColour);
    marker_->setVisible(true);
}
