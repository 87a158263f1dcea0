/*
 * Runs the screen of a level in play: touches, board keys, screen-reader presses and buttons
 * become calls on play_, and what play_ reports back is shown and spoken. play_ holds the board
 * and the move list; hooks such as onLevelLoaded, onPieceSlid and onSolvedDlgOpened bring the
 * pictures, labels and dialog in line with it. update carries the work that takes time, such as
 * the replay and the search for the exit distance, a frame at a time. While replaying_ is set the
 * board shows the solver's line, and new touches, undo, redo and hints are turned away.
 */
#include "game/game_layer.h"

#include "game/game_texts.h"
#include "levels/banner.h"
#include "levels/daily_stats.h"
#include "levels/exit_counter.h"
#include "levels/interstitial.h"
#include "levels/saved_state.h"
#include "platform/access/access_prefs.h"
#include "platform/actions/moves.h"
#include "platform/audio/audio_engine.h"
#include "platform/base/clock.h"
#include "platform/menu/image_button.h"
#include "platform/menu/menu.h"
#include "platform/scene/stage.h"
#include "platform/speech/announce.h"
#include "play/announcements.h"
#include "play/daily_share.h"
#include "play/hint.h"
#include "play/solve_review.h"
#include "ui/board_frame.h"
#include "ui/grid_keys.h"
#include "ui/message_box.h"
#include "ui/rewarded_offer.h"
#include "ui/screen_frame.h"
#include "ui/ui_kit.h"
#include "util/text.h"

using namespace platform;

namespace {

constexpr const char* kSoundEffectFile = "sound/button58.mp3";
constexpr int kMsgBoxZ = 4;
constexpr double kSlideSeconds = 0.3;
constexpr double kSnapSeconds = 0.1;
constexpr int kBoardRows = 5, kBoardColumns = 4;
void say(const std::string& line, bool passing = false) {
    platform::announce(line, announcement::language(), passing);
}

// The node ends up base * factor wide: a button with base 133.333 and factor 0.75 is 100 wide. A
// node without a width keeps its scale, as there is nothing to divide by.
void scaleToWidth(Node& node, float base, float factor) {
    const float w = node.contentSize().width;
    if (w > 0) node.setScale(base / w * factor);
}

} // namespace

std::unique_ptr<Scene> GameLayer::createScene(const ScreenContext& context) {
    return sceneWith<GameLayer>(context);
}

GameLayer::GameLayer(const ScreenContext& context)
    : ctx_(context.play), navigation_(context.navigation) {}

GameLayer::~GameLayer() = default;

bool GameLayer::init() {
    rewards_ = std::make_unique<RewardListener>();
    // play_ comes before drag_ and boardKeys_, which are built on it.
    play_ = std::make_unique<LevelPlay>(ctx_, *this);
    drag_ = std::make_unique<DragInput>(*play_, *this);
    boardKeys_ = std::make_unique<BoardKeys>(*play_);

    girl_ = std::make_unique<GirlPicture>();

    addPaperBackground(*this);
    addBoardFrame(*this);
    buildButtons();
    header_.build(*this, ctx_.qix, ctx_.coins);
    // Model changes up to here are already on the screen; update looks only for later ones.
    shown_ = ctx_.changes.revision();
    updateStars();

    enableTouches();
    enableKeys();
    KeyListener board;
    board.claimsPress = [this](const KeyPress& k) { return boardClaims(k); };
    board.pressed = [this](const KeyPress& k) { boardKey(k); };
    addKeyListener(std::move(board));
    cursor_.build(*this);
    describeBoard();
    replayBar_.build(*this, {[this] { replayBack(); }, [this] { replayForward(); },
                             [this] { replayPlayPause(); }, [this] { replaySpeed(); }});
    counter_.build(*this, [this] { toggleExitCounter(); });
    scheduleUpdate();

    // Loading comes after the building: onLevelLoaded uses drag_, girl_, the header and the
    // counter, so all of them must exist by then.
    play_->initBoard();
    if (ctx_.watchOnOpen) {
        // Cleared before the replay is tried, so that one request starts at most one replay, even
        // when startReplay turns back early.
        ctx_.watchOnOpen = false;
        startReplay();
    }
    return true;
}

