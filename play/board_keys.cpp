/*
 * Turns arrow, pick-up and put-down keys into cursor moves and one-cell slides on the LevelPlay
 * board. Each entry point first runs followBoard, which compares the board with the copy kept from
 * last time and lets go of a held piece if something else changed it. After that, arrow either
 * slides the held piece through recordSlide or scores the other pieces to find the next cursor,
 * while select and cancel end a hold through putDown.
 */
#include "play/board_keys.h"

#include "core/shape.h"

#include <cmath>
#include <limits>

namespace {

bool isHead(const Board& b, int ix) {
    return isPlayingCell(ix) && isShape(b.cells[ix]);
}

// The centre of the piece at `head`, in cells: x to the right, y downwards.
void centreOf(const Board& b, int head, float& x, float& y) {
    const ShapeTail& tail = kShapeTails[b.cells[head]];
    int w = 1, h = 1;
    // Offsets count cells in the five-wide grid, so tails at 1, 5 and 6 give w 2 and h 2, and the
    // centre lies one cell right of and one below the head's top left corner.
    for (int i = 0; i < tail.count; ++i) {
        w = std::max(w, tail.offsets[i] % 5 + 1);
        h = std::max(h, tail.offsets[i] / 5 + 1);
    }
    const int rel = head - kFirstCell;
    x = static_cast<float>(rel % 5) + static_cast<float>(w) / 2;
    y = static_cast<float>(rel / 5) + static_cast<float>(h) / 2;
}

int girlOrFirstPiece(const Board& b) {
    int first = 0;
    for (int ix = kFirstCell; ix <= kLastCell; ++ix) {
        if (!isHead(b, ix)) continue;
        if (b.cells[ix] == kGirl) return ix;
        if (first == 0) first = ix;
    }
    return first;
}

} // namespace

void BoardKeys::followBoard() {
    const Board& b = play_.board();
    if (seenValid_ && b == seen_ && isHead(b, cursor_)) return;
    holding_ = false;
    // A cursor that still stands on a head stays there even though the board changed.
    if (!isHead(b, cursor_)) cursor_ = girlOrFirstPiece(b);
    seen_ = b;
    seenValid_ = true;
}

int BoardKeys::cursor() {
    followBoard();
    return cursor_;
}

bool BoardKeys::setCursor(int head) {
    followBoard();
    if (holding_ || !isHead(play_.board(), head)) return false;
    cursor_ = head;
    return true;
}

BoardKeys::Result BoardKeys::arrow(DragDir dir) {
    followBoard();
    if (blocked()) {
        holding_ = false;
        return Result::Nothing;
    }
    const Board& b = play_.board();
    if (holding_) {
        const int diff = dirToDiff(dir);
        if (diff == 0 || !b.canMove(cursor_, diff)) return Result::Nothing;
        lastSlide_ = {cursor_, cursor_ + diff};
        play_.recordSlide(cursor_, cursor_ + diff);
        cursor_ += diff;
        // Without this copy the next followBoard would take the slide for an outside change and
        // end the hold.
        seen_ = play_.board();
        return Result::Slid;
    }
    float cx = 0, cy = 0;
    centreOf(b, cursor_, cx, cy);
    int best = 0;
    float bestScore = std::numeric_limits<float>::max();
    for (int ix = kFirstCell; ix <= kLastCell; ++ix) {
        if (ix == cursor_ || !isHead(b, ix)) continue;
        float x = 0, y = 0;
        centreOf(b, ix, x, y);
        const float dx = x - cx, dy = y - cy;
        float along = 0, across = 0;
        switch (dir) {
        case DragDir::Up:
            along = -dy, across = dx;
            break;
        case DragDir::Down:
            along = dy, across = dx;
            break;
        case DragDir::Left:
            along = -dx, across = dy;
            break;
        case DragDir::Right:
            along = dx, across = dy;
            break;
        default:
            return Result::Nothing;
        }
        if (along <= 0) continue;
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2 * std::fabs(across);
        // A piece 1 ahead and 1 aside scores 3 and loses to one 2 straight ahead, which scores 2.
        // On a tie the lower index wins.
        if (score < bestScore) bestScore = score, best = ix;
    }
    if (best == 0) return Result::Nothing;
    cursor_ = best;
    return Result::CursorMoved;
}

BoardKeys::Result BoardKeys::select() {
    followBoard();
    if (blocked()) {
        holding_ = false;
        return Result::Nothing;
    }
    if (holding_) return putDown();
    if (!isHead(play_.board(), cursor_)) return Result::Nothing;
    holding_ = true;
    return Result::PickedUp;
}

BoardKeys::Result BoardKeys::cancel() {
    followBoard();
    if (!holding_) return Result::Nothing;
    if (blocked()) {
        holding_ = false;
        return Result::Nothing;
    }
    return putDown();
}

BoardKeys::Result BoardKeys::putDown() {
    // The sound and the solved test run even when the piece was never slid.
    holding_ = false;
    play_.playSoundEffect();
    play_.checkSolved();
    seen_ = play_.board();
    return Result::PutDown;
}
