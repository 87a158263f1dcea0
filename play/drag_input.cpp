/*
 * Turns one finger's touches into one-cell slides of a piece. touchBegan finds the head under the
 * finger and has its picture picked up, touchMoved fixes a direction, clamps the offset to it and
 * records a slide at each full cell, and touchEnded snaps the rest to the nearer cell. The picture
 * is placed at pieceStartPos_ plus the finger's offset from touchStartPos_, so both start points
 * move together when a step finishes. Without a held piece, or for another touch id, moves and
 * releases do nothing.
 */
#include "play/drag_input.h"

#include "platform/base/log.h"
#include "play/board_geometry.h"

#include <cmath>

using platform::Vec2;

namespace {

int truncated(double v) {
    return static_cast<int>(std::trunc(v));
}

} // namespace

int DragInput::locToPieceIX(Vec2 p) const {
    // Truncation towards zero lets a point up to a cell left of or below the board count as
    // its first column or bottom row.
    const int column = (truncated(p.x) - 50) / 175;
    if (column < 0 || column > 3) return 0;
    const int rowFromBottom = truncated((truncated(p.y) - (303.0 + 1.0 / 3.0) - 25.0) / 175.0);
    if (rowFromBottom < 0 || rowFromBottom > 4) return 0;
    // Rows count from the bottom here but from the top in the grid: rowFromBottom 4, column 0
    // gives 6, the top left cell, and rowFromBottom 0, column 3 gives 29, the bottom right.
    const int i = 5 * (5 - rowFromBottom) + column + 1;
    const std::uint8_t* cells = play_.board().cells;
    // A head cell holds its shape number and is returned by the default case, as an empty cell is.
    // Values such as 0x13 mark the other cells a piece covers, so the head is looked for to the
    // left and above.
    switch (cells[i]) {
    case 0x11:
        if (cells[i - 1] == 1) return i - 1;
        if (cells[i - 5] == 1) return i - 5;
        return i - 6;
    case 0x12:
        return i - 1;
    case 0x13:
        return i - 5;
    case 0x15:
        return cells[i - 5] == 5 ? i - 5 : i - 6;
    case 0x16:
        if (cells[i - 1] == 6) return i - 1;
        if (cells[i - 6] == 6) return i - 6;
        return i;
    case 0x17:
        return cells[i - 5] == 7 ? i - 5 : i - 10;
    default:
        return i;
    }
}

DragDir DragInput::dragDir(Vec2 v) {
    if (v.x == 0 && v.y == 0) return DragDir::None;
    // Equal offsets count as horizontal: (30, -30) gives Right.
    if (std::fabs(v.x) >= std::fabs(v.y)) return v.x > 0 ? DragDir::Right : DragDir::Left;
    return v.y > 0 ? DragDir::Up : DragDir::Down;
}

bool DragInput::adjust(Vec2& v, int& target) const {
    target = dragIX_;
    switch (curDragDir_) {
    case DragDir::Up:
        if (v.y <= 0) break;
        // A jump past the cell is cut to one: v.y 200 becomes 175 with the target 5 lower, and
        // touchMoved then measures from the finger's new point, so the spare 25 is not carried
        // over.
        if (v.y >= kCell) {
            v = {0, kCell};
            target = dragIX_ - 5;
            return true;
        }
        v = {0, v.y};
        return false;
    case DragDir::Down:
        if (v.y >= 0) break;
        if (v.y <= -kCell) {
            v = {0, -kCell};
            target = dragIX_ + 5;
            return true;
        }
        v = {0, v.y};
        return false;
    case DragDir::Left:
        if (v.x >= 0) break;
        if (v.x <= -kCell) {
            v = {-kCell, 0};
            target = dragIX_ - 1;
            return true;
        }
        v = {v.x, 0};
        return false;
    case DragDir::Right:
        if (v.x <= 0) break;
        if (v.x >= kCell) {
            v = {kCell, 0};
            target = dragIX_ + 1;
            return true;
        }
        v = {v.x, 0};
        return false;
    case DragDir::None:
        v = {0, 0};
        return false;
    }
    // Back past the start of the step: the piece rests on its cell and a direction is chosen
    // afresh.
    v = {0, 0};
    return true;
}

