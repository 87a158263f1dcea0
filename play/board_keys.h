#pragma once

#include "core/board.h"
#include "play/level_play.h"

// Playing the board by keyboard. A cursor stands on one piece; the arrows move it to the
// nearest piece in their direction. Enter or Space picks that piece up; the arrows then slide
// it one cell at a time, each slide tested with Board::canMove and recorded through
// LevelPlay::recordSlide, as a drag's steps are (slides of one piece are one move, a slide
// straight back takes the step back). Enter, Space or Escape puts it down, which ends the
// move as releasing a dragged piece does: the sound, then the solved test. Nothing reacts
// while the result dialog or a message box is open.
class BoardKeys {
public:
    enum class Result {
        Nothing,     // refused, blocked, or nothing in that direction
        CursorMoved, // the cursor is on another piece
        PickedUp,
        Slid, // lastSlide() tells the screen which picture to move
        PutDown,
    };

    explicit BoardKeys(LevelPlay& play) : play_(play) {}

    Result arrow(DragDir dir);
    // Enter or Space.
    Result select();
    // Escape: puts a held piece down. Nothing (and the key is the back key) when none is held.
    Result cancel();

    // Puts the cursor on the piece whose head is `head`; false (and no change) if there is none
    // there or a piece is held.
    bool setCursor(int head);
    // The head the cursor stands on. After the board changed another way (undo, a hint, a
    // level load) it moves to the girl, and a held piece is let go.
    int cursor();
    bool holding() const { return holding_; }
    // The head index before and after the last slide.
    Move lastSlide() const { return lastSlide_; }

private:
    bool blocked() const { return play_.solvedDlgOpen() || play_.mbShown(); }
    void followBoard();
    Result putDown();

    LevelPlay& play_;
    int cursor_ = 0;
    bool holding_ = false;
    Move lastSlide_{0, 0};
    // The board as these keys last left it, to notice changes made another way.
    Board seen_;
    bool seenValid_ = false;
};
