/*
 * Decides which moves the pieces on a board can make and carries them out. Shapes are described by
 * offsets from a piece's head on a grid five cells wide, so up is -5 and down is +5. canMove looks
 * up a one-cell step in a table, while genMoves lists steps and two-step slides through
 * forEachPieceMove; the two must agree on the first step of each shape. doMove checks only that
 * both cells are in range, so a caller should pass it a move that one of the others has found.
 */
#include "core/board.h"
#include "core/shape.h"

namespace {

// Cells that must be empty for a one-cell slide, by shape and by direction (up, left, right,
// down), as offsets from the head.
struct StepNeed {
    int count;
    int offsets[3];
};

// Shape 2 covers the head and the cell to its right, so a step right needs only offset 2, while a
// step down needs 5 and 6. Row 0 asks for no empty cells at all, so canMove must turn away codes
// that are no shape before it reads the table.
constexpr StepNeed kStepNeeds[8][4] = {
    {{0, {}}, {0, {}}, {0, {}}, {0, {}}},
    {{2, {-5, -4}}, {2, {-1, 4}}, {2, {2, 7}}, {2, {10, 11}}},
    {{2, {-5, -4}}, {1, {-1}}, {1, {2}}, {2, {5, 6}}},
    {{1, {-5}}, {2, {-1, 4}}, {2, {1, 6}}, {1, {10}}},
    {{1, {-5}}, {1, {-1}}, {1, {1}}, {1, {5}}},
    {{2, {-5, 1}}, {2, {-1, 4}}, {2, {1, 7}}, {2, {10, 11}}},
    {{2, {-5, -4}}, {2, {-1, 5}}, {2, {2, 7}}, {2, {5, 11}}},
    {{1, {-5}}, {3, {-1, 4, 9}}, {3, {1, 6, 11}}, {1, {15}}},
};

int directionIndex(int diff) {
    switch (diff) {
    case -5:
        return 0;
    case -1:
        return 1;
    case 1:
        return 2;
    case 5:
        return 3;
    default:
        return -1;
    }
}

// Calls emit(to) for every move of the piece whose head is at pos, in the fixed order. A
// second step is only tested once its first step found an empty playing cell, which keeps
// every read inside the board.
template <class Emit> void forEachPieceMove(const std::uint8_t* cells, int pos, Emit&& emit) {
    const std::uint8_t* c = cells + pos;
    auto add = [&](int d) { emit(pos + d); };
    // A position has two empty cells. A step that fills both leaves none for a second step other
    // than back, so only the steps that fill one cell go on to test another.
    switch (c[0]) {
    case 1:
        if (!c[-5] && !c[-4]) add(-5);
        if (!c[-1] && !c[4]) add(-1);
        if (!c[2] && !c[7]) add(1);
        if (!c[10] && !c[11]) add(5);
        break;
    case 2:
        if (!c[-5] && !c[-4]) add(-5);
        if (!c[-1]) {
            add(-1);
            if (!c[-2]) add(-2);
        }
        if (!c[2]) {
            add(1);
            if (!c[3]) add(2);
        }
        if (!c[5] && !c[6]) add(5);
        break;
    case 3:
        if (!c[-5]) {
            add(-5);
            if (!c[-10]) add(-10);
        }
        if (!c[-1] && !c[4]) add(-1);
        if (!c[1] && !c[6]) add(1);
        if (!c[10]) {
            add(5);
            if (!c[15]) add(10);
        }
        break;
    case 4:
        if (!c[-5]) {
            add(-5);
            if (!c[-10]) add(-10);
            // A diagonal target such as -6 can be reached by way of -5 or of -1. Having both ways
            // open would take three empty cells, so with two the target is emitted once.
            if (!c[-6]) add(-6);
            if (!c[-4]) add(-4);
        }
        if (!c[-1]) {
            add(-1);
            if (!c[-6]) add(-6);
            if (!c[-2]) add(-2);
            if (!c[4]) add(4);
        }
        if (!c[1]) {
            add(1);
            if (!c[-4]) add(-4);
            if (!c[2]) add(2);
            if (!c[6]) add(6);
        }
        if (!c[5]) {
            add(5);
            if (!c[10]) add(10);
            if (!c[4]) add(4);
            if (!c[6]) add(6);
        }
        break;
    case 5:
        if (!c[-5] && !c[1]) add(-5);
        if (!c[-1] && !c[4]) add(-1);
        if (!c[1] && !c[7]) add(1);
        if (!c[10] && !c[11]) add(5);
        break;
    case 6:
        if (!c[-5] && !c[-4]) add(-5);
        if (!c[-1] && !c[5]) add(-1);
        if (!c[2] && !c[7]) add(1);
        if (!c[5] && !c[11]) add(5);
        break;
    case 7:
        if (!c[-5]) {
            add(-5);
            if (!c[-10]) add(-10);
        }
        if (!c[-1] && !c[4] && !c[9]) add(-1);
        if (!c[1] && !c[6] && !c[11]) add(1);
        if (!c[15]) {
            add(5);
            if (!c[20]) add(10);
        }
        break;
    default:
        break;
    }
}

// Moves the piece at from so that its head lands on to, without testing. Clearing before
// writing makes a bar sliding along its own length come out right.
void applyMove(std::uint8_t* cells, int from, int to) {
    std::uint8_t s = cells[from];
    if (!isShape(s)) return;
    if (s == 4) {
        cells[to] = 4;
        cells[from] = 0;
        return;
    }
    const ShapeTail& tail = kShapeTails[s];
    // A lying bar on cells 12 and 13 going to 13 clears both, then writes its head to 13 and its
    // tail to 14. Writing first would let the clearing wipe out the new head.
    cells[from] = 0;
    for (int k = 0; k < tail.count; ++k) cells[from + tail.offsets[k]] = 0;
    cells[to] = s;
    auto t = static_cast<std::uint8_t>(0x10 | s);
    for (int k = 0; k < tail.count; ++k) cells[to + tail.offsets[k]] = t;
}

} // namespace

