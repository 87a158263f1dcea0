#include "core/board.h"
#include "core/move_rules.h"
#include "core/shape.h"

namespace {

// Cells that must be empty for a one-cell slide, by shape and by direction (up, left, right,
// down), as offsets from the head.
struct StepNeed {
    int count;
    int offsets[3];
};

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