void GameLayer::buildButtons() {
    struct ButtonSpec {
        const char* normal;
        const char* pressed;
        float base;
        Vec2 centre;
        const Text* caption;
        const Text* name;
        void (GameLayer::*handler)(Button&);
    };
    const float row = 211.667f;
    const ButtonSpec specs[] = {
        {"arrow_back_white.png",
         "arrow_back_gray.png",
         80,
         {40, 1360},
         nullptr,
         &gametext::kBackName,
         &GameLayer::menuUpCallback},
        {"undo_black.png",
         "undo_gray.png",
         133.333f,
         {133.333f, row},
         &gametext::kUndo,
         &gametext::kUndoName,
         &GameLayer::menuUndoCallback},
        {"restart_black.png",
         "restart_gray.png",
         133.333f,
         {266.667f, row},
         &gametext::kRestart,
         &gametext::kRestartName,
         &GameLayer::menuRestartCallback},
        {"circle_outline_black.png",
         "circle_outline_gray.png",
         133.333f,
         {400, row},
         &gametext::kCoins,
         &gametext::kCoinsName,
         &GameLayer::menuCoinCallback},
        {"hint_black.png",
         "hint_gray.png",
         133.333f,
         {533.333f, row},
         &gametext::kHint,
         &gametext::kHintName,
         &GameLayer::menuHintCallback},
        {"settings_black.png",
         "settings_gray.png",
         133.333f,
         {666.667f, row},
         &gametext::kSettings,
         &gametext::kSettingsName,
         &GameLayer::menuSettingsCallback},
    };
    auto menu = Menu::create();
    menu->setPosition(0, 0);
    for (const ButtonSpec& spec : specs) {
        // Taken by value into the button's action: specs is gone when this method returns, while
        // the action runs for as long as the button lives.
        auto handler = spec.handler;
        auto button = ImageButton::create(spec.normal, spec.pressed, "",
                                          [this, handler](Button& b) { (this->*handler)(b); });
        button->setAccessibleName(spec.name->shown());
        scaleToWidth(*button, spec.base, 0.75f);
        button->setPosition(spec.centre);
        Ref<ImageButton> added = menu->addButton(std::move(button));
        // These three are kept because the keyboard shortcuts call the same callbacks and need a
        // button to pass.
        if (handler == &GameLayer::menuUndoCallback) undoButton_ = added;
        if (handler == &GameLayer::menuRestartCallback) restartButton_ = added;
        if (handler == &GameLayer::menuHintCallback) hintButton_ = added;
        // The back arrow has no caption, so its entry is null.
        if (spec.caption && added)
            added->setCaptionBeside(addLabel(*this, spec.caption->shown(), {spec.centre.x, 145},
                                             {0, 0, 0, 255}, 24, 0));
    }
    addChild(std::move(menu), 3);
}

void GameLayer::onLevelLoaded() {
    // The board under a held piece is gone: so is the hold.
    drag_->forget();
    pieces_.forgetHeld();
    pieces_.build(*this, play_->board(), silhouetteOn());
    girl_->dress(pieces_.girl());
    // Set before the exit distance is followed, which starts from it. A solve also records it as
    // the position its moves begin from.
    levelStart_ = play_->board();
    counterOn_ = exitCounterOn(ctx_);
    if (counterOn_) exitDistance_.follow(levelStart_, ctx_.puzzle.group);
    // The labels are brought up to date before the line below is spoken, because that line is read
    // from their texts.
    updateLevel();
    updateNumSteps();
    updateStars();
    refreshExitCounter();
    // A new level, a restart or a next: what the header shows.
    if (header_.levelLabel() && header_.stepsLabel())
        say(header_.levelLabel()->text() + ", " + header_.stepsLabel()->text());
}

