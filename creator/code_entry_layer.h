#pragma once

#include "core/puzzle_group.h"
#include "creator/sliced_work.h"
#include "platform/engine/engine.h"
#include "ui/screen_context.h"

#include <cstdint>
#include <memory>
#include <string>

class CMessageBox;

// The share code entry: the player types a code (on the keyboard or the letter keys on the
// screen) and opens it. A bad code is refused with the reason and changes nothing; a good
// one has its group searched a slice a frame (its minimum, the hints) and is played.
class CodeEntryLayer : public platform::Layer {
public:
    static std::unique_ptr<platform::Scene> createScene(const ScreenContext& context);

    explicit CodeEntryLayer(const ScreenContext& context)
        : ctx_(context.play), navigation_(context.navigation) {}

    // The most characters the field takes: a code has 14, blanks and slips need a few more.
    static constexpr std::size_t kFieldLength = 24;

    bool init() override;
    void update(float dt) override;
    void onEnterTransitionFinished() override;
    void onKeyReleased(platform::Key key) override;
    // Letters and digits type, Backspace takes the last one back, Enter opens the code.
    void onKeyPressed(const platform::KeyPress& press) override;

    void menuBackCallback(platform::Button& sender);
    void menuOpenCallback(platform::Button& sender);
    // Ctrl+V does the same: a code, or a link with one, out of the clipboard's text, opened.
    void menuPasteCallback(platform::Button& sender);
    void typeCharacter(char c);
    void eraseCharacter();
    // Opens `code` as if typed and confirmed: the web page's address hands one over.
    void openCode(const std::string& code);

    // What tests read.
    const std::string& typed() const { return typed_; }
    platform::Label* messageText() const { return message_.get(); }
    bool working() const { return work_.running(); }
    CMessageBox* openBox() const { return box_.get(); }

    const char* kind() const override { return "code-entry"; }

private:
    Global& ctx_;
    ScreenNavigation& navigation_;
    // Every button of the screen: one touch at a time presses one of them.
    platform::Ref<platform::Menu> menu_;
    void showTyped();
    void paste();
    // The clipboard's text once it has come.
    void takePasted();
    void showMessage(const std::string& text, bool fault);
    void searchDone();
    // The answer to "save this puzzle?": the puzzle is played either way.
    void onSaveAnswered(std::int32_t result);
    // Plays the code checked, as saved puzzle `savedIndex` (-1: not saved).
    void playPending(int savedIndex);

    std::string typed_;
    bool pasteAsked_ = false;
    // The board of the code being checked.
    Board pending_;
    int pendingMinimum_ = 0;
    std::shared_ptr<const PuzzleGroup> found_;
    platform::Ref<CMessageBox> box_;
    std::shared_ptr<PuzzleGroup> group_;
    SlicedWork work_;
    platform::Ref<platform::Label> field_, message_;
};
