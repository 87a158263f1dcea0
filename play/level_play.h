#pragma once

#include "core/board.h"
#include "core/puzzle_group.h"
#include "core/solver.h"
#include "levels/daily_history.h"
#include "levels/global.h"
#include "play/play_view.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// How a recorded unit step counted.
enum class SlideKind {
    ReturnedToPrev, // took the last move back exactly
    SamePiece,      // continued the last move
    DifferentPiece, // began a new move
};

// Stars a solve earns: 3 for the minimum without a hint; below that Challenge grades the
// excess moves and Relax gives all or nothing.
int solveStars(bool isChallenge, int numSteps, int minSteps, bool hintUsed);

// The game screen's play of one level at a time: board, counted moves, undo, restart, next
// level, and what a solve records. The screen owns one, forwards its buttons and drags here,
// and mirrors the state through PlayView. Every move, whatever made it (a drag or key step, a
// hint, a redo), is applied and counted by one function, so the board, the move list and the
// counter cannot disagree.
class LevelPlay {
public:
    // Screen creation: the default board, and the mode's record and best counts read as the
    // level selection reads them (loadModeProgress).
    LevelPlay(Global& ctx, PlayView& view);

    // Loads level ctx.qix, pulled into the pack first; or the start of ctx.puzzle when a
    // puzzle of the player's is active.
    void initBoard();
    void loadStepsRec();
    void saveStepsRec();

    // One unit step the drag input or the keys have tested with canMove.
    SlideKind recordSlide(int from, int to);
    // A hint's move (hint.h): a counted move of its own, never joined to the one before.
    void playHintMove(Move mv);

    // The buttons: false (nothing done) when they do not apply.
    bool menuUndoCallback();
    // Plays the last undone move again, as a counted move of its own; false when there is
    // none (a new move or a level load ends the chain) or undo would be refused.
    bool menuRedoCallback();
    void menuRestartCallback();
    void doAgain();
    // A level: the next, when open. A puzzle of the player's: the next playable saved one,
    // else the screen is left for My puzzles (PuzzleInPlay::backToList).
    void doNext();
    // True when the screen should go: the view's onLeave has been called.
    bool doBack();

    // The stars the record holds for the level in play: -1 for none (locked, open or never
    // passed); Relax shows every pass as 3.
    int recordedStars() const;

    bool isSolved() const;
    // After every release of a piece and every hint move; a solve whose dialog is open is
    // not solved again.
    void checkSolved();
    void createSolvedDlg();
    void closeSolvedDlg();

    // Per frame: fires a due interstitial one second after the solve; works a slice of the
    // group search of a puzzle that came without its group.
    void update();
    void showInteAd();
    // Time the screen was shown and its frames ran, in seconds: a day's puzzle keeps the
    // active play time up to its first solve. A long gap (the window hidden) counts a frame.
    void addPlayTime(double seconds);

    // The sound of a player action on the board, when the sound effects are on.
    void playSoundEffect();

    // The screen's message box opens and closes: while one is open, the board and its
    // buttons do nothing.
    void setMbShown(bool shown) { mbShown_ = shown; }

    Global& context() const { return ctx_; }
    PlayView& view() const { return view_; }
    // The hint's searches, kept between presses so that a press allocates nothing new.
    Solver& solver() { return solver_; }

    const Board& board() const { return board_; }
    const MoveList& moves() const { return moves_; }
    std::int32_t numSteps() const { return numSteps_; }
    const std::vector<int>& stepsRec() const { return stepsRec_; }
    // The best count of the level in play; 0 for none yet.
    int bestSteps() const;
    bool hintUsed() const { return hintUsed_; }
    // Hints played since the board was last loaded or restarted.
    int hintCount() const { return hintCount_; }
    // The history row of the day's puzzle in play as its last solve left it.
    const std::optional<DayRow>& dailyRow() const { return dailyRow_; }
    bool mbShown() const { return mbShown_; }
    bool inteAdPending() const { return inteAdPending_; }
    std::int64_t solvedTime() const { return solvedTime_; }
    bool solvedDlgOpen() const { return solvedDlgOpen_; }
    // Neither the result dialog nor a message box is open: undo, redo and the hint apply.
    bool boardButtonsApply() const { return !solvedDlgOpen_ && !mbShown_; }

private:
    // Tests stage a count or a board that play would take long to reach.
    friend struct LevelPlayProbe;

    enum class MoveSource { Step, Hint, Redo };
    // Carries mv out on the board and counts it: a step may take the last move back or
    // continue it; a hint or a redo is always a move of its own.
    SlideKind applyMove(Move mv, MoveSource source);
    // A puzzle's best count and stars from the saved puzzles, and its group's search begun
    // when it has none.
    void loadPuzzleRecord();
    // The rest of a load, once the board holds the start: counter, moves and view.
    void startLoaded();
    // The day's puzzle in play: its opening, its solve, its time when the screen goes.
    void recordDailyOpened();
    void recordDailySolve(int stars);
    void recordDailyTime();
    // Restart and doAgain share this; only the restart button respects an open message box.
    void restartLevel();
    int& bestStepsEntry();
    // Drops the undone moves if the board has changed since the last undo or redo by any
    // other way (a slide, a hint): they no longer fit it.
    void dropStaleRedo();

    Global& ctx_;
    PlayView& view_;
    Solver solver_;
    bool solverReady_ = false;

    Board board_;
    MoveList moves_;
    std::int32_t numSteps_ = 0;
    std::vector<int> stepsRec_;
    bool hintUsed_ = false;
    int hintCount_ = 0;
    // Play time on a day's puzzle not yet written to its row, and the row after a solve.
    double dailySeconds_ = 0;
    std::optional<DayRow> dailyRow_;
    bool mbShown_ = false;
    bool inteAdPending_ = false;
    std::int64_t solvedTime_ = 0;
    bool solvedDlgOpen_ = false;
    // The best count and stars of the puzzle of the player's in play (PuzzleInPlay).
    int puzzleBest_ = 0;
    int puzzleStars_ = -1;
    // The saved puzzle those are of (-2: none read yet).
    int puzzleRecordOf_ = -2;
    // The group of the puzzle in play searched a slice a frame, when it came without one.
    std::shared_ptr<PuzzleGroup> groupSearch_;
    Board groupSearchOf_;

    // Undone moves, the last undone at the back, and the board they fit.
    MoveList redoMoves_;
    Board redoBoard_;
};