void GameLayer::updateLevel() {
    // A saved puzzle is named by its place, counted from one: savedIndex 0 shows as 1. Other
    // puzzles carry their own name, and a savedIndex below zero marks them.
    if (ctx_.puzzle.active && ctx_.puzzle.savedIndex >= 0)
        header_.showName(gametext::kPuzzle.shown() + tostr(ctx_.puzzle.savedIndex + 1));
    else if (ctx_.puzzle.active)
        header_.showName(ctx_.puzzle.name);
    else
        header_.showLevel(ctx_.qix);
}

// Outside the replay the target depends on the mode: with minSteps 20 a challenge shows 20 and an
// ordinary level 40. During the replay the same label shows the replay's step, so a refresh from
// elsewhere must not write the player's count over it.
void GameLayer::updateNumSteps() {
    if (!play_) return;
    if (replaying_) {
        showReplayStep();
        return;
    }
    const int target = ctx_.isChallenge ? ctx_.minSteps : 2 * ctx_.minSteps;
    header_.showSteps(play_->numSteps(), target, play_->bestSteps());
}

void GameLayer::updateStars() {
    header_.showStars(play_ ? play_->recordedStars() : -1);
}

void GameLayer::updateGirl() {
    girl_->redress();
}

void GameLayer::onEnterTransitionFinished() {
    // The first call is the screen coming in; every later one is the settings screen gone
    // from over it.
    if (!entered_) {
        entered_ = true;
        return;
    }
    // The review page changes nothing of the model: the screen stays as it was left.
    if (reviewOpen_) {
        reviewOpen_ = false;
        return;
    }
    onSettingsClosed();
}

void GameLayer::onSettingsClosed() {
    // A progress reset may have taken the level's stars; an import on the progress screen
    // may have brought stars and coins.
    updateStars();
    onCoinsChanged();
    // Read again before updateNumSteps, which shows the best count.
    play_->loadStepsRec();
    updateNumSteps();
    updateGirl();
}

void GameLayer::update(float dt) {
    // A video's coins come while this screen is on top; a hint's coin was shown and said when
    // it was spent.
    if (ctx_.changes.changedSince(ModelPart::Coins, shown_) && ctx_.coins != coinsShown_)
        onCoinsChanged();
    shown_ = ctx_.changes.revision();
    play_->addPlayTime(dt);
    girl_->blink();
    play_->update();
    if (replaying_) {
        // advance hands over a move only in the frame when one is due; in the others nothing
        // slides and the label stays.
        if (const auto mv = replay_.advance(dt)) {
            pieces_.slide(mv->first, mv->second, kSlideSeconds);
            showReplayStep();
        }
    } else {
        // This also works on the distance search, one step a frame, so the counter goes from
        // "working" to a number without holding up a frame.
        refreshExitCounter();
    }
    // After the slides of this frame, so the marker is set on the piece now in the cursor's slot.
    placeCursorMarker();
    showBannerOnceLoaded(ctx_);
}

Piece* GameLayer::pieceAt(int slot) const {
    return pieces_.at(slot);
}

CMessageBox* GameLayer::msgBox() const {
    return msgBox_.get();
}

// --- touches and keys ---

void GameLayer::onTouchesBegan(const Touches& touches) {
    // The replay's board is the solver's: a finger moves nothing on it.
    if (touches.empty() || replaying_) return;
    // A piece held by keys is put down, as the finger takes over.
    if (boardKeys_->holding()) boardKeys_->cancel();
    cursor_.setShown(false);
    placeCursorMarker();
    // Only the first touch of the group can take a piece. Moves and ends are passed on for each
    // touch with its id, which is how drag_ can tell the holding finger from another.
    drag_->touchBegan(touches.front().id, touches.front().location);
}

void GameLayer::onTouchesMoved(const Touches& touches) {
    for (const Touch& t : touches) drag_->touchMoved(t.id, t.location);
}

void GameLayer::onTouchesEnded(const Touches& touches) {
    for (const Touch& t : touches) drag_->touchEnded(t.id, t.location);
}

