/*
 * Runs the puzzle editor: a scaled board of cell buttons, a palette of seven shapes, and buttons
 * that change, save, play or share the draft. editor_ holds the draft; taps, undo, clear and the
 * hardest start go through edited, which drops a shared code and redraws with showDraft. That ends
 * in showVerdict, which sets the message and enables the buttons the verdict allows. While the
 * verdict is Checking, update advances the check once a frame. Saving goes through saveDraft,
 * whose result also decides whether an answer of Save may leave the screen.
 */
#include "creator/editor_layer.h"

#include "core/shape.h"
#include "core/share_code.h"
#include "creator/creator_buttons.h"
#include "creator/creator_screen_texts.h"
#include "levels/puzzle_in_play.h"
#include "levels/saved_puzzles.h"
#include "levels/saved_state.h"
#include "platform/input/clipboard.h"
#include "platform/scene/page_address.h"
#include "play/announcements.h"
#include "play/board_geometry.h"
#include "play/creator_texts.h"
#include "ui/board_frame.h"
#include "ui/piece_pattern.h"
#include "ui/ui_kit.h"

using namespace platform;

namespace {

constexpr Color kBlack{0, 0, 0, 255};
// The chosen shape's plate is filled dark, inside its own outline: the focus ring is a bright
// band outside a button, and the two must be told apart where they meet on one shape.
constexpr Color kChosenPlate{70, 100, 170, 255};
// The board's design space (the game screen's) is drawn scaled into the top of the screen.
constexpr float kBoardTop = 1300;
constexpr float kGameBoardTop = 1228.333f;
// Chosen so that the game's point (400, kGameBoardTop) lands on (400, kBoardTop) at any scale: the
// board stays centred and hangs from y 1300.
constexpr Vec2 kBoardOrigin{400 - 400 * EditorLayer::kBoardScale,
                            kBoardTop - kGameBoardTop* EditorLayer::kBoardScale};
constexpr float kPaletteY = 640, kPaletteStep = 104, kPaletteSize = 96;
constexpr float kVerdictY = 562;
constexpr float kButtonWidth = 236, kButtonHeight = 74, kButtonGap = 12, kButtonCaption = 30;
constexpr float kFirstRowY = 474, kSecondRowY = 374;
constexpr float kCodeY = 290;
constexpr int kBoxZ = 6;

// A cell of the board as a button of its own: it draws nothing, and the focus ring and the
// menu's taps find it like any other.
class CellButton : public Button {
public:
    const char* kind() const override { return "cell"; }
};

// The block picture of a shape, fixed per shape so that the palette and the board agree.
const char* blockOf(std::uint8_t shape) {
    switch (shape) {
    case 1:
        return "images/pink.png";
    case 2:
    case 7:
        return "images/blue.png";
    case 3:
        return "images/yellow.png";
    default:
        return "images/green.png";
    }
}

// A shape's picture inside `parent`, centred at `centre`, `cell` units a cell.
void addShapePicture(Node& parent, std::uint8_t shape, Vec2 centre, float cell, int z) {
    const boardgeo::CellSize size = boardgeo::shapeCells(shape);
    // There may be no pattern for a shape, and then the picture stands alone.
    if (auto pattern = makePiecePattern(shape, cell)) {
        pattern->setPosition(centre);
        parent.addChild(std::move(pattern), z + 2);
    }
    // Shapes 5 and 6 share one picture, turned half round for 6. They return here because the
    // block below is a plain width by height.
    if (shape == 5 || shape == 6) {
        auto l = addSprite(parent, "images/green-L.png", centre, 2 * cell, 0, z);
        if (l && shape == 6) l->setRotation(180);
        return;
    }
    // Four units less than the cells it covers leaves 2 free on each side, so that neighbouring
    // pieces stay apart.
    addSprite(parent, blockOf(shape), centre, cell * static_cast<float>(size.w) - 4,
              cell * static_cast<float>(size.h) - 4, z);
    // The girl stands on her block at z + 1, under any pattern at z + 2.
    if (shape == kGirl) addSprite(parent, "girl-color.png", centre, 2 * cell * 0.9f, 0, z + 1);
}

} // namespace

std::unique_ptr<Scene> EditorLayer::createScene(const ScreenContext& context) {
    return sceneWith<EditorLayer>(context);
}