int dirToDiff(DragDir dir) {
    switch (dir) {
    case DragDir::Up:
        return -5;
    case DragDir::Left:
        return -1;
    case DragDir::Right:
        return 1;
    case DragDir::Down:
        return 5;
    // 0 is no step: directionIndex gives -1 for it, so canMove answers false.
    default:
        return 0;
    }
}

bool Board::canMove(int pos, int diff) const {
    if (pos < kFirstCell || pos > kLastCell) return false;
    int dir = directionIndex(diff);
    std::uint8_t code = cells[pos];
    if (dir < 0 || !isShape(code)) return false;
    const StepNeed& need = kStepNeeds[code][dir];
    for (int k = 0; k < need.count; ++k) {
        if (cells[pos + need.offsets[k]] != kEmpty) return false;
    }
    return true;
}

bool Board::canMove(int pos, DragDir dir) const {
    return canMove(pos, dirToDiff(dir));
}

// Adds to the list without clearing it, which lets the overload below gather the moves of all
// pieces. Empty cells and tail cells add nothing.
void Board::genMoves(MoveList& moves, int pos) const {
    if (pos < kFirstCell || pos > kLastCell) return;
    forEachPieceMove(cells, pos, [&](int to) { moves.emplace_back(pos, to); });
}

void Board::genMoves(MoveList& moves) const {
    moves.clear();
    for (int pos = kFirstCell; pos <= kLastCell; ++pos) genMoves(moves, pos);
}

void Board::doMove(const Move& mv) {
    if (mv.first < kFirstCell || mv.first > kLastCell) return;
    if (mv.second < kFirstCell || mv.second > kLastCell) return;
    applyMove(cells, mv.first, mv.second);
}