void GameLayer::onTouchesCancelled(const Touches& touches) {
    for (const Touch& t : touches) drag_->touchCancelled(t.id);
}

void GameLayer::onKeyReleased(Key key) {
    if (key != Key::Back) return;
    // Escape first puts down a piece held by keys; only without one is it the back key.
    if (boardKeys_->cancel() != BoardKeys::Result::Nothing) {
        placeCursorMarker();
        return;
    }
    doBack();
}

// Letter shortcuts, with Alt left alone. In the replay only F (speed) and R (leave it) work, so
// nothing else can change the board under it.
void GameLayer::onKeyPressed(const KeyPress& k) {
    if (k.alt || k.key != Key::Other) return;
    if (replaying_) {
        if (!k.ctrl && !k.shift && !k.repeat && k.letter == 'f') replaySpeed();
        if (!k.ctrl && !k.shift && !k.repeat && k.letter == 'r') endReplay();
        return;
    }
    if (!k.ctrl && !k.shift && !k.repeat && k.letter == 'e') toggleExitCounter();
    if (!k.ctrl && !k.shift && !k.repeat) {
        if (k.letter == 'h' && hintButton_) menuHintCallback(*hintButton_);
        if (k.letter == 'r' && restartButton_) menuRestartCallback(*restartButton_);
    }
    // Undo and redo have no repeat test, so a key held down goes on through the moves; the letters
    // above act once a press. Ctrl+Z with Shift fails this test and is taken as redo below.
    const bool undo = !k.shift && ((!k.ctrl && k.letter == 'u') || (k.ctrl && k.letter == 'z'));
    if (undo && undoButton_) menuUndoCallback(*undoButton_);
    if (k.ctrl && ((k.letter == 'y' && !k.shift) || (k.letter == 'z' && k.shift))) redo();
}

bool GameLayer::boardClaims(const KeyPress& k) {
    // The result dialog leaves the board to the touches alone.
    return !play_->solvedDlgOpen() && gridClaimsKey(k);
}

// Order matters here: the replay takes its keys first, then Tab moves from the button ring to the
// board cursor, then a finger's hold blocks the rest. With the cursor hidden, a key only reveals
// it, so the player sees which piece the next key will act on.
void GameLayer::boardKey(const KeyPress& k) {
    if (replaying_) {
        replayKey(k);
        return;
    }
    if (k.key == Key::Tab) {
        hideFocusRing();
        cursor_.setShown(true);
        placeCursorMarker();
        return;
    }
    // A finger has the board; the first key after a touch only shows where the cursor is.
    if (drag_->holding()) return;
    if (!cursor_.shown()) {
        cursor_.setShown(true);
        placeCursorMarker();
        return;
    }
    BoardKeys::Result r = BoardKeys::Result::Nothing;
    switch (k.key) {
    case Key::Left:
        r = boardKeys_->arrow(DragDir::Left);
        break;
    case Key::Right:
        r = boardKeys_->arrow(DragDir::Right);
        break;
    case Key::Up:
        r = boardKeys_->arrow(DragDir::Up);
        break;
    case Key::Down:
        r = boardKeys_->arrow(DragDir::Down);
        break;
    default:
        // A repeat is ignored, or a key held down would pick the piece up and put it down over and
        // over.
        if (!k.repeat) r = boardKeys_->select();
        break;
    }
    sayHold(r);
    if (r == BoardKeys::Result::Slid) {
        // The board has already made the move when the key returns Slid. So the picture is sent
        // after it, and the shape is read from the square moved to.
        const Move slid = boardKeys_->lastSlide();
        pieces_.slide(slid.first, slid.second, kSnapSeconds);
        updateNumSteps();
        say(announcement::moved(play_->board().cells[slid.second], slid, play_->numSteps()), true);
    }
    placeCursorMarker();
}

