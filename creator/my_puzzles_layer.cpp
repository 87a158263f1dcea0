/*
 * Lists the saved puzzles as pages of cells and starts a game from one of them, from a generated
 * puzzle or from the puzzle of the day. Long searches do not run inside a tap: a callback starts a
 * check or a generator in work_, update runs it slice by slice, and the result goes into the play
 * context before the game screen opens. Puzzles are known by their index in the stored list, which
 * the actions on a cell load afresh, so showSaved has to follow a change to keep cells, page and
 * marker in step. Coming back from another screen, onEnterTransitionFinished takes over a solved
 * result and redraws.
 */
#include "creator/my_puzzles_layer.h"

#include "core/daily_puzzle.h"
#include "creator/board_thumbnail.h"
#include "creator/creator_buttons.h"
#include "creator/creator_screen_texts.h"
#include "levels/daily_stats.h"
#include "levels/puzzle_in_play.h"
#include "levels/saved_puzzles.h"
#include "platform/base/clock.h"
#include "play/creator_texts.h"
#include "play/puzzle_editor.h"
#include "ui/grid_keys.h"
#include "ui/ui_kit.h"
#include "util/text.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kFaultColour{180, 20, 20, 255};
constexpr Color kMarkColour{230, 140, 30, 255};
// The grid of saved puzzles: kColumns a row, two rows, below the top bar.
constexpr int kColumns = 4;
// Between the page arrows' fingertip-sized tap areas at the screen's sides.
constexpr float kCell = 150, kGridLeft = 100, kGridTop = 1260;
// The width an arrow is drawn at; its tap area is set apart from this, by kFingertip.
constexpr float kArrowWidth = 70;
constexpr float kSmallWidth = 170, kSmallHeight = 72;
constexpr float kSmallCaption = 32;
// Above the menu, grid and labels, which are added at 1, so an open box covers them.
constexpr int kBoxZ = 6;
// The choice box's answer for delete, beside its yes (play), after (edit) and no (cancel).
constexpr std::int32_t kResultDelete = 4;

// The picture is scaled to kArrowWidth whatever its own size, while the minimum hit size keeps the
// tap area at a fingertip or more.
std::unique_ptr<ImageButton> arrowButton(const char* normal, const char* pressed, Vec2 centre,
                                         Button::Callback cb) {
    auto button = ImageButton::create(normal, pressed, "", std::move(cb));
    const float own = button->contentSize().width;
    // A picture of no width keeps its scale, since dividing by it would give no usable number.
    if (own > 0) button->setScale(kArrowWidth / own);
    button->setPosition(centre);
    button->setMinimumHitSize({kFingertip, kFingertip});
    return button;
}

// Today as the device's calendar has it.
CalendarDate today() {
    return todayDate();
}

} // namespace

std::unique_ptr<Scene> MyPuzzlesLayer::createScene(const ScreenContext& context) {
    return sceneWith<MyPuzzlesLayer>(context);
}

