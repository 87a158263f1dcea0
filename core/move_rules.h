#pragma once

#include "core/shape.h"

#include <cstdint>

// The move rules on a bare cell array, inline so that the solver's inner loop and the Board
// members share one statement of the order in which moves are listed.

// Calls emit(to) for every move of the piece whose head is at pos, in the fixed order. A
// second step is only tested once its first step found an empty playing cell, which keeps
// every read inside the board.
template <class Emit>
inline void forEachPieceMove(const std::uint8_t* cells, int pos, Emit&& emit) {
    const std::uint8_t* c = cells + pos;
    auto add = [&](int d) { emit(pos + d); };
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
inline void applyMove(std::uint8_t* cells, int from, int to) {
    std::uint8_t s = cells[from];
    if (!isShape(s)) return;
    if (s == 4) {
        cells[to] = 4;
        cells[from] = 0;
        return;
    }
    const ShapeTail& tail = kShapeTails[s];
    cells[from] = 0;
    for (int k = 0; k < tail.count; ++k) cells[from + tail.offsets[k]] = 0;
    cells[to] = s;
    auto t = static_cast<std::uint8_t>(0x10 | s);
    for (int k = 0; k < tail.count; ++k) cells[to + tail.offsets[k]] = t;
}