void GameLayer::describeBoard() {
    // The board as a screen reader is told it: twenty cells named by what stands there, the
    // cursor's piece among them.
    AccessibleGrid cells;
    cells.name = announcement::boardName();
    cells.rows = kBoardRows;
    cells.columns = kBoardColumns;
    cells.cellName = [this](int r, int c) {
        // Board rows are five indices apart but only four columns are played: row 1, column 2 is
        // kFirstCell + 7.
        return announcement::cellName(play_->board(), kFirstCell + 5 * r + c);
    };
    cells.press = [this](int r, int c) { pressBoardCell(kFirstCell + 5 * r + c); };
    cells.focus = [this](int r, int c) { focusBoardCell(kFirstCell + 5 * r + c); };
    cells.cursor = [this] {
        const int cell = boardKeys_->cursor() - kFirstCell;
        // The way back, to a count without the unused fifth column: offset 7 is row 1, column 2,
        // so 1 * 4 + 2 = 6.
        return cell / 5 * kBoardColumns + cell % 5;
    };
    setAccessibleGrid(std::move(cells));
}

// The rule shared by press and focus from the screen reader: the board must be the player's, with
// no result dialog over it and no finger holding a piece.
bool GameLayer::boardTakesCells() const {
    return !replaying_ && !play_->solvedDlgOpen() && !drag_->holding();
}

void GameLayer::pressBoardCell(int cell) {
    if (!boardTakesCells()) return;
    hideFocusRing();
    cursor_.setShown(true);
    // With a piece already held the pressed cell does not matter: the press goes straight to
    // select, which puts the piece down. Otherwise the cell may be any part of a piece, and its
    // head is looked up, since the cursor stands on heads. An empty cell shows the cursor but
    // moves nothing.
    if (!boardKeys_->holding()) {
        const int head = announcement::pieceHeadAt(play_->board(), cell);
        if (head < 0 || !boardKeys_->setCursor(head)) {
            placeCursorMarker();
            return;
        }
    }
    sayHold(boardKeys_->select());
    placeCursorMarker();
}

// Speaks only when a hold begins or ends; slides are announced by boardKey, which knows the
// squares.
void GameLayer::sayHold(BoardKeys::Result r) {
    if (r != BoardKeys::Result::PickedUp && r != BoardKeys::Result::PutDown) return;
    const std::uint8_t shape = play_->board().cells[boardKeys_->cursor()];
    say(r == BoardKeys::Result::PickedUp ? announcement::pickedUp(shape)
                                         : announcement::putDown(shape));
}

void GameLayer::focusBoardCell(int cell) {
    // A held piece stays under the cursor: the reader only looks around.
    if (!boardTakesCells() || boardKeys_->holding()) return;
    const int head = announcement::pieceHeadAt(play_->board(), cell);
    // An empty cell leaves the cursor on its last piece.
    if (head < 0 || !boardKeys_->setCursor(head)) return;
    cursor_.setShown(true);
    placeCursorMarker();
}

// Called after whatever may move the cursor, change the hold or open a box, since the marker does
// not look these up by itself.
void GameLayer::placeCursorMarker() {
    cursor_.place(pieceAt(boardKeys_->cursor()), boardKeys_->holding(),
                  play_->solvedDlgOpen() || play_->mbShown());
}

std::optional<Vec2> GameLayer::pickUp(int ix) {
    // The keyboard cursor goes with the finger's piece.
    if (pieceAt(ix)) boardKeys_->setCursor(ix);
    // Remembered so that drop can tell a move from a piece put back.
    heldFrom_ = ix;
    return pieces_.pickUp(ix);
}

void GameLayer::follow(Vec2 position) {
    pieces_.follow(position);
}

void GameLayer::drop(int head, Vec2 centre) {
    if (!pieces_.drop(head, centre, kSnapSeconds)) return;
    boardKeys_->setCursor(head);
    // A piece picked up at 12 and dropped at 12 says nothing; dropped at 13 it is announced as a
    // move from 12 to 13.
    if (heldFrom_ >= 0 && head != heldFrom_)
        say(announcement::moved(play_->board().cells[head], {heldFrom_, head}, play_->numSteps()),
            true);
    heldFrom_ = -1;
}