void DragInput::adjustEnded(Vec2& v, int& target) const {
    target = dragIX_;
    Vec2 snapped{0, 0};
    switch (curDragDir_) {
    case DragDir::Up:
        // At 87.5 the piece goes on to the next cell; at 87 target stays the old head and v ends
        // as zero.
        if (v.y >= kHalfCell) target = dragIX_ - 5, snapped = {0, kCell};
        break;
    case DragDir::Down:
        if (v.y <= -kHalfCell) target = dragIX_ + 5, snapped = {0, -kCell};
        break;
    case DragDir::Left:
        if (v.x <= -kHalfCell) target = dragIX_ - 1, snapped = {-kCell, 0};
        break;
    case DragDir::Right:
        if (v.x >= kHalfCell) target = dragIX_ + 1, snapped = {kCell, 0};
        break;
    case DragDir::None:
        break;
    }
    v = snapped;
}

void DragInput::touchBegan(int touchId, Vec2 p) {
    if (holding_) return;
    const int ix = locToPieceIX(p);
    dragIX_ = ix;
    platform::debugLog("touchIX = %d", ix);
    const std::optional<Vec2> at = pieces_.pickUp(ix);
    if (!at) {
        platform::debugLog("dragingPiece == nullptr");
        return;
    }
    holding_ = true;
    touchId_ = touchId;
    pieceStartPos_ = *at;
    touchStartPos_ = p;
    lastPos_ = p;
    curDragDir_ = DragDir::None;
}

void DragInput::touchMoved(int touchId, Vec2 p) {
    if (!holding_ || touchId != touchId_) return;
    lastPos_ = p;
    dropStaleStep();
    if (curDragDir_ == DragDir::None) {
        curDragDir_ = dragDir(p - touchStartPos_);
        // A refused direction leaves touchStartPos_ alone, so the next event measures the whole
        // offset again and may choose another way.
        if (!play_.board().canMove(dragIX_, curDragDir_)) {
            curDragDir_ = DragDir::None;
            return;
        }
    }
    Vec2 v = p - touchStartPos_;
    int target = dragIX_;
    const bool finished = adjust(v, target);
    pieces_.follow(pieceStartPos_ + v);
    if (!finished) return;
    curDragDir_ = DragDir::None;
    touchStartPos_ = p;
    pieceStartPos_ = pieceStartPos_ + v;
    if (target != dragIX_) {
        play_.recordSlide(dragIX_, target);
        dragIX_ = target;
    }
}

void DragInput::touchEnded(int touchId, Vec2 p) {
    if (!holding_ || touchId != touchId_) return;
    if (play_.mbShown()) {
        // A box opened over the held piece: it goes back onto its cell and nothing counts.
        holding_ = false;
        pieces_.drop(dragIX_, centreOf(dragIX_));
        return;
    }
    dropStaleStep();
    int c = dragIX_;
    bool movable = true;
    // A finger lifted with no move seen first still gets a direction: 100 to the right, if the
    // piece can go there, carries it one cell.
    if (curDragDir_ == DragDir::None) {
        curDragDir_ = dragDir(p - touchStartPos_);
        if (!play_.board().canMove(dragIX_, curDragDir_)) {
            curDragDir_ = DragDir::None;
            movable = false;
        }
    }
    if (movable) {
        Vec2 v = p - touchStartPos_;
        adjustEnded(v, c);
    }
    play_.playSoundEffect();
    holding_ = false;
    // The shape still stands at dragIX on the board: the step is recorded after the drop.
    pieces_.drop(c, pieceCentre(c, play_.board().cells[dragIX_]));
    if (c != dragIX_) {
        switch (play_.recordSlide(dragIX_, c)) {
        case SlideKind::ReturnedToPrev:
            platform::debugLog("returned to the prev pos.\n");
            break;
        case SlideKind::SamePiece:
            platform::debugLog("same piece.\n");
            break;
        case SlideKind::DifferentPiece:
            platform::debugLog("different piece.\n");
            break;
        }
    }
    // touchMoved records slides without calling this test, so it runs even when the release itself
    // moves nothing.
    play_.checkSolved();
}

void DragInput::touchCancelled(int touchId) {
    touchEnded(touchId, lastPos_);
}

void DragInput::dropStaleStep() {
    if (curDragDir_ == DragDir::None || play_.board().canMove(dragIX_, curDragDir_)) return;
    // A hint made with another finger filled the cell this step was heading for: the piece
    // rests on its cell again, and the finger chooses a direction afresh.
    curDragDir_ = DragDir::None;
    pieces_.follow(pieceStartPos_);
}

// Fits only a head the board already holds; for a step not yet recorded, touchEnded reads the
// shape at dragIX_.
Vec2 DragInput::centreOf(int head) const {
    return pieceCentre(head, play_.board().cells[head]);
}

// No drop is asked for here; later events of the same touch are ignored because holding_ is false.
void DragInput::forget() {
    holding_ = false;
}
