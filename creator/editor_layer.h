#pragma once

#include "platform/engine/engine.h"
#include "platform/input/clipboard.h"
#include "play/puzzle_editor.h"
#include "ui/message_box.h"
#include "ui/screen_context.h"

#include <array>
#include <memory>
#include <string>

// The puzzle editor: the board in the game's frame, the palette of the seven shapes, and the
// edits the model takes (a tap on a free cell places the chosen shape, a tap on a piece
// removes it, undo, clear, the hardest start), with the verdict under the board after every
// edit. Save, play and share the draft. The board's cells, the palette and the buttons are
// all buttons, so taps, clicks and the focus ring reach every one of them.
class EditorLayer : public platform::Layer {
public:
    static std::unique_ptr<platform::Scene> createScene(const ScreenContext& context);

    explicit EditorLayer(const ScreenContext& context)
        : ctx_(context.play), navigation_(context.navigation) {}

    // The board drawn at this share of the game screen's size, to leave room below it.
    static constexpr float kBoardScale = 0.62f;

    bool init() override;
    void update(float dt) override;
    void onEnterTransitionFinished() override;
    void onKeyReleased(platform::Key key) override;

    void menuBackCallback(platform::Button& sender);
    void menuCellCallback(int cell);
    void menuShapeCallback(int paletteIndex);
    void menuUndoCallback(platform::Button& sender);
    void menuClearCallback(platform::Button& sender);
    void menuHardestCallback(platform::Button& sender);
    void menuPlayCallback(platform::Button& sender);
    void menuSaveCallback(platform::Button& sender);
    void menuShareCallback(platform::Button& sender);

    // What tests read.
    const PuzzleEditor& editor() const { return editor_; }
    platform::Label* verdictLabel() const { return verdict_.get(); }
    platform::Label* codeText() const { return code_.get(); }
    // Under a shared code: where to open it, when the code is not a link.
    platform::Label* shareHowTo() const { return howTo_.get(); }
    platform::Button* paletteButton(int i) const { return palette_.at(i).get(); }
    platform::Button* cellButton(int cell) const { return cells_.at(cell).get(); }
    CMessageBox* openBox() const { return box_.get(); }
    // The draft differs from what was saved or loaded last (a new draft: from the empty board).
    bool hasUnsavedChanges() const { return !(editor_.draft() == baseline_); }
    // The saved puzzle being changed; -1 for a new one.
    int editingIndex() const { return editingIndex_; }
    // The design-space centre of a playing cell, where a tap lands on it.
    static platform::Vec2 cellCentre(int cell);

    const char* kind() const override { return "editor"; }

private:
    void showShared();
    Global& ctx_;
    ScreenNavigation& navigation_;
    // Every button of the screen: one touch at a time presses one of them.
    platform::Ref<platform::Menu> menu_;
    void buildBoard();
    void buildPalette();
    void buildButtons();
    // The pieces of the draft drawn anew, and the verdict and buttons brought up to date.
    void showDraft();
    void showVerdict();
    void nameCellsAndShapes();
    void edited(EditResult result);
    // Back: asks first when there are unsaved changes (save, discard, stay).
    void askBeforeLeaving();
    void onLeaveAnswered(std::int32_t result);
    void onSaveAsAnswered(std::int32_t result);
    // Saves the draft, over the puzzle being changed when `overEdited`; false, saying why,
    // when it cannot be saved.
    bool saveDraft(bool overEdited);
    void openBoxWith(std::unique_ptr<CMessageBox> box, void (EditorLayer::*answered)(std::int32_t));
    void closeBox();
    void leave();

    PuzzleEditor editor_;
    // The draft saved last and its place among the saved puzzles.
    int savedIndex_ = -1;
    Board savedDraft_;
    // What the draft was when saved or loaded last.
    Board baseline_;
    int editingIndex_ = -1;
    platform::Ref<CMessageBox> box_;
    platform::Ref<platform::Node> board_;
    platform::Ref<platform::Node> pieces_;
    platform::Ref<platform::Sprite> chosenPlate_;
    std::array<platform::Ref<platform::Button>, 7> palette_;
    // By cell index; empty for the border.
    std::array<platform::Ref<platform::Button>, kCellCount> cells_;
    platform::Ref<platform::Label> verdict_, code_, howTo_;
    // The text Share handed on, and its answer while the device has not given it.
    std::string sharedText_;
    std::shared_ptr<platform::ShareAttempt> sharing_;
    platform::Ref<platform::Button> undoButton_, hardestButton_, playButton_, shareButton_,
        saveButton_;
};