// Lets go of a finger's piece the way a cancelled touch does. Undo, redo and the replay call it
// first, because a held piece is out of its slot and a slide from that slot would find no picture.
void GameLayer::endDrag() {
    if (drag_->holding()) drag_->touchCancelled(drag_->heldTouch());
}

// --- buttons ---

void GameLayer::menuUpCallback(Button&) {
    doBack();
}

void GameLayer::menuUndoCallback(Button&) {
    if (replaying_) return;
    endDrag();
    const MoveList& moves = play_->moves();
    // Copied before the undo, which takes the move off the list. A move from 12 to 13 is then
    // spoken as 13 to 12, with the shape read at 12, where the piece stands again.
    const Move last = moves.empty() ? Move{} : moves.back();
    if (!play_->menuUndoCallback()) return;
    say(announcement::undone(play_->board().cells[last.first], {last.second, last.first},
                             play_->numSteps()));
}

void GameLayer::redo() {
    if (replaying_) return;
    endDrag();
    if (!play_->menuRedoCallback() || play_->moves().empty()) return;
    // Read after the redo, unlike in undo: only then is the move back on the list.
    const Move redone = play_->moves().back();
    say(announcement::moved(play_->board().cells[redone.second], redone, play_->numSteps()));
}

// In the replay this button leaves it, which also puts the level back to its start.
void GameLayer::menuRestartCallback(Button&) {
    if (replaying_) {
        endReplay();
        return;
    }
    play_->menuRestartCallback();
}

void GameLayer::menuCoinCallback(Button&) {
    // The result dialog leaves the screen's buttons live, but no offer opens over it.
    if (play_->solvedDlgOpen()) return;
    showRewardedDlg("");
}

// The leading :: is needed: without it the name would mean this member, not the free function that
// works on the level play.
void GameLayer::menuHintCallback(Button&) {
    if (replaying_) return;
    ::menuHintCallback(*play_);
}

void GameLayer::menuSettingsCallback(Button&) {
    // Nor do the settings.
    if (play_->solvedDlgOpen()) return;
    navigation_.open(Destination::Settings);
}

void GameLayer::doAgain() {
    play_->doAgain();
}

void GameLayer::doNext() {
    play_->doNext();
}

void GameLayer::doBack() {
    play_->doBack();
}

// --- what the level play shows ---

void GameLayer::onPieceSlid(int from, int to) {
    pieces_.slide(from, to, kSlideSeconds);
}

void GameLayer::onHintMoved(int from, int to) {
    // Above the other pieces for the rest of the level, so the slide passes over them.
    if (Piece* piece = pieces_.slide(from, to, kSlideSeconds)) piece->setZOrder(1);
    say(announcement::hinted(play_->board().cells[to], {from, to}, play_->numSteps()));
}

std::int64_t GameLayer::nowMicros() const {
    return platform::clock().nowMicros();
}

void GameLayer::onSound() {
    audioEngine().playEffect(kSoundEffectFile);
}

void GameLayer::onGirlExit() {
    girl_->smile();
    if (Piece* girl = pieces_.girl().get())
        girl->runAction(MoveBy::create(glideSeconds(1.0), {0, -700}));
}