// Builds the fixed parts once; what depends on the stored list is left to showSaved. The menu
// comes first because the frame and the buttons are put into it.
bool MyPuzzlesLayer::init() {
    if (!Layer::init()) return false;
    menu_ = addChild(Menu::create(), 1);
    menu_->setPosition(0, 0);
    addTitledPaperFrame(*this, creatorscreen::kTitle.shown(), *menu_,
                        [this](Button& b) { menuBackCallback(b); });

    menu_->addButton(bluePlateButton(creatorscreen::kMake.shown(), {400, 850},
                                     [this](Button& b) { menuMakeCallback(b); }));
    auto caption = Label::createWithFont(creatorscreen::kGenerated.shown(), kGameFont, 40);
    caption->setColor(kBlack);
    caption->setPosition(400, 760);
    addChild(std::move(caption), 1);
    for (int d = 0; d < kDifficultyCount; ++d) {
        // Spreads the buttons evenly around x = 400, each 170 wide with a gap of 10: d = 0, 1, 2,
        // 3 gives 130, 310, 490 and 670.
        const float x = 400 + (static_cast<float>(d) - 1.5f) * (kSmallWidth + 10);
        menu_->addButton(whitePlateButton(
            creatortext::kDifficulty[d].shown(), {x, 690}, {kSmallWidth, kSmallHeight},
            kSmallCaption,
            [this, d](Button&) { menuGenerateCallback(static_cast<Difficulty>(d)); }));
    }
    menu_->addButton(bluePlateButton(creatorscreen::kToday.shown(), {400, 570},
                                     [this](Button& b) { menuTodayCallback(b); }));
    menu_->addButton(bluePlateButton(creatorscreen::kEnterCode.shown(), {400, 450},
                                     [this](Button& b) { menuCodeCallback(b); }));
    // The day today's puzzle is of, so that a new day shows when it comes.
    auto day = Label::createWithFont("", kGameFont, 28);
    day->setColor(kBlack);
    day->setPosition(400, 512);
    todayLabel_ = addChild(std::move(day), 1);
    showToday();
    menu_->addButton(bluePlateButton(creatorscreen::kStatistics.shown(), {400, 165},
                                     [this](Button& b) { menuStatisticsCallback(b); }));

    auto progress = Label::createWithFont("", kGameFont, 36);
    progress->setColor(kBlack);
    progress->setPosition(400, 360);
    progress_ = addChild(std::move(progress), 1);

    prevArrow_ = menu_->addButton(arrowButton("arrow_left_black.png", "arrow_left_gray.png",
                                              {kFingertip / 2, kGridTop - kCell / 2},
                                              [this](Button&) { doPrevPage(); }));
    nextArrow_ = menu_->addButton(arrowButton("arrow_right_black.png", "arrow_right_gray.png",
                                              {800 - kFingertip / 2, kGridTop - kCell / 2},
                                              [this](Button&) { doNextPage(); }));
    // Needed before showSaved, which returns at once without a grid. It holds the labels,
    // thumbnails and stars; the cells themselves are buttons and go into the menu.
    grid_ = addChild(Node::create(), 1);
    undoDelete_ = menu_->addButton(
        whitePlateButton(creatorscreen::kUndoDelete.shown(), {400, 268}, {320, 100}, 36,
                         [this](Button& b) { menuUndoDeleteCallback(b); }));
    undoDelete_->setVisible(false);
    showSaved();

    enableKeys();
    // The frame updates drive the long press, the change of day and the slices of a running
    // search.
    scheduleUpdate();
    return true;
}