Vec2 EditorLayer::cellCentre(int cell) {
    // The cell buttons stand in the screen's menu, not in the scaled board node, so the board's
    // origin and scale are applied here by hand.
    const Vec2 inGame = pieceCentre(cell, kSquare);
    return {kBoardOrigin.x + inGame.x * kBoardScale, kBoardOrigin.y + inGame.y * kBoardScale};
}

bool EditorLayer::init() {
    if (!Layer::init()) return false;
    menu_ = addChild(Menu::create(), 1);
    menu_->setPosition(0, 0);
    // My puzzles may hand over a saved puzzle to change.
    const std::vector<SavedPuzzle> saved = loadSavedPuzzles();
    // An index outside the list or a broken entry is passed over, and the editor opens as for a
    // new puzzle.
    if (ctx_.puzzleToEdit >= 0 && ctx_.puzzleToEdit < static_cast<int>(saved.size()) &&
        saved[static_cast<std::size_t>(ctx_.puzzleToEdit)].wellFormed) {
        // editingIndex_ decides the title and whether a save may replace a puzzle. savedIndex_,
        // together with savedDraft_, ties the draft to the saved puzzle it is played as.
        editingIndex_ = savedIndex_ = ctx_.puzzleToEdit;
        savedDraft_ = saved[static_cast<std::size_t>(editingIndex_)].board;
        editor_.load(savedDraft_);
    }
    // Used up here, so that the next visit to the editor does not load the same puzzle again.
    ctx_.puzzleToEdit = -1;
    // Taken after the load, so that a puzzle handed over does not count as a change of the
    // player's.
    baseline_ = editor_.draft();
    const std::string title =
        editingIndex_ >= 0 ? creatorscreen::withNumber(creatorscreen::kEditTitle, editingIndex_ + 1)
                           : creatorscreen::kMake.shown();
    addTitledPaperFrame(*this, title, *menu_, [this](Button& b) { menuBackCallback(b); });

    buildBoard();
    buildPalette();
    buildButtons();
    verdict_ = addChild(Label::createWithFont("", kGameFont, 36), 1);
    verdict_->setColor(kBlack);
    verdict_->setPosition(400, kVerdictY);
    code_ = addChild(Label::createWithFont("", kGameFont, 34), 1);
    code_->setColor(kBlack);
    code_->setPosition(400, kCodeY);
    howTo_ = addChild(Label::createWithFont("", kGameFont, 28), 1);
    howTo_->setColor(kBlack);
    howTo_->setPosition(400, kCodeY - 44);
    // Comes last, since it fills in the board, palette, buttons and labels made above.
    showDraft();

    enableKeys();
    scheduleUpdate();
    return true;
}

void EditorLayer::buildBoard() {
    auto board = Node::create();
    board->setPosition(kBoardOrigin);
    board->setScale(kBoardScale);
    board_ = addChild(std::move(board), 0);
    addBoardFrame(*board_);
    pieces_ = board_->addChild(Node::create(), 1);

    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        // The skipped cells leave their entry in cells_ empty, which is why nameCellsAndShapes
        // checks each one.
        if (!isPlayingCell(cell)) continue;
        auto button = std::make_unique<CellButton>();
        // A cell's size in the game's units, scaled like the board, so that the tap area matches
        // the cell as drawn.
        button->setContentSize({boardgeo::kCell, boardgeo::kCell});
        button->setScale(kBoardScale);
        button->setPosition(cellCentre(cell));
        button->setCallback([this, cell](Button&) { menuCellCallback(cell); });
        cells_[static_cast<std::size_t>(cell)] = menu_->addButton(std::move(button));
    }
}

void EditorLayer::buildPalette() {
    for (int i = 0; i < 7; ++i) {
        // Index 3 stands at x 400, the first at 88 and the last at 712. Plates of 96 at steps of
        // 104 leave 8 units between them.
        const Vec2 centre{400 + (static_cast<float>(i) - 3) * kPaletteStep, kPaletteY};
        auto button = ImageButton::create("button-white.png", "button-gray.png", "",
                                          [this, i](Button&) { menuShapeCallback(i); });
        const Size own = button->contentSize();
        if (own.width > 0 && own.height > 0) {
            button->setScaleX(kPaletteSize / own.width);
            button->setScaleY(kPaletteSize / own.height);
        }
        button->setPosition(centre);
        button->setMinimumHitSize({kFingertip, kFingertip});
        button->setAccessibleName(announcement::pieceName(kEditorShapes[i]));
        palette_[static_cast<std::size_t>(i)] = menu_->addButton(std::move(button));
        // The shape drawn over its button at a size that fits: its longer side 80 units.
        const std::uint8_t shape = kEditorShapes[i];
        const boardgeo::CellSize size = boardgeo::shapeCells(shape);
        // A shape whose longer side is two cells gets 40 units a cell, a single cell gets 80.
        const float cell = 80.0f / static_cast<float>(std::max(size.w, size.h));
        addShapePicture(*this, shape, centre, cell, 2);
    }
    // Over the plates' menu and under the shapes' pictures.
    chosenPlate_ = addSprite(*this, "button-white.png", palette_[0]->position(), kPaletteSize,
                             kPaletteSize, 1);
    if (chosenPlate_) chosenPlate_->setColor(kChosenPlate);
}