// Gathers what the dialog needs and fills lastSolve, which the review depends on. This happens
// before the dialog is made, so the solve is recorded even if no dialog comes of it.
void GameLayer::onSolvedDlgOpened() {
    SolvedResult result;
    result.passed = ctx_.isPassed;
    result.perfect = ctx_.isPerfect;
    result.onRestart = [this] { doAgain(); };
    result.onNext = [this] { doNext(); };
    // The solution is offered once the level has been passed, now or before: a negative star
    // record means it never was.
    result.watchOffered = ctx_.isPassed || play_->recordedStars() >= 0;
    result.onWatch = [this] { startReplay(); };
    result.onReview = [this] { openReview(); };
    ctx_.lastSolve.ready = true;
    ctx_.lastSolve.start = levelStart_;
    ctx_.lastSolve.line = play_->moves();
    ctx_.lastSolve.title = levelLabel() ? levelLabel()->text() : std::string();
    // Null outside a puzzle, so a group still in the context is not taken for this level's.
    ctx_.lastSolve.group = ctx_.puzzle.active ? ctx_.puzzle.group : nullptr;
    if (play_ && play_->dailyRow()) {
        CalendarDate latest;
        // Without a stored latest solve the streak is worked out with an empty date.
        if (!loadLatestSolve(latest)) latest = {};
        const int streak =
            dailyStats(storedDailyHistory()->rows, todayDate(), latest).currentStreak;
        result.shareLine = dailyShareLine(*play_->dailyRow(), streak, storedJapanese());
        // As the dialog's other buttons, the first press after a solve shows the due ad.
        result.onStatistics = [this] {
            if (play_->inteAdPending()) {
                play_->showInteAd();
                return;
            }
            navigation_.open(Destination::Statistics);
        };
    }
    auto dialog = SolvedLayer::create(std::move(result));
    if (!dialog) return;
    // Beside this layer under their common parent where there is one, so the dialog is not a child
    // of the board's layer; otherwise on the layer itself.
    Node* host = parent() ? parent() : static_cast<Node*>(this);
    solvedLayer_ = host->addChild(std::move(dialog));
}

void GameLayer::onSolvedStars(int stars) {
    if (solvedLayer_) solvedLayer_->updateStars(stars);
}

void GameLayer::onSolvedDlgEntry() {
    // The dialog may not have been created, so each hook that touches it tests for it first.
    if (!solvedLayer_) return;
    solvedLayer_->startEntry();
    if (solvedLayer_->verdict())
        say(announcement::solved(play_->numSteps(), solvedLayer_->verdict()->text(),
                                 solvedLayer_->numStars()));
}

void GameLayer::onSolvedDlgClosed() {
    if (solvedLayer_) solvedLayer_->removeFromParent();
    // Emptied so that a late call to the hooks above finds no dialog and does nothing.
    solvedLayer_ = {};
}

void GameLayer::onInteAd() {
    showInterstitialIfLoaded();
}

void GameLayer::onCoinsChanged() {
    header_.showCoins(ctx_.coins);
    // Noted here so that update does not show and say the same amount again.
    coinsShown_ = ctx_.coins;
    say(announcement::coins(ctx_.coins));
}

void GameLayer::onLeave() {
    // No reward reaches a screen on its way out; the level selection shows the level's page.
    rewards_.reset();
    navigation_.back();
}

// --- the rewarded video ---

void GameLayer::showRewardedDlg(const std::string& text) {
    msgBox_ = openRewardedOffer(*this, kMsgBoxZ, text,
                                [this](std::int32_t result) { onRewardedMBClosed(result); });
    // Set only when a box did open, because only its closing clears the flag; set without one, it
    // would keep the cursor marker hidden.
    if (msgBox_) play_->setMbShown(true);
}

void GameLayer::onRewardedMBClosed(std::int32_t result) {
    play_->setMbShown(false);
    closeRewardedOffer(msgBox_, result);
}

// --- the best solution's replay ---

void GameLayer::startReplay() {
    // The first action after a solve only consumes the due interstitial, as the dialog's
    // other buttons do.
    if (play_->inteAdPending()) {
        play_->showInteAd();
        return;
    }
    // Finger and keys both give up their piece before the board is replaced under them.
    endDrag();
    boardKeys_->cancel();
    // The level from its start, then the solver's moves on it.
    play_->initBoard();
    // A puzzle whose group has been searched to the end is replayed from that group; otherwise the
    // level's solver gives the line.
    const bool loaded =
        ctx_.puzzle.active && ctx_.puzzle.group && ctx_.puzzle.group->state() == GroupState::Done
            ? replay_.load(*ctx_.puzzle.group, play_->board())
            : replay_.load(play_->solver(), play_->board());
    // Without a line the player is left at the start of the level in ordinary play, since
    // replaying_ is set only after this.
    if (!loaded) return;
    replaying_ = true;
    cursor_.setShown(false);
    placeCursorMarker();
    counter_.setShown(false);
    replayBar_.setShown(true);
    showReplayStep();
}

