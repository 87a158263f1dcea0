#include "play/level_play.h"

#include "levels/level_pack.h"
#include "levels/saved_state.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/store/settings_store.h"

#include <algorithm>

namespace {

constexpr std::int64_t kInteAdDelayMicros = 1'000'000;

} // namespace

int solveStars(bool isChallenge, int numSteps, int minSteps, bool hintUsed) {
    if (numSteps == minSteps && !hintUsed) return 3;
    if (isChallenge) {
        const int over = numSteps - minSteps;
        if (over <= minSteps / 2) return 2;
        if (over <= minSteps) return 1;
        return 0;
    }
    return numSteps <= 2 * minSteps ? 3 : 0;
}

LevelPlay::LevelPlay(Global& context, PlayView& playView) : ctx(context), view(playView) {
    loadRecAsStored(ctx);
    loadStepsRec();
}

void LevelPlay::loadStepsRec() {
    stepsRec = ::loadStepsRec(ctx);
}

void LevelPlay::saveStepsRec() {
    ::saveStepsRec(ctx, stepsRec);
}

int& LevelPlay::bestSteps() {
    const auto ix = static_cast<std::size_t>(clampLevel(ctx.qix));
    if (stepsRec.size() <= ix) stepsRec.resize(ix + 1, 0);
    return stepsRec[ix];
}

void LevelPlay::initBoard() {
    inteAdPending = false;
    hintUsed = false;
    // Both ends: the index may come from the store or another screen.
    ctx.qix = clampLevel(ctx.qix);
    // The counter shows the level's best, so the list must reach the level before any solve.
    bestSteps();
    ctx.minSteps = loadQuestion(board, ctx.qix);
    closeSolvedDlg();
    numSteps = 0;
    moves.clear();
    redoMoves_.clear();
    view.onLevelLoaded();
}

int LevelPlay::recordedStars() const {
    const char c = recordAt(ctx.rec, ctx.qix);
    if (c < '0' || c > '3') return -1;
    return ctx.isChallenge ? c - '0' : 3;
}

SlideKind LevelPlay::recordSlide(int from, int to) {
    redoMoves_.clear();
    board.doMove(Move{from, to});
    if (!moves.empty() && moves.back() == Move{to, from}) {
        moves.pop_back();
        numSteps -= 1;
        view.onNumStepsChanged();
        return SlideKind::ReturnedToPrev;
    }
    if (!moves.empty() && moves.back().second == from) {
        moves.back().second = to;
        return SlideKind::SamePiece;
    }
    moves.emplace_back(from, to);
    numSteps += 1;
    view.onNumStepsChanged();
    return SlideKind::DifferentPiece;
}

bool LevelPlay::menuUndoCallback() {
    if (solvedDlgOpen || mbShown || moves.empty()) return false;
    if (soundEffectOn()) view.onSound();
    dropStaleRedo();
    const Move last = moves.back();
    board.doMove(Move{last.second, last.first});
    moves.pop_back();
    redoMoves_.push_back(last);
    redoBoard_ = board;
    view.onPieceSlid(last.second, last.first);
    numSteps -= 1;
    view.onNumStepsChanged();
    return true;
}

bool LevelPlay::menuRedoCallback() {
    if (solvedDlgOpen || mbShown) return false;
    dropStaleRedo();
    if (redoMoves_.empty()) return false;
    if (soundEffectOn()) view.onSound();
    const Move again = redoMoves_.back();
    redoMoves_.pop_back();
    board.doMove(again);
    redoBoard_ = board;
    // Its own entry, as it was before the undo: a hint stays apart from the move before it.
    moves.push_back(again);
    view.onPieceSlid(again.first, again.second);
    numSteps += 1;
    view.onNumStepsChanged();
    checkSolved();
    return true;
}

void LevelPlay::dropStaleRedo() {
    if (!redoMoves_.empty() && !(board == redoBoard_)) redoMoves_.clear();
}

void LevelPlay::restartLevel() {
    // The first action after a solve only consumes the due interstitial.
    if (inteAdPending) {
        showInteAd();
        return;
    }
    closeSolvedDlg();
    initBoard();
}

void LevelPlay::menuRestartCallback() {
    if (mbShown) return;
    restartLevel();
}

void LevelPlay::doAgain() {
    restartLevel();
}

void LevelPlay::doNext() {
    if (inteAdPending) {
        showInteAd();
        return;
    }
    if (ctx.qix < 0 || ctx.qix >= numQuestions() - 1) return;
    if (recordAt(ctx.rec, ctx.qix + 1) == kRecLocked) return;
    ctx.qix += 1;
    initBoard();
}

bool LevelPlay::doBack() {
    if (mbShown) return false;
    if (inteAdPending) {
        showInteAd();
        return false;
    }
    ctx.gameLayer = nullptr;
    view.onLeave();
    return true;
}

bool LevelPlay::isSolved() const {
    return board.cells[kExitHead] == kGirl;
}

void LevelPlay::checkSolved() {
    if (!isSolved()) return;
    platform::log("Solved.\n");
    view.onGirlExit();
    createSolvedDlg();
    inteAdPending = true;
    solvedTime = platform::clock().nowMicros();
}

void LevelPlay::createSolvedDlg() {
    if (solvedDlgOpen || mbShown) return;
    // The counter label keeps the unadjusted count; only the recorded one is raised.
    numSteps = std::max(numSteps, ctx.minSteps);
    ctx.isPassed = numSteps <= 2 * ctx.minSteps;
    ctx.isPerfect = numSteps <= ctx.minSteps;
    const int stars = solveStars(ctx.isChallenge, numSteps, ctx.minSteps, hintUsed);
    PassChange change;
    {
        // A kill between the two writes must not leave a best count without its pass.
        platform::SettingsStore::WriteGroup together(platform::settingsStore());
        int& best = bestSteps();
        if (best == 0 || best > numSteps) {
            best = numSteps;
            saveStepsRec();
        }
        if (ctx.isPassed) change = recordPass(ctx, stars);
    }
    solvedDlgOpen = true;
    view.onSolvedDlgOpened();
    view.onSolvedStars(stars);
    if (ctx.isPassed) {
        if (change.nextOpened) view.onLevelOpened(ctx.qix + 1);
        view.onSolvedStars(stars);
        view.onLevelStarsChanged(ctx.qix);
    }
    view.onSolvedDlgEntry();
}

void LevelPlay::closeSolvedDlg() {
    if (!solvedDlgOpen) return;
    solvedDlgOpen = false;
    view.onSolvedDlgClosed();
}

void LevelPlay::update() {
    if (inteAdPending && platform::clock().nowMicros() - solvedTime >= kInteAdDelayMicros) {
        showInteAd();
    }
}

void LevelPlay::showInteAd() {
    inteAdPending = false;
    view.onInteAd();
}