void EditorLayer::buildButtons() {
    // A step of 248 puts the three columns at x 152, 400 and 648.
    const float step = kButtonWidth + kButtonGap;
    undoButton_ = menu_->addButton(whitePlateButton(
        creatorscreen::kUndo.shown(), {400 - step, kFirstRowY}, {kButtonWidth, kButtonHeight},
        kButtonCaption, [this](Button& b) { menuUndoCallback(b); }));
    menu_->addButton(whitePlateButton(creatorscreen::kClear.shown(), {400, kFirstRowY},
                                      {kButtonWidth, kButtonHeight}, kButtonCaption,
                                      [this](Button& b) { menuClearCallback(b); }));
    hardestButton_ = menu_->addButton(whitePlateButton(
        creatorscreen::kHardest.shown(), {400 + step, kFirstRowY}, {kButtonWidth, kButtonHeight},
        kButtonCaption, [this](Button& b) { menuHardestCallback(b); }));
    saveButton_ = menu_->addButton(whitePlateButton(
        creatorscreen::kSave.shown(), {400 - step, kSecondRowY}, {kButtonWidth, kButtonHeight},
        kButtonCaption, [this](Button& b) { menuSaveCallback(b); }));
    playButton_ = menu_->addButton(whitePlateButton(
        creatorscreen::kPlay.shown(), {400, kSecondRowY}, {kButtonWidth, kButtonHeight},
        kButtonCaption, [this](Button& b) { menuPlayCallback(b); }));
    shareButton_ = menu_->addButton(whitePlateButton(
        creatorscreen::kShare.shown(), {400 + step, kSecondRowY}, {kButtonWidth, kButtonHeight},
        kButtonCaption, [this](Button& b) { menuShareCallback(b); }));
}

void EditorLayer::onEnterTransitionFinished() {
    leavePuzzle(ctx_);
}

void EditorLayer::showDraft() {
    if (pieces_) {
        // The pictures are made anew from the draft each time, so no edit has to work out which of
        // them changed.
        pieces_->removeAllChildren();
        const Board& draft = editor_.draft();
        for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
            const std::uint8_t shape = draft.cells[cell];
            // A piece is drawn once, whole, from the cell that holds its shape; cells with other
            // values add no picture.
            if (!isPlayingCell(cell) || !isShape(shape)) continue;
            addShapePicture(*pieces_, shape, pieceCentre(cell, shape), boardgeo::kCell, 0);
        }
    }
    for (int i = 0; i < 7; ++i)
        if (kEditorShapes[i] == editor_.chosen() && chosenPlate_ && palette_[i])
            chosenPlate_->setPosition(palette_[i]->position());
    nameCellsAndShapes();
    showVerdict();
}

void EditorLayer::nameCellsAndShapes() {
    // A screen reader hears what stands on each cell and which shape is chosen.
    for (int cell = kFirstCell; cell <= kLastCell; ++cell)
        if (Button* button = cells_[static_cast<std::size_t>(cell)].get())
            button->setAccessibleName(announcement::cellName(editor_.draft(), cell));
    for (int i = 0; i < 7; ++i)
        if (Button* button = palette_[static_cast<std::size_t>(i)].get())
            button->setAccessibleName(kEditorShapes[i] == editor_.chosen()
                                          ? announcement::chosenPiece(kEditorShapes[i])
                                          : announcement::pieceName(kEditorShapes[i]));
}

