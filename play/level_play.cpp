#include "play/level_play.h"

#include "core/share_code.h"
#include "levels/level_pack.h"
#include "levels/puzzle_in_play.h"
#include "levels/saved_puzzles.h"
#include "levels/saved_state.h"
#include "platform/base/log.h"
#include "platform/store/settings_store.h"

#include <algorithm>
#include <chrono>

namespace {

// One second, counted from solvedTime_.
constexpr std::int64_t kInteAdDelayMicros = 1'000'000;

} // namespace

// With a minimum of 10, a challenge solve in 10 without a hint gives 3 stars, up to 15 gives 2, up
// to 20 gives 1 and 21 gives 0; 10 with a hint gives 2. Outside challenge mode anything up to 20
// gives 3, hint or not. createSolvedDlg raises the count to the minimum beforehand, so the
// equality test also covers a lower count.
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

LevelPlay::LevelPlay(Global& context, PlayView& playView) : ctx_(context), view_(playView) {
    ModeProgress progress = loadModeProgress(ctx_);
    ctx_.rec = std::move(progress.rec);
    stepsRec_ = std::move(progress.best);
}

// Refreshes only the best counts and leaves ctx_.rec as it is.
void LevelPlay::loadStepsRec() {
    stepsRec_ = loadModeProgress(ctx_).best;
}

void LevelPlay::saveStepsRec() {
    ::saveStepsRec(ctx_, stepsRec_);
}

// The list grows on demand and new entries are 0, which means no solve yet. Resizing can move the
// entries, so the reference must not be kept across another call that may grow the list.
int& LevelPlay::bestStepsEntry() {
    if (ctx_.puzzle.active) return puzzleBest_;
    const auto ix = static_cast<std::size_t>(clampLevel(ctx_.qix));
    if (stepsRec_.size() <= ix) stepsRec_.resize(ix + 1, 0);
    return stepsRec_[ix];
}

int LevelPlay::bestSteps() const {
    if (ctx_.puzzle.active) return puzzleBest_;
    const auto ix = static_cast<std::size_t>(clampLevel(ctx_.qix));
    return ix < stepsRec_.size() ? stepsRec_[ix] : 0;
}

void LevelPlay::initBoard() {
    inteAdPending_ = false;
    hintUsed_ = false;
    hintCount_ = 0;
    if (ctx_.puzzle.active) {
        board_ = ctx_.puzzle.start;
        ctx_.minSteps = ctx_.puzzle.minSteps;
        loadPuzzleRecord();
        recordDailyOpened();
        startLoaded();
        return;
    }
    // Both ends: the index may come from the store or another screen.
    ctx_.qix = clampLevel(ctx_.qix);
    // The counter shows the level's best, so the list must reach the level before any solve.
    bestStepsEntry();
    ctx_.minSteps = loadQuestion(board_, ctx_.qix);
    startLoaded();
}

void LevelPlay::startLoaded() {
    // The dialog, count and histories are reset before onLevelLoaded, so a view that reads them
    // there sees the new level's state.
    closeSolvedDlg();
    numSteps_ = 0;
    moves_.clear();
    redoMoves_.clear();
    view_.onLevelLoaded();
}

void LevelPlay::loadPuzzleRecord() {
    const int index = ctx_.puzzle.savedIndex;
    // The store is read only when the saved index changes; a restart keeps the values
    // createSolvedDlg has updated since. An index outside the saved list leaves best 0 and stars
    // -1.
    if (index != puzzleRecordOf_) {
        puzzleRecordOf_ = index;
        puzzleBest_ = 0;
        puzzleStars_ = -1;
        const std::vector<SavedPuzzle> saved = loadSavedPuzzles();
        if (index >= 0 && index < static_cast<int>(saved.size())) {
            puzzleBest_ = saved[static_cast<std::size_t>(index)].best;
            puzzleStars_ = saved[static_cast<std::size_t>(index)].stars;
        }
    }
    // A restart of the same puzzle keeps a search already under way instead of beginning it again.
    if (ctx_.puzzle.group || (groupSearch_ && groupSearchOf_ == board_)) return;
    // The hints look the group up once it is known; until then they search as for a level.
    if (!groupSearch_) groupSearch_ = std::make_shared<PuzzleGroup>();
    groupSearch_->start(board_);
    groupSearchOf_ = board_;
}

int LevelPlay::recordedStars() const {
    if (ctx_.puzzle.active) return puzzleStars_;
    const char c = recordAt(ctx_.rec, ctx_.qix);
    // A record character outside '0' to '3' means no result, shown as -1. Outside challenge mode
    // any pass counts as 3.
    if (c < '0' || c > '3') return -1;
    return ctx_.isChallenge ? c - '0' : 3;
}

void LevelPlay::playSoundEffect() {
    if (soundEffectOn()) view_.onSound();
}

