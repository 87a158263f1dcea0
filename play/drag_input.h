#pragma once

#include "core/board.h"
#include "platform/render/geometry.h"
#include "play/level_play.h"

#include <optional>

// What the drag input asks of the piece pictures on the screen. Slots are head indexes of
// the board.
class DragPieces {
public:
    virtual ~DragPieces() = default;
    // Takes the picture out of slot `ix` for the finger and tells where it stands; nothing
    // when the slot is empty.
    virtual std::optional<platform::Vec2> pickUp(int ix) = 0;
    // The held picture follows the finger to `position`.
    virtual void follow(platform::Vec2 position) = 0;
    // The held picture slides to `centre` in 0.1 s and goes back into slot `head`.
    virtual void drop(int head, platform::Vec2 centre) = 0;
};

// Dragging pieces one cell at a time. Works on the board of a LevelPlay and on design-space
// points; the screen forwards its touches and moves the picture the calls name. Each
// committed one-cell step is recorded through LevelPlay::recordSlide.
class DragInput {
public:
    static constexpr float kCell = 175.0f;
    static constexpr float kHalfCell = 87.5f;

    DragInput(LevelPlay& play, DragPieces& pieces) : play_(play), pieces_(pieces) {}

    // The head index of the piece under p, the empty cell's index, or 0 off the board.
    int locToPieceIX(platform::Vec2 p) const;
    static DragDir dragDir(platform::Vec2 v);
    // Clamps the finger offset of a one-cell step to the current direction; true once the
    // step is over (back at its start, or a full cell on, with `target` the new head).
    bool adjust(platform::Vec2& v, int& target) const;
    // The snap on release: a half cell on carries the piece to the next cell.
    void adjustEnded(platform::Vec2& v, int& target) const;

    // One finger at a time: a touch that begins while a piece is held is not followed.
    void touchBegan(int touchId, platform::Vec2 p);
    void touchMoved(int touchId, platform::Vec2 p);
    void touchEnded(int touchId, platform::Vec2 p);
    // A touch the system took away ends like a release where the finger was last seen, so
    // nothing stays held.
    void touchCancelled(int touchId);

    // The board was replaced under the held piece (a level load): the hold ends with no step.
    void forget();
    int heldTouch() const { return touchId_; }

    bool holding() const { return holding_; }
    int dragIX() const { return dragIX_; }
    DragDir curDragDir() const { return curDragDir_; }

private:
    platform::Vec2 centreOf(int head) const;
    // Ends the step under way when the board no longer lets the piece make it.
    void dropStaleStep();

    LevelPlay& play_;
    DragPieces& pieces_;
    bool holding_ = false;
    int touchId_ = 0;
    int dragIX_ = 0;
    DragDir curDragDir_ = DragDir::None;
    platform::Vec2 touchStartPos_;
    platform::Vec2 pieceStartPos_;
    platform::Vec2 lastPos_;
};