void GameLayer::endReplay() {
    if (!replaying_) return;
    // Cleared before the level is loaded again: with it still set, updateNumSteps would write the
    // replay's step instead of the player's count. The exit counter needs no call here, as
    // refreshExitCounter shows it again where it is offered.
    replaying_ = false;
    replay_.pause();
    replayBar_.setShown(false);
    play_->initBoard();
}

void GameLayer::replayForward() {
    if (!replaying_) return;
    // No move comes back at the end of the line, and then only the label is written again. A step
    // by hand slides in 0.2 seconds, against 0.3 when the replay runs by itself.
    if (const auto mv = replay_.forward()) pieces_.slide(mv->first, mv->second, kSnapSeconds * 2);
    showReplayStep();
}

void GameLayer::replayBack() {
    if (!replaying_) return;
    // The move already points backwards, so it is slid from first to second just as a forward one.
    if (const auto mv = replay_.back()) pieces_.slide(mv->first, mv->second, kSnapSeconds * 2);
    showReplayStep();
}

void GameLayer::replayPlayPause() {
    if (!replaying_) return;
    replay_.togglePlay();
    showReplayStep();
}

void GameLayer::replaySpeed() {
    if (!replaying_) return;
    replay_.setFast(!replay_.fast());
    showReplayStep();
}

// Shares the move counter's label, so step 3 of a 20-move line stands where the player's count
// was.
void GameLayer::showReplayStep() {
    if (Label* steps = stepsLabel())
        steps->setText(tostr(replay_.step()) + gametext::kStepsOf.shown() +
                       tostr(replay_.length()));
    replayBar_.showState(replay_.playing(), replay_.fast());
}

bool GameLayer::replayKey(const KeyPress& k) {
    switch (k.key) {
    case Key::Left:
        replayBack();
        return true;
    case Key::Right:
        replayForward();
        return true;
    case Key::Enter:
    case Key::Space:
        // Repeats are dropped here, or a key held down would flicker between play and pause. The
        // arrows keep theirs, so holding one runs through the line.
        if (!k.repeat) replayPlayPause();
        return true;
    case Key::Tab:
        hideFocusRing();
        return true;
    default:
        return false;
    }
}

void GameLayer::openReview() {
    if (!ctx_.lastSolve.ready) return;
    if (play_->inteAdPending()) {
        play_->showInteAd();
        return;
    }
    // Set only once the page is really about to open, after the ad's early return;
    // onEnterTransitionFinished takes it as the sign to skip the settings refresh.
    reviewOpen_ = true;
    navigation_.open(Destination::Review);
}

// --- the counter of moves to the exit ---

void GameLayer::toggleExitCounter() {
    if (!exitCounterOffered(ctx_) || replaying_) return;
    counterOn_ = !counterOn_;
    setExitCounterOn(ctx_, counterOn_);
    // A level loaded with the counter off was not followed, so switching on has to give the search
    // its start. The choice is stored first, and onLevelLoaded reads it back for the next level.
    if (counterOn_) exitDistance_.follow(levelStart_, ctx_.puzzle.group);
    refreshExitCounter();
}

void GameLayer::refreshExitCounter() {
    const bool offered = exitCounterOffered(ctx_) && !replaying_;
    counter_.setShown(offered);
    if (!offered) return;
    int distance = ExitCounterView::kWorking;
    if (counterOn_) {
        // The step comes before the question, so a search that ends in this step shows its number
        // in the same frame. While the counter is off no search work is done.
        exitDistance_.step();
        distance = exitDistance_.distance(play_->board());
    }
    counter_.show(counterOn_, distance, stepsLabel());
}
