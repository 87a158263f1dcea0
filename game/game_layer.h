#pragma once

#include "game/piece.h"
#include "game/solved_layer.h"
#include "platform/menu/button.h"
#include "platform/nodes/frame_node.h"
#include "platform/nodes/label.h"
#include "platform/nodes/layer.h"
#include "platform/nodes/sprite.h"
#include "play/board_keys.h"
#include "play/drag_input.h"
#include "play/level_play.h"
#include "play/play_view.h"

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
    // A new scene holding a new screen on level g.qix of the mode g holds.
    static std::unique_ptr<platform::Scene> createScene();

    GameLayer();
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
    // The settings screen closed over this one: best counts may be gone, the girl changed.
    void onSettingsClosed();

    // The rewarded video: the offer box, its answer, and the coins a watched video earns.
    void showRewardedDlg(const std::string& text);
    void onRewardedMBClosed(std::int32_t result);
    void onRewarded();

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

    // What tests and tools read.
    LevelPlay& play() { return *play_; }
    const DragInput& drag() const { return *drag_; }
    BoardKeys& boardKeys() { return *boardKeys_; }
    // The frame over the piece under the keyboard cursor; shown after a board key.
    platform::FrameNode* cursorMarker() const { return cursorMarker_.get(); }
    Piece* pieceAt(int slot) const;
    Piece* girlPiece() const { return girlPiece_.get(); }
    platform::Sprite* girlSprite() const { return girlSprite_.get(); }
    platform::Label* levelLabel() const { return levelLabel_.get(); }
    platform::Label* stepsLabel() const { return stepsLabel_.get(); }
    platform::Label* coinLabel() const { return coinLabel_.get(); }
    platform::Sprite* starSprite(int k) const { return starSprites_[k].get(); }
    platform::Sprite* grayStarSprite(int k) const { return grayStarSprites_[k].get(); }
    SolvedLayer* solvedLayer() const { return solvedLayer_.get(); }
    CMessageBox* msgBox() const;
    std::int32_t blinkWait() const { return blinkWait_; }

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
    void onLevelOpened(int ix) override;
    void onLevelStarsChanged(int ix) override;
    void onInteAd() override;
    void onCoinsChanged() override;
    void onNoCoins(const std::string& text) override { showRewardedDlg(text); }
    void onLeave() override;

    // DragPieces
    std::optional<platform::Vec2> pickUp(int ix) override;
    void follow(platform::Vec2 position) override;
    void drop(int head, platform::Vec2 centre) override;

private:
    void buildBoardFrame();
    void buildButtons();
    void buildHeader();
    void buildPieces();
    // The girl's picture for the setting, scaled onto her piece; none for "no picture".
    void addGirlPicture(const char* file);
    void blink();
    // Moves the picture of slot `from` to slot `to` with a straight slide.
    Piece* slidePiece(int from, int to, double seconds);
    // A drag under way ends as a release before a button changes the board under it.
    void endDrag();
    // Whether the board takes this key: arrows, Enter and Space while the ring over the
    // buttons is hidden, and the Tab that leaves the buttons past either end.
    bool boardClaims(const platform::KeyPress& press);
    void boardKey(const platform::KeyPress& press);
    // Puts the marker over the cursor's piece (its picture, so it follows a slide).
    void placeCursorMarker();

    std::unique_ptr<LevelPlay> play_;
    std::unique_ptr<DragInput> drag_;
    std::unique_ptr<BoardKeys> boardKeys_;
    platform::Ref<platform::FrameNode> cursorMarker_;
    // Shown from the first board key to the next touch.
    bool cursorShown_ = false;

    std::array<platform::Ref<Piece>, kCellCount> pieces_, levelPieces_;
    platform::Ref<Piece> held_;
    platform::Ref<Piece> girlPiece_;
    platform::Ref<platform::Sprite> girlSprite_;
    // The "girlPict" the picture was made for.
    int girlPict_ = 0;
    std::int32_t blinkWait_ = 0;
    std::int64_t blinkTime_ = 0;
    platform::Ref<platform::Label> levelLabel_, stepsLabel_, coinLabel_;
    std::array<platform::Ref<platform::Sprite>, 3> starSprites_, grayStarSprites_;
    platform::Ref<SolvedLayer> solvedLayer_;
    // The senders the shortcuts hand to their buttons' handlers.
    platform::Ref<platform::Button> undoButton_, restartButton_, hintButton_;
    platform::Ref<CMessageBox> msgBox_;
};