void EditorLayer::showVerdict() {
    const Verdict v = editor_.verdict();
    if (verdict_) verdict_->setText(verdictText(v, storedJapanese()));
    const bool solvable = v.kind == VerdictKind::Solvable;
    if (undoButton_) undoButton_->setEnabled(editor_.canUndo());
    // A draft already at the exit cannot be played, but it can still be swapped for the hardest
    // start, so this button stays on for it.
    if (hardestButton_) hardestButton_->setEnabled(solvable || v.kind == VerdictKind::AtExit);
    if (playButton_) playButton_->setEnabled(solvable);
    if (saveButton_) saveButton_->setEnabled(solvable);
    // Sharing does not wait for a solution: a draft still being checked can be shared too.
    if (shareButton_)
        shareButton_->setEnabled(v.kind != VerdictKind::PlaceGirl &&
                                 v.kind != VerdictKind::EmptyCells);
}

void EditorLayer::update(float) {
    // Stands before the return below, or a clipboard answer would go unseen whenever no check is
    // running.
    if (sharing_ && sharing_->outcome != ShareOutcome::Pending) showShared();
    if (editor_.verdict().kind != VerdictKind::Checking) return;
    // One step a frame, of the size the model sets for a frame.
    if (editor_.advance()) showVerdict();
}

void EditorLayer::edited(EditResult result) {
    // Any other result leaves the pictures, the shared code and a copy still pending as they are.
    if (result != EditResult::Done) return;
    // The code shared was of the puzzle before this edit: a late answer shows nothing.
    sharing_.reset();
    if (code_) code_->setText("");
    if (howTo_) howTo_->setText("");
    showDraft();
}

void EditorLayer::menuCellCallback(int cell) {
    edited(editor_.tap(cell));
}

void EditorLayer::menuShapeCallback(int paletteIndex) {
    if (paletteIndex < 0 || paletteIndex >= 7) return;
    // Does not go through edited: choosing a shape is no change to the puzzle, so a shared code
    // stays on screen.
    editor_.choose(kEditorShapes[paletteIndex]);
    showDraft();
}

void EditorLayer::menuUndoCallback(Button&) {
    edited(editor_.undo());
}

void EditorLayer::menuClearCallback(Button&) {
    edited(editor_.clear());
}

void EditorLayer::menuHardestCallback(Button&) {
    edited(editor_.takeHardestStart());
}

void EditorLayer::menuPlayCallback(Button&) {
    const Verdict v = editor_.verdict();
    // The verdict's number is passed on as the minimum, which it is only for a solvable draft.
    if (v.kind != VerdictKind::Solvable) return;
    // The game gets a group object of its own, so later edits here do not alter it.
    choosePuzzle(ctx_, editor_.draft(), v.number, creatorscreen::kDraftName.shown(),
                 std::make_shared<const PuzzleGroup>(editor_.group()));
    // A saved draft keeps its best count and stars with the saved puzzle.
    if (savedIndex_ >= 0 && savedDraft_ == editor_.draft()) ctx_.puzzle.savedIndex = savedIndex_;
    navigation_.open(Destination::Game);
}

void EditorLayer::menuSaveCallback(Button&) {
    // Asks only when a changed, solvable draft came from a saved puzzle. Otherwise saveDraft
    // settles it, with its message if the draft is not solvable.
    if (editingIndex_ >= 0 && hasUnsavedChanges() &&
        editor_.verdict().kind == VerdictKind::Solvable) {
        openBoxWith(createGameChoice(creatorscreen::withNumber(creatorscreen::kSaveAsQuestion,
                                                               editingIndex_ + 1),
                                     {{creatorscreen::kReplace.shown(), CMessageBox::kResultYes},
                                      {creatorscreen::kAsNew.shown(), CMessageBox::kResultAfter},
                                      {creatorscreen::kCancel.shown(), CMessageBox::kResultNo}}),
                    &EditorLayer::onSaveAsAnswered);
        return;
    }
    saveDraft(editingIndex_ >= 0);
}

