#pragma once

#include "core/shape.h"

#include <cstdint>

// The move rules again, as bit masks over the cell indexes (bit i is index i), for the
// solver's inner loop: a move is listed when every cell of its mask is empty, which needs no
// branch per cell. Moves are grouped by their first step (up, left, right, down), so that
// only the groups stepping into an empty cell need a look; within a piece, groups and their
// moves keep the order of Board::genMoves. The whole table is built by the compiler.

// One move in four bytes: the cells that must be empty, and in the low six bits (the border
// indexes 0 to 5, which are never needed) the head index after the move.
using PieceMove = std::uint32_t;

constexpr std::uint32_t needOf(PieceMove m) {
    return m & ~63u;
}
constexpr int toOf(PieceMove m) {
    return static_cast<int>(m & 63u);
}

// A cell that is never empty: the need of unused entries, so that a fixed four-entry loop over
// every group lists nothing extra.
inline constexpr std::uint32_t kNever = 1u << 31;

// The one-step move of a group, then the moves continuing from it.
struct MoveGroup {
    PieceMove moves[4];
};

namespace move_table_detail {

// The paths of one piece in listing order: one unit step, or two when the second is given.
struct Path {
    int first;
    int second;
};

struct ShapePaths {
    int count;
    Path paths[16];
};

inline constexpr ShapePaths kPaths[8] = {
    {0, {}},
    {4, {{-5, 0}, {-1, 0}, {1, 0}, {5, 0}}},
    {6, {{-5, 0}, {-1, 0}, {-1, -1}, {1, 0}, {1, 1}, {5, 0}}},
    {6, {{-5, 0}, {-5, -5}, {-1, 0}, {1, 0}, {5, 0}, {5, 5}}},
    {16,
     {{-5, 0},
      {-5, -5},
      {-5, -1},
      {-5, 1},
      {-1, 0},
      {-1, -5},
      {-1, -1},
      {-1, 5},
      {1, 0},
      {1, -5},
      {1, 1},
      {1, 5},
      {5, 0},
      {5, 5},
      {5, -1},
      {5, 1}}},
    {4, {{-5, 0}, {-1, 0}, {1, 0}, {5, 0}}},
    {4, {{-5, 0}, {-1, 0}, {1, 0}, {5, 0}}},
    {6, {{-5, 0}, {-5, -5}, {-1, 0}, {1, 0}, {5, 0}, {5, 5}}},
};

constexpr bool isPlaying(int i) {
    return i >= 6 && i <= 29 && i % 5 != 0;
}

constexpr std::uint32_t cellsOf(int shape, int pos) {
    if (!isPlaying(pos)) return 0;
    std::uint32_t mask = 1u << pos;
    const ShapeTail& tail = kShapeTails[shape];
    for (int k = 0; k < tail.count; ++k) {
        int t = pos + tail.offsets[k];
        if (!isPlaying(t)) return 0;
        mask |= 1u << t;
    }
    return mask;
}

constexpr int directionIndex(int step) {
    return step == -5 ? 0 : step == -1 ? 1 : step == 1 ? 2 : 3;
}

struct Tables {
    MoveGroup groups[8][35][4] = {};
    std::uint32_t footprints[8][35] = {};

    constexpr Tables() {
        for (auto& shape : groups)
            for (auto& pos : shape)
                for (MoveGroup& g : pos)
                    for (PieceMove& m : g.moves) m = kNever;
        for (int s = 1; s <= 7; ++s) {
            for (int pos = 0; pos < 35; ++pos) {
                footprints[s][pos] = cellsOf(s, pos);
                if (!footprints[s][pos]) continue;
                for (int k = 0; k < kPaths[s].count; ++k) add(s, pos, kPaths[s].paths[k]);
            }
        }
    }

    // Each step needs the cells the piece enters; a step off the board drops the path.
    constexpr void add(int s, int pos, Path path) {
        std::uint32_t need = 0;
        int at = pos;
        const int steps[2] = {path.first, path.second};
        for (int step : steps) {
            if (step == 0) break;
            std::uint32_t next = cellsOf(s, at + step);
            if (!next) return;
            need |= next & ~cellsOf(s, at);
            at += step;
        }
        MoveGroup& group = groups[s][pos][directionIndex(path.first)];
        int k = 0;
        while (group.moves[k] != kNever) ++k;
        group.moves[k] = need | static_cast<std::uint32_t>(at);
    }
};

inline constexpr Tables kTables{};

} // namespace move_table_detail

// The moves whose first step goes in direction dir (0 up, 1 left, 2 right, 3 down) that the
// piece of this shape with its head at pos (0 to 34) could make on an otherwise empty board,
// in listing order; none when the piece does not fit there.
constexpr const MoveGroup& moveGroup(std::uint8_t shape, int pos, int dir) {
    return move_table_detail::kTables.groups[shape & 7][pos][dir];
}

// The cells a piece of this shape covers with its head at pos; 0 when it does not fit.
constexpr std::uint32_t footprint(std::uint8_t shape, int pos) {
    return move_table_detail::kTables.footprints[shape & 7][pos];
}

// The same groups laid out for boards with exactly two empty cells, where a group lists at
// most two moves, indexed by 4 x head + direction and then shape so that the index is a shift
// away from a (head, direction) mark. Moves are packed as 64 x head + target. A square's
// second move depends on where the other empty cell is, so its entry only says "possible".
struct PairGroup {
    std::uint32_t need[2];
    std::uint16_t move[2];
    std::uint32_t padding; // sixteen bytes, so the index is a shift
};

namespace move_table_detail {

struct PairTables {
    PairGroup groups[128][8] = {};

    constexpr PairTables() {
        for (int pos = 0; pos < 32; ++pos) {
            for (int dir = 0; dir < 4; ++dir) {
                for (int s = 0; s < 8; ++s) {
                    PairGroup& g = groups[4 * pos + dir][s];
                    const MoveGroup& from = kTables.groups[s][pos][dir];
                    for (int k = 0; k < 2; ++k) {
                        g.need[k] = needOf(from.moves[k]);
                        g.move[k] = static_cast<std::uint16_t>(64 * pos + toOf(from.moves[k]));
                    }
                    // A square's second move: its first step, then the other empty cell.
                    if (s == 4) g.need[1] = g.need[0];
                }
            }
        }
    }
};

inline constexpr PairTables kPairTables{};

} // namespace move_table_detail

constexpr const PairGroup& pairGroup(int mark, std::uint8_t shape) {
    return move_table_detail::kPairTables.groups[mark][shape & 7];
}