SlideKind LevelPlay::applyMove(Move mv, MoveSource source) {
    const auto [from, to] = mv;
    // A redo keeps the rest of the undone moves; any other move ends their chain.
    if (source != MoveSource::Redo) redoMoves_.clear();
    board_.doMove(mv);
    SlideKind kind = SlideKind::DifferentPiece;
    if (source == MoveSource::Step && !moves_.empty() && moves_.back() == Move{to, from}) {
        moves_.pop_back();
        numSteps_ -= 1;
        kind = SlideKind::ReturnedToPrev;
    } else if (source == MoveSource::Step && !moves_.empty() && moves_.back().second == from) {
        moves_.back().second = to;
        kind = SlideKind::SamePiece;
    } else {
        moves_.push_back(mv);
        numSteps_ += 1;
    }
    switch (source) {
    case MoveSource::Step:
        break;
    case MoveSource::Hint:
        hintUsed_ = true;
        ++hintCount_;
        playSoundEffect();
        view_.onHintMoved(from, to);
        break;
    case MoveSource::Redo:
        redoBoard_ = board_;
        playSoundEffect();
        view_.onPieceSlid(from, to);
        break;
    }
    if (kind != SlideKind::SamePiece) view_.onNumStepsChanged();
    // A dragged or keyed piece is tested when it is put down, not at every step.
    if (source != MoveSource::Step) checkSolved();
    return kind;
}

// The move is not checked here; callers ask Board::canMove first.
SlideKind LevelPlay::recordSlide(int from, int to) {
    return applyMove(Move{from, to}, MoveSource::Step);
}

void LevelPlay::playHintMove(Move mv) {
    applyMove(mv, MoveSource::Hint);
}

bool LevelPlay::menuUndoCallback() {
    if (!boardButtonsApply() || moves_.empty()) return false;
    playSoundEffect();
    dropStaleRedo();
    const Move last = moves_.back();
    // An entry may span several cells after merging, and is taken back in one go. hintUsed_ stays
    // set, so undoing a hint does not win back the perfect rating.
    board_.doMove(Move{last.second, last.first});
    moves_.pop_back();
    redoMoves_.push_back(last);
    redoBoard_ = board_;
    view_.onPieceSlid(last.second, last.first);
    numSteps_ -= 1;
    view_.onNumStepsChanged();
    return true;
}

bool LevelPlay::menuRedoCallback() {
    if (!boardButtonsApply()) return false;
    dropStaleRedo();
    if (redoMoves_.empty()) return false;
    const Move again = redoMoves_.back();
    redoMoves_.pop_back();
    // Its own entry, as it was before the undo: a hint stays apart from the move before it.
    applyMove(again, MoveSource::Redo);
    return true;
}

void LevelPlay::dropStaleRedo() {
    // Undone moves fit only the board the last undo or redo left; on another board they could move
    // the wrong piece.
    if (!redoMoves_.empty() && !(board_ == redoBoard_)) redoMoves_.clear();
}

void LevelPlay::restartLevel() {
    // The first action after a solve only consumes the due interstitial.
    if (inteAdPending_) {
        showInteAd();
        return;
    }
    closeSolvedDlg();
    initBoard();
}

void LevelPlay::menuRestartCallback() {
    if (mbShown_) return;
    restartLevel();
}

void LevelPlay::doAgain() {
    restartLevel();
}

void LevelPlay::doNext() {
    if (inteAdPending_) {
        showInteAd();
        return;
    }
    if (ctx_.puzzle.active) {
        const int next =
            ctx_.puzzle.savedIndex < 0 ? -1 : nextPlayablePuzzle(ctx_.puzzle.savedIndex);
        if (next >= 0 && chooseSavedPuzzle(ctx_, next)) {
            initBoard();
            return;
        }
        // Nothing saved comes after it (today's, a generated one, the last saved): the list,
        // where the solved one is shown, is where to go on from.
        ctx_.puzzle.backToList = true;
        view_.onLeave();
        return;
    }
    if (ctx_.qix < 0 || ctx_.qix >= numQuestions() - 1) return;
    if (recordAt(ctx_.rec, ctx_.qix + 1) == kRecLocked) return;
    ctx_.qix += 1;
    initBoard();
}

bool LevelPlay::doBack() {
    if (mbShown_) return false;
    if (inteAdPending_) {
        showInteAd();
        return false;
    }
    recordDailyTime();
    ctx_.changes.note(ModelPart::LevelLeft);
    view_.onLeave();
    return true;
}

bool LevelPlay::isSolved() const {
    return board_.cells[kExitHead] == kGirl;
}

void LevelPlay::checkSolved() {
    // A solve is due one interstitial. While its dialog is open the board stays solved, so
    // every later release (a tap that misses the dialog's buttons lands on a piece) would
    // otherwise arm another.
    if (!isSolved() || solvedDlgOpen_) return;
    platform::debugLog("Solved.\n");
    view_.onGirlExit();
    createSolvedDlg();
    inteAdPending_ = true;
    solvedTime_ = view_.nowMicros();
}