// Saves the draft and returns whether it is now in the list. An equal board already saved is used
// first, then the edited puzzle is replaced if overEdited, then a new entry is added. If puzzle 3
// is edited into the same board as puzzle 5, nothing is written: index is 4, the message names
// puzzle 5, and editing goes on with that one.
bool EditorLayer::saveDraft(bool overEdited) {
    const Verdict v = editor_.verdict();
    if (v.kind != VerdictKind::Solvable) {
        if (code_) code_->setText(creatorscreen::kOnlySolvable.shown());
        return false;
    }
    const Board& draft = editor_.draft();
    int index = findSavedPuzzle(draft);
    // If the replacement fails, index stays negative and the draft is saved as a new puzzle below.
    if (index < 0 && overEdited && replaceSavedPuzzle(editingIndex_, draft, v.number))
        index = editingIndex_;
    if (index < 0) index = savePuzzle(draft, v.number);
    if (howTo_) howTo_->setText("");
    if (code_) {
        // showShared may have shrunk this label for a long link.
        code_->setScale(1);
        code_->setText(index < 0 ? creatorscreen::kListFull.shown()
                                 : creatorscreen::withNumber(creatorscreen::kSavedAs, index + 1));
    }
    // With no room left, savedIndex_, savedDraft_ and baseline_ keep their values, so the draft is
    // not taken for saved.
    if (index < 0) return false;
    savedIndex_ = index;
    savedDraft_ = baseline_ = draft;
    // Later saves then replace the entry just written. A puzzle begun here keeps -1, so saving it
    // again after more edits adds another entry without a question.
    if (editingIndex_ >= 0) editingIndex_ = index;
    return true;
}

void EditorLayer::onSaveAsAnswered(std::int32_t result) {
    closeBox();
    // Cancel gives kResultNo, which matches neither line: the box closes and nothing is saved.
    if (result == CMessageBox::kResultYes) saveDraft(true);
    if (result == CMessageBox::kResultAfter) saveDraft(false);
}

void EditorLayer::openBoxWith(std::unique_ptr<CMessageBox> box,
                              void (EditorLayer::*answered)(std::int32_t)) {
    if (!box) return;
    // Serves both questions: the method passed in gets the chosen button's result and closes the
    // box itself.
    box->closeCallback = [this, answered](std::int32_t result) { (this->*answered)(result); };
    box_ = addChild(std::move(box), kBoxZ);
}

void EditorLayer::closeBox() {
    if (box_) box_->removeFromParent();
    box_.reset();
}

void EditorLayer::askBeforeLeaving() {
    if (!hasUnsavedChanges()) {
        leave();
        return;
    }
    openBoxWith(createGameChoice(creatorscreen::kLeaveQuestion.shown(),
                                 {{creatorscreen::kSave.shown(), CMessageBox::kResultYes},
                                  {creatorscreen::kDiscard.shown(), CMessageBox::kResultAfter},
                                  {creatorscreen::kStay.shown(), CMessageBox::kResultNo}}),
                &EditorLayer::onLeaveAnswered);
}

void EditorLayer::onLeaveAnswered(std::int32_t result) {
    closeBox();
    // Discard leaves at once, Save only if it worked. With a full list or a draft that is not
    // solvable, saveDraft returns false and the player stays, with the reason shown in code_.
    if (result == CMessageBox::kResultAfter ||
        (result == CMessageBox::kResultYes && saveDraft(editingIndex_ >= 0)))
        leave();
}

void EditorLayer::leave() {
    navigation_.back();
}

void EditorLayer::menuShareCallback(Button&) {
    const std::string code = encodeShareCode(editor_.draft());
    // Without a code for this draft nothing is copied, and the text on screen stays.
    if (code.empty() || !code_) return;
    // Where the game has an address of its own (a web page), a link that opens the puzzle;
    // elsewhere the code, with where to type it.
    const std::string address = pageAddress();
    sharedText_ = address.empty() ? code : address + "#p=" + code;
    // Kept so that update can watch for the outcome. The text is shown straight away, and the note
    // about copying follows if the answer comes later.
    sharing_ = copyToClipboard(sharedText_);
    showShared();
    if (howTo_) howTo_->setText(address.empty() ? creatorscreen::kShareHowTo.shown() : "");
}

void EditorLayer::showShared() {
    if (!code_) return;
    // "(copied)" only once the device said so: a browser's clipboard may answer frames later.
    const bool copied = sharing_ && sharing_->outcome == ShareOutcome::Copied;
    code_->setText(sharedText_ + (copied ? creatorscreen::kCopied.shown() : ""));
    code_->setScale(1);
    // A link wider than 760 units is shrunk to fit: one of 950 is drawn at 0.8.
    if (const float w = code_->contentSize().width; w > 760) code_->setScale(760 / w);
    // A settled answer is shown once: with sharing_ empty, update no longer calls this.
    if (sharing_ && sharing_->outcome != ShareOutcome::Pending) sharing_.reset();
}

void EditorLayer::onKeyReleased(Key key) {
    if (key != Key::Back) return;
    // The Back key asks the same question as the arrow, so neither way out drops changes unasked.
    askBeforeLeaving();
}

void EditorLayer::menuBackCallback(Button&) {
    askBeforeLeaving();
}
