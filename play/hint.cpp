#include "play/hint.h"

#include "core/shape.h"
#include "core/solver.h"
#include "levels/saved_state.h"
#include "levels/text.h"
#include "platform/base/log.h"

#include <string>

namespace {

constexpr Text kNoCoins{"所持コイン数が0なのでヒントを使えません。\n",
                        "Hint can not be used because you have no coins.\n"};

bool isHead(const Board& board, int pos) {
    if (pos < kFirstCell || pos > kLastCell) return false;
    return isShape(board.cells[pos]);
}

// The solution the hint came from, one position a line of the debug log: a line holds about
// a thousand characters, a whole trace up to some hundred positions.
void logUnplayedHint(Move mv, const std::string& trace) {
    platform::debugLog("hint %d -> %d not played; its solution:", mv.first, mv.second);
    // Each position of the trace ends with a blank line.
    for (std::size_t at = 0; at < trace.size();) {
        std::size_t end = trace.find("\n\n", at);
        if (end == std::string::npos) end = trace.size() - 1;
        platform::debugLog("%.*s", static_cast<int>(end + 1 - at), trace.data() + at);
        at = end + 2;
    }
}

} // namespace

HintOutcome menuHintCallback(LevelPlay& play) {
    if (!play.boardButtonsApply()) return HintOutcome::Ignored;
    Global& ctx = play.context();
    if (ctx.coins <= 0) {
        play.view().onNoCoins(kNoCoins.shown());
        return HintOutcome::NoCoins;
    }
    const Board& board = play.board();
    if (ctx.puzzle.active && ctx.puzzle.group) {
        // The group's distances answer at once, however large the group.
        const Move mv = ctx.puzzle.group->bestMove(board);
        if (mv == Move{0, 0}) return HintOutcome::NoSolution;
        if (!play.view().hasPieceAt(mv.first)) return HintOutcome::NotApplied;
        spendHintCoin(ctx);
        play.view().onCoinsChanged();
        play.playHintMove(mv);
        return HintOutcome::Moved;
    }
    Solver& solver = play.solver();
    const SearchResult found = solver.iddfs(board);
    if (found.depth == 0) return HintOutcome::NoSolution;
    const int nDigits = board.nPiece();
    const Move mv = solver.shortestPath(nDigits, found.goalHash, found.depth);
    // Tested before the coin is taken: a hint that cannot be played costs nothing.
    if (!isHead(board, mv.first) || !play.view().hasPieceAt(mv.first)) {
        logUnplayedHint(mv, solver.shortestPathTrace(nDigits, found.goalHash, found.depth));
        return HintOutcome::NotApplied;
    }
    spendHintCoin(ctx);
    play.view().onCoinsChanged();
    // Never merged into the previous entry, even when the same piece moved last.
    play.playHintMove(mv);
    return HintOutcome::Moved;
}