// Throws away the shown page and builds it again from the stored list. Callers set page_ and
// markedIndex_ first and may leave page_ too high, since it is brought into range here.
void MyPuzzlesLayer::showSaved() {
    if (!grid_) return;
    grid_->removeAllChildren();
    // The marker is a child of the layer and the cells are children of the menu, so emptying the
    // grid does not remove them.
    if (marker_) marker_->removeFromParent();
    marker_ = {};
    for (auto& cell : cells_)
        if (cell) cell->removeFromParent();
    cells_.clear();
    if (undoDelete_) undoDelete_->setVisible(!deleted_.empty());
    const std::vector<SavedPuzzle> saved = loadSavedPuzzles();
    savedCount_ = static_cast<int>(saved.size());
    // Rounds up, so a part-filled last page counts. An empty list still has one page, which keeps
    // the upper bound of the clamp below from falling under 0.
    const int pages = std::max(1, (savedCount_ + kPerPage - 1) / kPerPage);
    // Deleting the only puzzle of the last page leaves page_ one too high; this steps back to the
    // page before.
    page_ = std::clamp(page_, 0, pages - 1);
    if (prevArrow_) prevArrow_->setVisible(page_ > 0);
    if (nextArrow_) nextArrow_->setVisible(page_ < pages - 1);
    if (saved.empty()) {
        auto none = Label::createWithFont(creatorscreen::kNoneSaved.shown(), kGameFont, 34);
        none->setColor(kBlack);
        none->setPosition(400, kGridTop - kCell);
        grid_->addChild(std::move(none));
        return;
    }
    firstShown_ = page_ * kPerPage;
    for (int i = firstShown_; i < std::min(savedCount_, firstShown_ + kPerPage); ++i) {
        const SavedPuzzle& p = saved[static_cast<std::size_t>(i)];
        const int at = i - firstShown_;
        // The centre of the cell, filled left to right and then downwards, as y grows upwards. For
        // at = 5 the column is 1 and the row 1, which gives x = 100 + 150 * 1.5 = 325 and y = 1260
        // - 150 * 1.5 = 1035.
        const Vec2 centre{kGridLeft + kCell * (static_cast<float>(at % kColumns) + 0.5f),
                          kGridTop - kCell * (static_cast<float>(at / kColumns) + 0.5f)};
        // One whose minimum is not known is checked when tapped. Every cell takes a long
        // press, so that one that cannot be played can still be deleted.
        const bool playable = p.playable();
        auto cell = ImageButton::create(playable ? "button-white.png" : "button-gray.png",
                                        "button-gray.png", "button-gray.png",
                                        [this, i](Button&) { menuPuzzleCallback(i); });
        const Size own = cell->contentSize();
        if (own.width > 0 && own.height > 0) {
            // Width and height are scaled apart, so a picture of any shape fills a square of 138
            // and leaves 12 between neighbours.
            cell->setScaleX((kCell - 12) / own.width);
            cell->setScaleY((kCell - 12) / own.height);
        }
        cell->setPosition(centre);
        if (i == markedIndex_) {
            // The one just solved, framed under its cell.
            auto mark = RectNode::create(kMarkColour, kCell - 4, kCell - 4);
            mark->setPosition(centre.x - (kCell - 4) / 2, centre.y - (kCell - 4) / 2);
            marker_ = addChild(std::move(mark), 0);
        }
        // Pushed in the order of the list, one for each index, so that cells_[at] is the puzzle
        // firstShown_ + at. puzzleCell, the long press and the key all count on this.
        cells_.push_back(menu_->addButton(std::move(cell)));

        auto number = Label::createWithFont(tostr(i + 1), kGameFont, 34);
        number->setColor(kBlack);
        number->setPosition(centre.x - 44, centre.y + 44);
        grid_->addChild(std::move(number), 2);
        // Only a well-formed puzzle has its board drawn; a broken one shows just its number and
        // text.
        if (p.wellFormed) addBoardThumbnail(*grid_, p.board, {centre.x, centre.y + 12}, 12, 2);
        std::string about;
        // The first case that holds gives the text, so a broken or impossible puzzle is not
        // described by its minimum. A minimum of 0 or less means not known.
        if (!p.wellFormed)
            about = creatorscreen::kBroken.shown();
        else if (p.impossible)
            about = creatorscreen::kNoWayOutShort.shown();
        else if (p.minSteps <= 0)
            about = creatorscreen::kUnknownMinimum.shown();
        else
            about = creatorscreen::withNumber(creatorscreen::kMinimum, p.minSteps);
        auto line = Label::createWithFont(about, kGameFont, 22);
        line->setColor(playable ? kBlack : kFaultColour);
        line->setPosition(centre.x, centre.y - 32);
        // Narrowed to stay inside its cell.
        if (const float w = line->contentSize().width; w > kCell - 24)
            line->setScale((kCell - 24) / w);
        grid_->addChild(std::move(line), 2);
        if (p.best > 0) {
            auto best = Label::createWithFont(
                creatorscreen::withNumber(creatorscreen::kBest, p.best), kGameFont, 22);
            best->setColor(kBlack);
            best->setPosition(centre.x, centre.y - 53);
            grid_->addChild(std::move(best), 2);
        }
        // A value outside 0 to 3 draws no star, so no other picture name is ever put together
        // here.
        if (p.stars >= 0 && p.stars <= 3)
            addSprite(*grid_, "star_x" + tostr(p.stars) + ".png", {centre.x + 36, centre.y + 46},
                      52, 0, 2);
    }
}

// Takes an index in the whole list, not on the page: with firstShown_ at 8, index 10 is the cell
// at 2. Gives null for a puzzle that is not on the shown page.
Button* MyPuzzlesLayer::puzzleCell(int index) const {
    const int at = index - firstShown_;
    if (at < 0 || at >= static_cast<int>(cells_.size())) return nullptr;
    return cells_[static_cast<std::size_t>(at)].get();
}

