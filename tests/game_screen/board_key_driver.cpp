/*
 * Turns a board move into the key presses that play it. A breadth-first search over cursor cells
 * yields the arrows to the piece, and unitSteps yields the slides that go between two presses of
 * Enter. Both path helpers append to one list, so the order they are called in is the order the
 * keys are pressed.
 */
#include "tests/game_screen/board_key_driver.h"

#include "tests/game_screen/unit_steps.h"

#include <algorithm>
#include <deque>
#include <map>

using platform::Key;

namespace {

constexpr DragDir kDirs[] = {DragDir::Up, DragDir::Left, DragDir::Right, DragDir::Down};

// Arrows from the cursor to `target`, found by trying each arrow on copies of the keys.
bool cursorPath(const BoardKeys& keys, int target, std::vector<Key>& out) {
    BoardKeys start = keys;
    // The start's predecessor of -1 ends the walk back; a target equal to the start gives no
    // arrows and still succeeds.
    std::map<int, std::pair<int, DragDir>> cameFrom{{start.cursor(), {-1, DragDir::None}}};
    std::deque<int> queue{start.cursor()};
    while (!queue.empty() && !cameFrom.count(target)) {
        const int at = queue.front();
        queue.pop_front();
        for (DragDir d : kDirs) {
            // A fresh copy per arrow keeps one trial from shifting the next, and leaves the
            // caller's cursor alone.
            BoardKeys probe = keys;
            probe.setCursor(at);
            if (probe.arrow(d) != BoardKeys::Result::CursorMoved) continue;
            const int next = probe.cursor();
            if (cameFrom.count(next)) continue;
            cameFrom[next] = {at, d};
            queue.push_back(next);
        }
    }
    if (!cameFrom.count(target)) return false;
    std::vector<Key> path;
    for (int at = target; cameFrom[at].first != -1; at = cameFrom[at].first)
        path.push_back(arrowKey(cameFrom[at].second));
    // The walk ran from target to start, hence the reversal.
    out.insert(out.end(), path.rbegin(), path.rend());
    return true;
}

// The one-cell slides that take the piece at move.first to move.second.
bool slidePath(const Board& board, const Move& move, std::vector<Key>& out) {
    const auto steps = unitSteps(board, move);
    if (!steps) return false;
    for (DragDir d : *steps) out.push_back(arrowKey(d));
    return true;
}

} // namespace

Key arrowKey(DragDir dir) {
    switch (dir) {
    case DragDir::Up:
        return Key::Up;
    case DragDir::Down:
        return Key::Down;
    case DragDir::Left:
        return Key::Left;
    default:
        return Key::Right;
    }
}

std::vector<Key> keysForMove(const BoardKeys& keys, const Board& board, const Move& move) {
    std::vector<Key> out;
    // A failure drops any keys gathered so far, so no partial sequence is returned.
    if (!cursorPath(keys, move.first, out)) return {};
    out.push_back(Key::Enter);
    if (!slidePath(board, move, out)) return {};
    out.push_back(Key::Enter);
    return out;
}
