#include "play/hint.h"

#include "core/shape.h"
#include "core/solver.h"
#include "levels/saved_state.h"

namespace {

constexpr const char* kNoCoinsJapanese = "所持コイン数が0なのでヒントを使えません。\n";
constexpr const char* kNoCoinsEnglish = "Hint can not be used because you have no coins.\n";

bool isHead(const Board& board, int pos) {
    if (pos < kFirstCell || pos > kLastCell) return false;
    return isShape(board.cells[pos]);
}

} // namespace

HintOutcome menuHintCallback(LevelPlay& play) {
    if (play.solvedDlgOpen || play.mbShown) return HintOutcome::Ignored;
    Global& ctx = play.ctx;
    if (ctx.coins <= 0) {
        play.view.onNoCoins(ctx.isJapanese ? kNoCoinsJapanese : kNoCoinsEnglish);
        return HintOutcome::NoCoins;
    }
    const SearchResult found = iddfs(play.board);
    if (found.depth == 0) return HintOutcome::NoSolution;
    const int nDigits = play.board.nPiece();
    const Move mv = shortestPath(nDigits, found.goalHash, found.depth, false);
    // Tested before the coin is taken: a hint that cannot be played costs nothing.
    if (!isHead(play.board, mv.first) || !play.view.hasPieceAt(mv.first)) {
        shortestPath(nDigits, found.goalHash, found.depth, true);
        return HintOutcome::NotApplied;
    }
    spendHintCoin(ctx);
    play.view.onCoinsChanged();
    play.hintUsed = true;
    play.board.doMove(mv);
    // Never merged into the previous entry, even when the same piece moved last.
    play.moves.push_back(mv);
    if (soundEffectOn()) play.view.onSound();
    play.view.onHintMoved(mv.first, mv.second);
    play.numSteps += 1;
    play.view.onNumStepsChanged();
    play.checkSolved();
    return HintOutcome::Moved;
}