void MyPuzzlesLayer::doPrevPage() {
    if (working() || page_ == 0) return;
    --page_;
    showSaved();
}

void MyPuzzlesLayer::doNextPage() {
    // The next page begins at (page_ + 1) * kPerPage, so it exists only when that index is below
    // the count. A last page that is exactly full has none after it.
    if (working() || (page_ + 1) * kPerPage >= savedCount_) return;
    ++page_;
    showSaved();
}

// A tap on a cell, and also the choice box's play answer. It ends in one of three ways: the choice
// box for a puzzle that cannot be played, the game when the puzzle can be chosen at once, or a
// check of its minimum first.
void MyPuzzlesLayer::menuPuzzleCallback(int index) {
    if (working()) return;
    // The release that ends a long press arrives here as a tap as well. It is swallowed once, or
    // it would start the puzzle whose choice box has just opened.
    if (longPressed_ == index) {
        longPressed_ = -1;
        return;
    }
    const std::vector<SavedPuzzle> saved = loadSavedPuzzles();
    if (index >= 0 && index < static_cast<int>(saved.size()) &&
        !saved[static_cast<std::size_t>(index)].playable()) {
        // Nothing to play: what can be done with it instead.
        openChoice(index);
        return;
    }
    if (chooseSavedPuzzle(ctx_, index))
        navigation_.open(Destination::Game);
    else
        checkSaved(index);
}

// Starts the search for a minimum that is not known. An index outside the list, an unplayable
// puzzle or one with a known minimum is left alone without a message.
void MyPuzzlesLayer::checkSaved(int index) {
    const std::vector<SavedPuzzle> saved = loadSavedPuzzles();
    if (index < 0 || index >= static_cast<int>(saved.size())) return;
    const SavedPuzzle& p = saved[static_cast<std::size_t>(index)];
    if (!p.playable() || p.minSteps > 0) return;
    checking_ = std::make_shared<PuzzleGroup>();
    checking_->start(p.board);
    checkingIndex_ = index;
    // A copy, because the loaded list ends with this method while checkDone still needs the board
    // for its verdict.
    checkingBoard_ = p.board;
    // The task holds a plain pointer: checking_ owns the group and lets go of it only in
    // checkDone, after the work has ended. The task returns true once the search is over.
    PuzzleGroup* group = checking_.get();
    work_.start(
        [group] { return group->step(PuzzleGroup::kFrameBudget) != GroupState::Searching; });
    showProgress();
}

// Turns the finished search into either a refusal under the grid or a recorded minimum and a
// started game.
void MyPuzzlesLayer::checkDone() {
    // Moving the pointer out empties checking_, so update and showProgress no longer see a check,
    // while the local one keeps the group alive to the end of this method.
    const std::shared_ptr<PuzzleGroup> group = std::move(checking_);
    const int index = checkingIndex_;
    const Verdict verdict = groupVerdict(*group, checkingBoard_);
    const Text* refusal = verdict.kind == VerdictKind::TooLarge   ? &creatorscreen::kTooLargeToPlay
                          : verdict.kind == VerdictKind::NoWayOut ? &creatorscreen::kNoWayOutToPlay
                          : verdict.kind == VerdictKind::AtExit   ? &creatorscreen::kAtExitToPlay
                                                                  : nullptr;
    if (refusal) {
        // A proven dead end is kept as such; a group too large stays not known.
        if (verdict.kind == VerdictKind::NoWayOut && group->state() == GroupState::Done)
            recordPuzzleMinimum(index, 0);
        // The list is drawn again before the message is set, as the cell may now read differently.
        // showSaved leaves progress_ alone.
        showSaved();
        if (progress_) progress_->setText(refusal->shown());
        return;
    }
    recordPuzzleMinimum(index, verdict.number);
    showSaved();
    if (progress_) progress_->setText("");
    if (!chooseSavedPuzzle(ctx_, index)) return;
    // The finished group goes along with the chosen puzzle, so its search outlives this method and
    // need not be made again.
    ctx_.puzzle.group = group;
    navigation_.open(Destination::Game);
}

