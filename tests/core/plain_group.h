#pragma once

#include "core/board.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The group of a position found the plain way, to check the real search against: a board per
// position, every move done and undone on it, a std::map by position hash, and distances
// spread from the solved positions one depth at a time.
struct PlainGroup {
    int nDigits = 0;
    std::map<std::uint64_t, int> distance; // position hash -> moves to the nearest solved one
    int hardest = -1;                      // the largest distance; -1 when none is solved

    Board board(std::uint64_t hash) const {
        Board b;
        b.setFromHash(nDigits, hash);
        return b;
    }
};

inline PlainGroup plainGroup(const Board& start) {
    PlainGroup g;
    g.nDigits = start.nPiece();
    std::vector<std::uint64_t> all{start.hash()};
    std::map<std::uint64_t, bool> seen{{start.hash(), true}};
    MoveList moves;
    for (std::size_t i = 0; i < all.size(); ++i) {
        Board b = g.board(all[i]);
        b.genMoves(moves);
        for (const Move& mv : moves) {
            Board next = b;
            next.doMove(mv);
            if (seen.emplace(next.hash(), true).second) all.push_back(next.hash());
        }
    }
    std::vector<std::uint64_t> layer;
    for (std::uint64_t h : all) {
        if (g.board(h).isSolved()) {
            g.distance[h] = 0;
            layer.push_back(h);
        }
    }
    for (int d = 0; !layer.empty(); ++d) {
        g.hardest = d;
        std::vector<std::uint64_t> next;
        for (std::uint64_t h : layer) {
            Board b = g.board(h);
            b.genMoves(moves);
            for (const Move& mv : moves) {
                Board n = b;
                n.doMove(mv);
                if (g.distance.emplace(n.hash(), d + 1).second) next.push_back(n.hash());
            }
        }
        layer.swap(next);
    }
    for (std::uint64_t h : all) g.distance.emplace(h, -1);
    return g;
}

// A board from the 20 playing cells in two-digit hexadecimal, rows from the top.
inline Board boardFromHex(const std::string& text) {
    Board b;
    b.setFromHash(0, 0);
    const char* p = text.c_str();
    for (int k = 0; k < 20; ++k) {
        unsigned code = 0;
        int used = 0;
        std::sscanf(p, " %2x%n", &code, &used);
        p += used;
        b.cells[kFirstCell + 5 * (k / 4) + k % 4] = static_cast<std::uint8_t>(code);
    }
    return b;
}

// The 20 playing cells as the solver tool writes them.
inline std::string hexOf(const Board& b) {
    std::string out;
    char cell[4];
    for (int k = 0; k < 20; ++k) {
        std::snprintf(cell, sizeof cell, "%02x", b.cells[kFirstCell + 5 * (k / 4) + k % 4]);
        if (k) out += ' ';
        out += cell;
    }
    return out;
}
