#pragma once

#include "game/board_cursor.h"
#include "game/board_pieces.h"
#include "game/exit_counter_view.h"
#include "game/game_header.h"
#include "game/girl_picture.h"
#include "game/piece.h"
#include "game/replay_bar.h"
#include "game/solved_layer.h"
#include "levels/video_reward.h"
#include "platform/menu/button.h"
#include "platform/nodes/frame_node.h"
#include "platform/nodes/label.h"
#include "platform/nodes/layer.h"
#include "platform/nodes/sprite.h"
#include "play/best_replay.h"
#include "play/board_keys.h"
#include "play/drag_input.h"
#include "play/exit_distance.h"
#include "play/level_play.h"
#include "play/play_view.h"
#include "ui/screen_context.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CMessageBox;

// The screen a level is played on: a view over LevelPlay. It draws the board and the pieces,
// forwards the buttons, the back key and the drags to the logic, and shows what the logic
// says through PlayView. It holds no rule of the game.
class GameLayer : public platform::Layer, public PlayView, public DragPieces {
public:
    // A new scene holding a new screen on level qix of the mode the play context holds.
    static std::unique_ptr<platform::Scene> createScene(const ScreenContext& context);

    explicit GameLayer(const ScreenContext& context);
    ~GameLayer() override;

    bool init() override;
    void update(float dt) override;
    void onTouchesBegan(const platform::Touches& touches) override;
    void onTouchesMoved(const platform::Touches& touches) override;
    void onTouchesEnded(const platform::Touches& touches) override;
    void onTouchesCancelled(const platform::Touches& touches) override;
    void onKeyReleased(platform::Key key) override;
    // The shortcuts: H hint, U or Ctrl+Z undo, R restart, Ctrl+Y or Ctrl+Shift+Z redo.
    void onKeyPressed(const platform::KeyPress& press) override;

    void updateLevel();
    void updateNumSteps();
    void updateStars();
    void updateGirl();
    // Also when the settings screen above goes: the screen shows the model again.
    void onEnterTransitionFinished() override;
    // The settings screen closed over this one: best counts and stars may be gone, the girl
    // changed.
    void onSettingsClosed();

    // The rewarded video: the offer box, its answer, and the coins a watched video earned.
    void showRewardedDlg(const std::string& text);
    void onRewardedMBClosed(std::int32_t result);

    // The result dialog's buttons.
    void doAgain();
    void doNext();
    void doBack();

    void menuUpCallback(platform::Button& sender);
    void menuUndoCallback(platform::Button& sender);
    void menuRestartCallback(platform::Button& sender);
    void menuCoinCallback(platform::Button& sender);
    void menuHintCallback(platform::Button& sender);
    void menuSettingsCallback(platform::Button& sender);
    // Redo has no button: Ctrl+Y and Ctrl+Shift+Z.
    void redo();

    // The best solution played on this board from the level's start, stepped by the player;
    // it records nothing. Offered once the level has been passed.
    void startReplay();
    // Back to play, from the level's start.
    void endReplay();
    bool replaying() const { return replaying_; }
    const BestReplay& replay() const { return replay_; }
    void replayForward();
    void replayBack();
    void replayPlayPause();
    void replaySpeed();
    ReplayBar& replayBar() { return replayBar_; }
    // The review page of the solve just made.
    void openReview();
    // The "N moves to the exit" counter, where the mode offers it (E, or a tap on it).
    void toggleExitCounter();
    ExitCounterView& exitCounter() { return counter_; }