// Offers what the puzzle allows: play if it is playable, edit if it is well formed, delete and
// cancel in any case. A broken puzzle therefore gets just the last two.
void MyPuzzlesLayer::openChoice(int index) {
    if (working()) return;
    const std::vector<SavedPuzzle> saved = loadSavedPuzzles();
    if (index < 0 || index >= static_cast<int>(saved.size())) return;
    const SavedPuzzle& p = saved[static_cast<std::size_t>(index)];
    std::vector<CMessageBox::Choice> choices;
    if (p.playable()) choices.push_back({creatorscreen::kPlayIt.shown(), CMessageBox::kResultYes});
    if (p.wellFormed)
        choices.push_back({creatorscreen::kEditIt.shown(), CMessageBox::kResultAfter});
    choices.push_back({creatorscreen::kDeleteIt.shown(), kResultDelete});
    choices.push_back({creatorscreen::kCancel.shown(), CMessageBox::kResultNo});
    openBoxWith(createGameChoice(creatorscreen::withNumber(creatorscreen::kPuzzleNumber, index + 1),
                                 std::move(choices)),
                [this, index](std::int32_t result) { onChoiceAnswered(index, result); });
}

void MyPuzzlesLayer::onChoiceAnswered(int index, std::int32_t result) {
    // The box is closed before the answer is acted on. The delete branch opens a second box into
    // the same box_, and closing afterwards would remove that one instead.
    closeBox();
    if (result == CMessageBox::kResultYes) {
        menuPuzzleCallback(index);
    } else if (result == CMessageBox::kResultAfter) {
        // The index has to be in the context before the editor is opened, as it tells which saved
        // puzzle to change.
        ctx_.puzzleToEdit = index;
        navigation_.open(Destination::PuzzleEditor);
    } else if (result == kResultDelete) {
        openBoxWith(
            createGameYesNo(creatorscreen::withNumber(creatorscreen::kDeleteQuestion, index + 1)),
            [this, index](std::int32_t answer) { onDeleteAnswered(index, answer); });
    }
}

void MyPuzzlesLayer::onDeleteAnswered(int index, std::int32_t result) {
    closeBox();
    if (result != CMessageBox::kResultYes) return;
    const std::vector<SavedPuzzle> saved = loadSavedPuzzles();
    if (index < 0 || index >= static_cast<int>(saved.size())) return;
    // A copy taken before the removal; it is what undo puts back.
    const SavedPuzzle gone = saved[static_cast<std::size_t>(index)];
    if (!removeSavedPuzzle(index)) return;
    // The index is the place the puzzle had at the moment of this deletion, with earlier deletions
    // already made. Undo must therefore go backwards, last deletion first.
    deleted_.push_back({index, gone});
    // The mark is an index too, and after a removal the same index may be another puzzle.
    markedIndex_ = -1;
    if (progress_) progress_->setText("");
    showSaved();
}

void MyPuzzlesLayer::menuUndoDeleteCallback(Button&) {
    if (working() || deleted_.empty()) return;
    const Deleted last = deleted_.back();
    // When the puzzle cannot be put back, its entry stays on the stack, so undo can be tried again
    // once there is room.
    if (!restoreSavedPuzzle(last.index, last.puzzle)) {
        if (progress_) progress_->setText(creatorscreen::kListFull.shown());
        return;
    }
    deleted_.pop_back();
    // savedCount_ is still the count from before the restore, which is also the index of a puzzle
    // added at the end. The smaller of the two thus gives the page the puzzle is on, even if the
    // list is now shorter than its old index.
    page_ = std::min(last.index, savedCount_) / kPerPage;
    showSaved();
}

// The answer goes to the given callback, which is set before the box is added. The callbacks used
// here call closeBox themselves.
void MyPuzzlesLayer::openBoxWith(std::unique_ptr<CMessageBox> box,
                                 std::function<void(std::int32_t)> answered) {
    if (!box) return;
    box->closeCallback = std::move(answered);
    box_ = addChild(std::move(box), kBoxZ);
}

