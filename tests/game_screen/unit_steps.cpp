/*
 * Finds the fewest one-cell slides that play a move, searching breadth first and keeping for each
 * reached cell the board as it stands there.
 */
#include "tests/game_screen/unit_steps.h"

#include <deque>
#include <map>

std::optional<std::vector<DragDir>> unitSteps(const Board& board, const Move& move) {
    std::map<int, std::pair<int, DragDir>> cameFrom{{move.first, {-1, DragDir::None}}};
    std::map<int, Board> boards{{move.first, board}};
    std::deque<int> queue{move.first};
    while (!queue.empty() && !cameFrom.count(move.second)) {
        const int at = queue.front();
        queue.pop_front();
        for (DragDir d : {DragDir::Up, DragDir::Left, DragDir::Right, DragDir::Down}) {
            const Board& b = boards[at];
            if (!b.canMove(at, d)) continue;
            const int next = at + dirToDiff(d);
            if (cameFrom.count(next)) continue;
            Board nb = b;
            nb.doMove({at, next});
            cameFrom[next] = {at, d};
            boards[next] = nb;
            queue.push_back(next);
        }
    }
    if (!cameFrom.count(move.second)) return std::nullopt;
    std::vector<DragDir> steps;
    // Walks back from the target, so steps go in at the front; a move to its own cell gives an
    // empty list, not nullopt.
    for (int at = move.second; at != move.first; at = cameFrom[at].first)
        steps.insert(steps.begin(), cameFrom[at].second);
    return steps;
}