    // What tests and tools read.
    LevelPlay& play() { return *play_; }
    const DragInput& drag() const { return *drag_; }
    BoardKeys& boardKeys() { return *boardKeys_; }
    // The frame over the piece under the keyboard cursor; shown after a board key.
    platform::FrameNode* cursorMarker() const { return cursor_.marker(); }
    Piece* pieceAt(int slot) const;
    Piece* girlPiece() const { return pieces_.girl().get(); }
    platform::Sprite* girlSprite() const { return girl_ ? girl_->sprite() : nullptr; }
    platform::Label* levelLabel() const { return header_.levelLabel(); }
    platform::Label* stepsLabel() const { return header_.stepsLabel(); }
    platform::Label* coinLabel() const { return header_.coinLabel(); }
    platform::Sprite* starSprite(int k) const { return header_.star(k); }
    platform::Sprite* grayStarSprite(int k) const { return header_.grayStar(k); }
    SolvedLayer* solvedLayer() const { return solvedLayer_.get(); }
    CMessageBox* msgBox() const;
    std::int32_t blinkWait() const { return girl_ ? girl_->blinkWait() : 0; }

    const char* kind() const override { return "game"; }

    // PlayView
    void onLevelLoaded() override;
    void onNumStepsChanged() override { updateNumSteps(); }
    void onPieceSlid(int from, int to) override;
    void onHintMoved(int from, int to) override;
    std::int64_t nowMicros() const override;
    bool hasPieceAt(int slot) const override { return pieceAt(slot) != nullptr; }
    void onSound() override;
    void onGirlExit() override;
    void onSolvedDlgOpened() override;
    void onSolvedStars(int stars) override;
    void onSolvedDlgEntry() override;
    void onSolvedDlgClosed() override;
    void onInteAd() override;
    void onCoinsChanged() override;
    void onNoCoins(const std::string& text) override { showRewardedDlg(text); }
    void onLeave() override;

    // DragPieces
    std::optional<platform::Vec2> pickUp(int ix) override;
    void follow(platform::Vec2 position) override;
    void drop(int head, platform::Vec2 centre) override;

private:
    Global& ctx_;
    ScreenNavigation& navigation_;

    void buildButtons();
    // A drag under way ends as a release before a button changes the board under it.
    void endDrag();
    // Whether the board takes this key: the grid's keys (ui/grid_keys.h) while no box and no
    // result dialog is open.
    bool boardClaims(const platform::KeyPress& press);
    void boardKey(const platform::KeyPress& press);
    // Puts the marker over the cursor's piece.
    void placeCursorMarker();
    // The board's cells for a screen reader, and what a press or the reader's focus on one
    // does: the cursor goes to the piece there, and a press picks it up or puts it down.
    void describeBoard();
    bool boardTakesCells() const;
    void pressBoardCell(int cell);
    void focusBoardCell(int cell);
    // A piece picked up or put down by keys or a cell's press, told.
    void sayHold(BoardKeys::Result result);
    bool replayKey(const platform::KeyPress& press);
    // The header's counter shows the replay's step ("12 / 81").
    void showReplayStep();
    // The exit counter follows the board, every frame: a look-up once its group is known.
    void refreshExitCounter();
    // The head a finger picked its piece up at, for the move's announcement; -1 for none.
    int heldFrom_ = -1;

    std::unique_ptr<LevelPlay> play_;
    std::unique_ptr<DragInput> drag_;
    std::unique_ptr<BoardKeys> boardKeys_;
    BoardPieces pieces_;
    std::unique_ptr<GirlPicture> girl_;
    GameHeader header_;
    BoardCursor cursor_;
    platform::Ref<SolvedLayer> solvedLayer_;
    // The senders the shortcuts hand to their buttons' handlers.
    platform::Ref<platform::Button> undoButton_, restartButton_, hintButton_;
    platform::Ref<CMessageBox> msgBox_;
    std::unique_ptr<RewardListener> rewards_;
    // The model's revision as this screen last showed it.
    ModelChanges::Revision shown_ = 0;
    int coinsShown_ = -1;
    bool entered_ = false;
    // The position the level in play started from.
    Board levelStart_;
    BestReplay replay_;
    bool replaying_ = false;
    ReplayBar replayBar_;
    ExitCounterView counter_;
    ExitDistance exitDistance_;
    // The stored setting, read at each level load rather than every frame.
    bool counterOn_ = false;
    // The review page is over this screen.
    bool reviewOpen_ = false;
};