void MyPuzzlesLayer::closeBox() {
    if (box_) box_->removeFromParent();
    box_.reset();
}

// Called each frame, before any work slice. It times how long one cell stays pressed and opens its
// choice box once the time is up, while the finger is still down.
void MyPuzzlesLayer::watchLongPress(float dt) {
    int held = -1;
    for (std::size_t at = 0; at < cells_.size(); ++at)
        if (cells_[at] && cells_[at]->isPressed()) held = firstShown_ + static_cast<int>(at);
    if (held < 0) {
        // A release off the cell after a long press leaves no press to swallow.
        if (heldIndex_ < 0) longPressed_ = -1;
        heldIndex_ = -1;
        heldFor_ = 0;
        return;
    }
    // A new press, or a slide onto another cell, starts timing from 0; the time of this first
    // frame is not counted.
    if (held != heldIndex_) {
        heldIndex_ = held;
        heldFor_ = 0;
        return;
    }
    heldFor_ += dt;
    // longPressed_ keeps the box from opening again on each later frame of the same press, and
    // box_ keeps a second one from opening over the first.
    if (heldFor_ >= kLongPressSeconds && longPressed_ != held && !box_) {
        longPressed_ = held;
        openChoice(held);
    }
}

// The keyboard's way to the choice box: M on the focused cell does what a long press does. A held
// key is ignored after its first press.
void MyPuzzlesLayer::onKeyPressed(const KeyPress& press) {
    if (press.letter != 'm' || press.ctrl || press.alt || press.repeat) return;
    Button* focused = focusedButton();
    for (std::size_t at = 0; at < cells_.size(); ++at)
        if (focused && cells_[at].get() == focused) openChoice(firstShown_ + static_cast<int>(at));
}

void MyPuzzlesLayer::onEnterTransitionFinished() {
    // Deleting is undone only on the visit that did it: the screens above may change the list.
    deleted_.clear();
    // Must come before leavePuzzle, as the result is read from the puzzle in play, and before
    // showSaved, which uses the page and mark set here.
    if (ctx_.puzzle.active && ctx_.puzzle.backToList && ctx_.puzzle.solvedIn > 0)
        showSolved(ctx_.puzzle);
    leavePuzzle(ctx_);
    // A puzzle saved or solved on the screens above shows at once, and so does a new day.
    showSaved();
    showToday();
}

// Turns to the page of the solved puzzle and marks it. A negative savedIndex means it is not in
// the list: nothing is marked, the page stays, and the puzzle's own name is used instead of its
// number.
void MyPuzzlesLayer::showSolved(const PuzzleInPlay& solved) {
    markedIndex_ = solved.savedIndex;
    if (markedIndex_ >= 0) page_ = markedIndex_ / kPerPage;
    const std::string name =
        markedIndex_ >= 0
            ? creatorscreen::withNumber(creatorscreen::kPuzzleNumber, markedIndex_ + 1)
            : solved.name;
    std::string line = creatorscreen::withNumber(creatorscreen::kSolvedIn, solved.solvedIn);
    // The 6 is the length of "{name}"; a text without it is shown as it is.
    if (const std::size_t at = line.find("{name}"); at != std::string::npos)
        line.replace(at, 6, name);
    if (progress_) progress_->setText(line);
}

void MyPuzzlesLayer::showToday() {
    shownDay_ = today();
    if (todayLabel_) todayLabel_->setText(formatDate(shownDay_));
}