void LevelPlay::createSolvedDlg() {
    if (solvedDlgOpen_ || mbShown_) return;
    // The counter label keeps the unadjusted count; only the recorded one is raised.
    numSteps_ = std::max(numSteps_, ctx_.minSteps);
    ctx_.isPassed = numSteps_ <= 2 * ctx_.minSteps;
    ctx_.isPerfect = numSteps_ <= ctx_.minSteps;
    const int stars = solveStars(ctx_.isChallenge, numSteps_, ctx_.minSteps, hintUsed_);
    if (ctx_.puzzle.active) {
        // A puzzle of the player's keeps its result here; the levels' record stays as it is.
        if (puzzleBest_ == 0 || puzzleBest_ > numSteps_) puzzleBest_ = numSteps_;
        if (ctx_.isPassed) puzzleStars_ = std::max(puzzleStars_, stars);
        ctx_.puzzle.solvedIn = numSteps_;
        platform::SettingsStore::WriteGroup together(platform::settingsStore());
        if (ctx_.puzzle.savedIndex >= 0)
            recordPuzzleSolve(ctx_.puzzle.savedIndex, numSteps_, stars, ctx_.isPassed);
        recordDailySolve(stars);
    } else {
        // A kill between the two writes must not leave a best count without its pass.
        platform::SettingsStore::WriteGroup together(platform::settingsStore());
        int& best = bestStepsEntry();
        if (best == 0 || best > numSteps_) {
            best = numSteps_;
            saveStepsRec();
        }
        if (ctx_.isPassed) recordPass(ctx_, stars);
    }
    solvedDlgOpen_ = true;
    view_.onSolvedDlgOpened();
    view_.onSolvedStars(stars);
    // A pass shows its stars again, as a second display with an emitter of its own; the level
    // grid learns of the pass through the model's changes.
    if (ctx_.isPassed) view_.onSolvedStars(stars);
    view_.onSolvedDlgEntry();
}

void LevelPlay::closeSolvedDlg() {
    if (!solvedDlgOpen_) return;
    solvedDlgOpen_ = false;
    view_.onSolvedDlgClosed();
}

void LevelPlay::update() {
    if (groupSearch_ && ctx_.puzzle.active && !ctx_.puzzle.group) {
        const GroupState s = groupSearch_->step(PuzzleGroup::kFrameBudget);
        if (s == GroupState::Done && groupSearchOf_ == ctx_.puzzle.start) {
            // A stored minimum the search disproves (damaged data) gives way to the proven one.
            const int proven = groupSearch_->startDistance();
            if (proven > 0 && proven != ctx_.puzzle.minSteps) {
                ctx_.puzzle.minSteps = ctx_.minSteps = proven;
                if (ctx_.puzzle.savedIndex >= 0)
                    recordPuzzleMinimum(ctx_.puzzle.savedIndex, proven);
                view_.onNumStepsChanged();
            }
            ctx_.puzzle.group = std::move(groupSearch_);
        }
        if (s != GroupState::Searching) groupSearch_.reset();
    }
    // Until a hint asks for it, the solver's storage is made ready a slice a frame, so that
    // the first hint meets no fresh memory; a known group answers hints without it.
    if (!solverReady_ && !(ctx_.puzzle.active && ctx_.puzzle.group))
        solverReady_ = solver_.prepare(std::chrono::microseconds{1000});
    if (inteAdPending_ && view_.nowMicros() - solvedTime_ >= kInteAdDelayMicros) showInteAd();
}

void LevelPlay::addPlayTime(double seconds) {
    if (!ctx_.puzzle.active || !ctx_.puzzle.daily || solvedDlgOpen_ || seconds <= 0) return;
    // A frame after the window was hidden for a while holds that time: it was not play.
    constexpr double kLongestFrame = 0.25;
    dailySeconds_ += std::min(seconds, kLongestFrame);
}

void LevelPlay::recordDailyOpened() {
    if (!ctx_.puzzle.daily) return;
    recordDayOpened(ctx_.puzzle.day, ctx_.puzzle.minSteps, encodeShareCode(ctx_.puzzle.start));
}

void LevelPlay::recordDailySolve(int stars) {
    if (!ctx_.puzzle.daily) return;
    DaySolve solve;
    solve.date = ctx_.puzzle.day;
    solve.onItsDay = ctx_.puzzle.onItsDay;
    solve.moves = numSteps_;
    solve.minSteps = ctx_.minSteps;
    solve.hints = hintCount_;
    // The Challenge rules, whatever the mode: puzzles are always graded so.
    solve.stars = stars;
    solve.seconds = static_cast<int>(dailySeconds_);
    solve.code = encodeShareCode(ctx_.puzzle.start);
    dailySeconds_ = 0;
    dailyRow_ = recordDaySolve(solve);
}

void LevelPlay::recordDailyTime() {
    if (!ctx_.puzzle.daily || dailySeconds_ < 1) return;
    recordDayTime(ctx_.puzzle.day, static_cast<int>(dailySeconds_));
    dailySeconds_ = 0;
}

void LevelPlay::showInteAd() {
    // Cleared before the call, so each solve shows it at most once, whether the timer or a button
    // came first.
    inteAdPending_ = false;
    view_.onInteAd();
}
