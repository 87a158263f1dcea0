/*
 * Lets the player enter a share code by letter key, keyboard or paste, checks it and starts the
 * puzzle it holds. These ways in meet in openCode, which decodes the text and hands a new
 * PuzzleGroup to work_; update then runs a slice a frame until searchDone judges the result. A
 * playable board is either found among the saved puzzles or asked about in a box, and playPending
 * passes it to the game screen. While work_ runs, working() makes typing, erasing and opening do
 * nothing, so pending_ and group_ belong to one code from start to verdict.
 */
#include "creator/code_entry_layer.h"

#include "core/share_code.h"
#include "creator/creator_buttons.h"
#include "creator/creator_screen_texts.h"
#include "levels/puzzle_in_play.h"
#include "levels/saved_puzzles.h"
#include "levels/saved_state.h"
#include "platform/input/clipboard.h"
#include "play/creator_texts.h"
#include "ui/message_box.h"
#include "ui/ui_kit.h"

#include <cctype>
#include <cstring>

using namespace platform;

namespace {

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kGrey{120, 120, 120, 255};
constexpr Color kFault{180, 20, 20, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kFieldEdge{111, 92, 67, 255};
constexpr float kFieldY = 1160;
constexpr float kMessageY = 1060;
// The letter keys: eight a row, the last key takes the last character back.
constexpr int kKeyColumns = 8;
// Drawn a little apart, each key's tap area a fingertip's, side by side.
constexpr float kKeyWidth = 88, kKeyHeight = 84, kKeyCaption = 40;
constexpr float kKeyStep = kFingertip;
constexpr float kKeysTop = 940;
constexpr float kPasteCaption = 30;
constexpr const char* kEraseCaption = "<";
// Above the field and the keys, which are added at 0 and 1.
constexpr int kBoxZ = 6;

} // namespace

std::unique_ptr<Scene> CodeEntryLayer::createScene(const ScreenContext& context) {
    return sceneWith<CodeEntryLayer>(context);
}

bool CodeEntryLayer::init() {
    if (!Layer::init()) return false;
    menu_ = addChild(Menu::create(), 1);
    menu_->setPosition(0, 0);
    addTitledPaperFrame(*this, creatorscreen::kEnterCode.shown(), *menu_,
                        [this](Button& b) { menuBackCallback(b); });

    addChild(RectNode::create(kFieldEdge, 656, 106), 0)->setPosition(72, kFieldY - 53);
    addChild(RectNode::create(kWhite, 650, 100), 0)->setPosition(75, kFieldY - 50);
    field_ = addChild(Label::createWithFont("", kGameFont, 52), 1);
    field_->setPosition(400, kFieldY);
    message_ = addChild(Label::createWithFont("", kGameFont, 30), 1);
    message_->setPosition(400, kMessageY);
    showTyped();

    const std::string alphabet = kShareCodeAlphabet;
    // One turn more than the alphabet has characters: the last turn adds the erase key in the
    // place after the final letter.
    for (std::size_t i = 0; i <= alphabet.size(); ++i) {
        const auto column = static_cast<float>(i % kKeyColumns);
        const auto row = static_cast<float>(i / kKeyColumns);
        // The columns are centred on x 400: column 0 lies 3.5 steps to the left of it and column 7
        // as far to the right. Rows go down from kKeysTop.
        const Vec2 centre{400 + (column - (kKeyColumns - 1) / 2.0f) * kKeyStep,
                          kKeysTop - row * kKeyStep};
        if (i < alphabet.size()) {
            // Copied into the callback, since alphabet is gone once init returns.
            const char c = alphabet[i];
            menu_->addButton(whitePlateButton(std::string(1, c), centre, {kKeyWidth, kKeyHeight},
                                              kKeyCaption,
                                              [this, c](Button&) { typeCharacter(c); }));
        } else {
            menu_->addButton(whitePlateButton(kEraseCaption, centre, {kKeyWidth, kKeyHeight},
                                              kKeyCaption, [this](Button&) { eraseCharacter(); }));
        }
    }
    menu_->addButton(bluePlateButton(creatorscreen::kOpen.shown(), {400, 520},
                                     [this](Button& b) { menuOpenCallback(b); }));
    menu_->addButton(whitePlateButton(creatorscreen::kPaste.shown(), {400, 400}, {300, 100},
                                      kPasteCaption, [this](Button& b) { menuPasteCallback(b); }));

    enableKeys();
    scheduleUpdate();
    return true;
}

void CodeEntryLayer::onEnterTransitionFinished() {
    // Next on the result of the puzzle opened here goes on to My puzzles, which reads it.
    if (ctx_.puzzle.backToList) {
        // Returns before leavePuzzle, so that what ctx_ holds of the puzzle is still there for the
        // list.
        navigation_.back();
        return;
    }
    leavePuzzle(ctx_);
}

void CodeEntryLayer::showTyped() {
    if (!field_) return;
    if (typed_.empty()) {
        field_->setText(creatorscreen::kCodeHint.shown());
        field_->setColor(kGrey);
        field_->setScale(0.6f);
        return;
    }
    field_->setText(typed_);
    field_->setColor(kBlack);
    // Undoes the hint's 0.6 as well as any earlier narrowing.
    field_->setScale(1);
    const float width = field_->contentSize().width;
    // A long text is narrowed to 620 units, inside the 650 of the white field: one 775 wide is
    // drawn at 620 / 775 = 0.8.
    if (width > 620) field_->setScale(620 / width);
}

void CodeEntryLayer::showMessage(const std::string& text, bool fault) {
    if (!message_) return;
    message_->setText(text);
    message_->setColor(fault ? kFault : kBlack);
}

void CodeEntryLayer::typeCharacter(char c) {
    if (working()) return;
    // Refused at once: taken, the code would only be refused later as too short.
    if (isLookAlike(c)) {
        showMessage(creatorscreen::kLookAlike.shown(), true);
        return;
    }
    // A full field drops further characters without a message.
    if (typed_.size() >= kFieldLength) return;
    // The cast matters for a char with a negative value, which toupper does not accept.
    typed_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    showTyped();
    showMessage("", false);
}

void CodeEntryLayer::eraseCharacter() {
    if (working() || typed_.empty()) return;
    typed_.pop_back();
    showTyped();
    showMessage("", false);
}

void CodeEntryLayer::onKeyPressed(const KeyPress& press) {
    if (press.ctrl && !press.alt && press.letter == 'v' && !press.repeat) {
        paste();
        return;
    }
    if (press.ctrl || press.alt) return;
    if (press.key == Key::Backspace) {
        eraseCharacter();
        return;
    }
    // Enter reaches the screen only while the focus ring is hidden: it opens what was typed.
    if (press.key == Key::Enter && !press.repeat) {
        openCode(typed_);
        return;
    }
    // Goes the same way as the screen's keys, so look-alikes are refused here too.
    if (press.letter != 0) typeCharacter(press.letter);
}

void CodeEntryLayer::onKeyReleased(Key key) {
    if (key != Key::Back) return;
    navigation_.back();
}

void CodeEntryLayer::menuBackCallback(Button&) {
    navigation_.back();
}

void CodeEntryLayer::menuOpenCallback(Button&) {
    openCode(typed_);
}

void CodeEntryLayer::menuPasteCallback(Button&) {
    paste();
}

// Asks for the clipboard and tries at once to take the text. If it has not come yet, pasteAsked_
// stays set and update tries again each frame.
void CodeEntryLayer::paste() {
    if (working()) return;
    pasteAsked_ = requestClipboardText();
    if (!pasteAsked_) showMessage(creatorscreen::kNothingToPaste.shown(), true);
    takePasted();
}

void CodeEntryLayer::takePasted() {
    if (!pasteAsked_) return;
    std::optional<std::string> text = takeClipboardText();
    if (!text) return;
    // Cleared before the text is judged, so that one request opens at most one code.
    pasteAsked_ = false;
    const std::string code = codeInText(*text, kFieldLength);
    if (code.empty()) {
        showMessage(creatorscreen::kNothingToPaste.shown(), true);
        return;
    }
    openCode(code);
}

void CodeEntryLayer::openCode(const std::string& code) {
    if (working()) return;
    // Compares addresses, not contents: Open and Enter pass typed_ itself, and clearing it would
    // empty code before it is read. What was typed is in capitals and on screen already, so it
    // needs none of this.
    if (&code != &typed_) {
        // Shown as far as the field goes; the whole text is what is judged.
        typed_.clear();
        for (char c : code.substr(0, kFieldLength))
            typed_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        showTyped();
    }
    const DecodedCode decoded = decodeShareCode(code);
    if (!decoded.ok()) {
        showMessage(codeFaultText(decoded, storedJapanese()), true);
        return;
    }
    pending_ = decoded.board;
    group_ = std::make_shared<PuzzleGroup>();
    group_->start(decoded.board);
    // The job keeps a plain pointer, so group_ must own the search until the last slice has run;
    // searchDone is what lets it go. The job returns true on any state but Searching, TooLarge
    // included.
    PuzzleGroup* group = group_.get();
    work_.start(
        [group] { return group->step(PuzzleGroup::kFrameBudget) != GroupState::Searching; });
    showMessage(creatorscreen::withNumber(creatorscreen::kChecking, 0), false);
}

void CodeEntryLayer::update(float) {
    // A browser answers a paste a few frames later.
    takePasted();
    if (!work_.running()) return;
    const bool ended = work_.runSlice();
    if (!ended) {
        // Per mille to whole per cent, rounded down: 437 shows as 43.
        showMessage(
            creatorscreen::withNumber(creatorscreen::kChecking, group_->progress().permille / 10),
            false);
        return;
    }
    searchDone();
}

void CodeEntryLayer::searchDone() {
    // Moved out first, so group_ is empty whatever the verdict. Only a playable board's group
    // lives on, in found_.
    std::shared_ptr<PuzzleGroup> group = std::move(group_);
    const bool japanese = storedJapanese();
    if (group->state() == GroupState::TooLarge) {
        showMessage(creatortext::kTooLarge.in(japanese), true);
        return;
    }
    const int minimum = group->startDistance();
    if (group->state() != GroupState::Done || minimum == PuzzleGroup::kNoWayOut) {
        showMessage(creatortext::kNoWayOut.in(japanese), true);
        return;
    }
    // A distance of 0 means the board is solved before the first move, so there is nothing to
    // play.
    if (minimum == 0) {
        showMessage(creatortext::kAtExit.in(japanese), true);
        return;
    }
    showMessage("", false);
    pendingMinimum_ = minimum;
    found_ = std::move(group);
    // One saved already is played as itself: nothing to ask.
    if (const int saved = findSavedPuzzle(pending_); saved >= 0) {
        // A puzzle may stand in the list with its minimum not checked, so the one just found is
        // recorded with it.
        recordPuzzleMinimum(saved, minimum);
        playPending(saved);
        return;
    }
    auto box = createGameYesNo(creatorscreen::kSaveQuestion.shown());
    box->closeCallback = [this](std::int32_t result) { onSaveAnswered(result); };
    box_ = addChild(std::move(box), kBoxZ);
}

void CodeEntryLayer::onSaveAnswered(std::int32_t result) {
    if (box_) box_->removeFromParent();
    box_.reset();
    // Saving comes first because playPending needs the index it returns. Any answer other than Yes
    // counts as -1.
    playPending(result == CMessageBox::kResultYes ? savePuzzle(pending_, pendingMinimum_) : -1);
}

void CodeEntryLayer::playPending(int savedIndex) {
    // The group already searched goes along with its minimum, so the game has both from the start.
    choosePuzzle(ctx_, pending_, pendingMinimum_, creatorscreen::kSharedName.shown(),
                 std::move(found_));
    // Set after choosePuzzle, as the editor's Play does, and before the game screen opens.
    ctx_.puzzle.savedIndex = savedIndex;
    navigation_.open(Destination::Game);
}