void MyPuzzlesLayer::update(float dt) {
    watchLongPress(dt);
    // Compared each frame, so a screen left open past midnight shows the new day.
    if (!(today() == shownDay_)) showToday();
    if (!work_.running()) return;
    const bool ended = work_.runSlice();
    // Before the ending is handled, so that the final text or the cleared line replaces the
    // progress and not the other way round.
    showProgress();
    if (!ended) return;
    // One piece of work runs at a time, so without a check it was the generator that ended, and
    // generator_ is set below.
    if (checking_) {
        checkDone();
        return;
    }
    const PuzzleGenerator& made = *generator_;
    if (made.state() != GeneratorState::Done) {
        if (progress_) progress_->setText(creatorscreen::kGaveUp.shown());
        generator_.reset();
        return;
    }
    // The group stays with the generator that found it; the hint reads it through this.
    std::shared_ptr<const PuzzleGroup> group(generator_, &generator_->group());
    // pendingDay_ is the day when the button was pressed and today() the day now; they differ when
    // midnight passes during the search.
    if (pendingDaily_)
        chooseDailyPuzzle(ctx_, made.result().board, made.result().minSteps, pendingName_,
                          std::move(group), pendingDay_, today());
    else
        choosePuzzle(ctx_, made.result().board, made.result().minSteps, pendingName_,
                     std::move(group));
    // Only this screen's share is dropped. The pointer handed on above shares ownership of the
    // whole generator, so the group inside it lives as long as that pointer is kept. The reference
    // made must not be used after this.
    generator_.reset();
    if (progress_) progress_->setText("");
    navigation_.open(Destination::Game);
}

void MyPuzzlesLayer::showProgress() {
    if (progress_ && checking_) {
        // The search counts in thousandths and the text in whole percent, rounded down: 437 shows
        // as 43.
        progress_->setText(creatorscreen::withNumber(creatorscreen::kChecking,
                                                     checking_->progress().permille / 10));
        return;
    }
    if (!progress_ || !generator_) return;
    // The search of each attempt reports its own progress; across attempts it starts again.
    const int permille = generator_->group().progress().permille;
    std::string text = creatorscreen::kMaking.shown();
    const std::size_t at = text.find("{n}");
    if (at != std::string::npos) text.replace(at, 3, tostr(permille / 10));
    progress_->setText(text);
}

void MyPuzzlesLayer::onKeyReleased(Key key) {
    if (key != Key::Back) return;
    // Back is not held up by working(), unlike the other buttons of this screen.
    navigation_.back();
}

void MyPuzzlesLayer::menuBackCallback(Button&) {
    navigation_.back();
}

void MyPuzzlesLayer::menuMakeCallback(Button&) {
    if (working()) return;
    navigation_.open(Destination::PuzzleEditor);
}

void MyPuzzlesLayer::menuStatisticsCallback(Button&) {
    if (working()) return;
    navigation_.open(Destination::Statistics);
}

void MyPuzzlesLayer::menuCodeCallback(Button&) {
    if (working()) return;
    navigation_.open(Destination::CodeEntry);
}

void MyPuzzlesLayer::menuGenerateCallback(Difficulty difficulty) {
    if (working()) return;
    generator_ = std::make_shared<PuzzleGenerator>();
    // A new puzzle at every press: the seed comes from the time of the press.
    const auto seed = static_cast<std::uint64_t>(platform::clock().nowMicros());
    pendingDaily_ = false;
    // Started before makePuzzle, which only steps the generator and expects it to be set and
    // running.
    generator_->start(seed, difficulty);
    makePuzzle(creatortext::kDifficulty[static_cast<int>(difficulty)].shown());
}

void MyPuzzlesLayer::menuTodayCallback(Button&) {
    if (working()) return;
    generator_ = std::make_shared<PuzzleGenerator>();
    // The puzzle stays that day's, and records there, whenever it is solved.
    pendingDay_ = today();
    pendingDaily_ = true;
    startDailyPuzzle(*generator_, pendingDay_);
    makePuzzle(creatorscreen::kTodayName.shown());
}

// The common end of both ways to generate. The name waits in pendingName_ until update has a
// finished board to go with it.
void MyPuzzlesLayer::makePuzzle(std::string name) {
    pendingName_ = std::move(name);
    // A plain pointer is enough for the task, as generator_ is reset only in update, once the work
    // has ended. Giving up ends the work just as success does, and update tells the two apart.
    PuzzleGenerator* generator = generator_.get();
    work_.start([generator] {
        const GeneratorState s = generator->step(PuzzleGroup::kFrameBudget);
        return s == GeneratorState::Done || s == GeneratorState::GaveUp;
    });
    // Shows the line at once instead of after the first slice.
    showProgress();
}
