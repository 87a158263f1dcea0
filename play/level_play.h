#pragma once

#include "core/board.h"
#include "levels/global.h"
#include "play/play_view.h"

#include <cstdint>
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
// and mirrors the state through PlayView.
class LevelPlay {
public:
    // Screen creation: the default board, the mode's record reloaded and its best counts read.
    LevelPlay(Global& ctx, PlayView& view);

    // Loads level ctx.qix, pulled into the pack first.
    void initBoard();
    void loadStepsRec();
    void saveStepsRec();

    // One unit step the drag input has tested with canMove.
    SlideKind recordSlide(int from, int to);

    // The buttons: false (nothing done) when they do not apply.
    bool menuUndoCallback();
    // Plays the last undone move again, as a counted move of its own; false when there is
    // none (a new move or a level load ends the chain) or undo would be refused.
    bool menuRedoCallback();
    void menuRestartCallback();
    void doAgain();
    void doNext();
    // True when the screen should go: the view's onLeave has been called.
    bool doBack();

    // The stars the record holds for the level in play: -1 for none (locked, open or never
    // passed); Relax shows every pass as 3.
    int recordedStars() const;

    bool isSolved() const;
    // After every release of a piece and every hint move.
    void checkSolved();
    void createSolvedDlg();
    void closeSolvedDlg();

    // Per frame: fires a due interstitial one second after the solve.
    void update();
    void showInteAd();

    Global& ctx;
    PlayView& view;

    Board board;
    MoveList moves;
    std::int32_t numSteps = 0;
    std::vector<int> stepsRec;
    bool hintUsed = false;
    bool mbShown = false;
    bool inteAdPending = false;
    std::int64_t solvedTime = 0;
    bool solvedDlgOpen = false;

private:
    // Restart and doAgain share this; only the restart button respects an open message box.
    void restartLevel();
    int& bestSteps();
    // Drops the undone moves if the board has changed since the last undo or redo by any
    // other way (a slide, a hint): they no longer fit it.
    void dropStaleRedo();

    // Undone moves, the last undone at the back, and the board they fit.
    MoveList redoMoves_;
    Board redoBoard_;
};
