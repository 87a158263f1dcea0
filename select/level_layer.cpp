/*
 * Runs the level selection screen: it builds the pages of levels, keeps them in step with the
 * player's record and coins, and turns touches, keys and a screen reader's presses into opening,
 * unlocking or watching a level. What is on show is remembered in shownRec and shownRevision, and
 * update() compares them with the model each frame, so that only what changed is redrawn. Touch,
 * key and screen reader all work on `page` and end in openLevel() or watchLevel(). While a message
 * box is up, mbShown and touchReady hold the grid's touches back.
 */
#include "select/level_layer.h"

#include "levels/banner.h"
#include "levels/level_pack.h"
#include "levels/saved_state.h"
#include "platform/access/access_prefs.h"
#include "platform/base/clock.h"
#include "play/announcements.h"
#include "play/level_selection.h"
#include "select/qlist_layer.h"
#include "select/select_texts.h"
#include "ui/grid_keys.h"
#include "ui/message_box.h"
#include "ui/rewarded_offer.h"
#include "ui/screen_frame.h"
#include "ui/ui_kit.h"
#include "ui/visible_area.h"
#include "util/text.h"

#include <algorithm>

using namespace platform;

namespace {

// Among the layer's own children, where the grid stands at 2. kFocusZ counts inside the grid, so
// the two are not compared with each other.
constexpr int kBoxZ = 6;
constexpr float kPageTurnSeconds = 0.5f;
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kFocusColour{255, 190, 0, 255};
constexpr float kFocusThickness = 8;
// Above the numbers, stars and locks of the cells.
constexpr int kFocusZ = 10;

std::unique_ptr<ImageButton> scaledButton(const char* normal, const char* pressed,
                                          const char* disabled, float width, Vec2 centre,
                                          Button::Callback action) {
    // `disabled` may be null for a button without such an image. The scale follows the image's own
    // width: 90 wanted from 120 gives 0.75. An image of no width is left unscaled, as there is
    // nothing to divide by.
    auto button = ImageButton::create(normal, pressed, disabled ? disabled : "", std::move(action));
    const float own = button->contentSize().width;
    if (own > 0) button->setScale(width / own);
    button->setPosition(centre);
    return button;
}

} // namespace

std::unique_ptr<Scene> LevelLayer::createScene(const ScreenContext& context) {
    return sceneWith<LevelLayer>(context);
}

LevelLayer::~LevelLayer() = default;

bool LevelLayer::init() {
    if (!Layer::init()) return false;
    mbShown = false;
    touchReady = true;
    ctx_.qix = 0;
    rewards = std::make_unique<RewardListener>();

    ctx_.rec = loadModeProgress(ctx_).rec;
    // Both come back clamped into the pack; the stored values stay until the player changes
    // page or opens a level.
    page = loadLastPage(ctx_);
    ctx_.qix = loadLastLevel(ctx_);

    const Size vis = visibleDesignSize();
    const Vec2 org = visibleDesignOrigin();
    geo = GridGeometry::fromVisible(vis, org);

    addPaperBackground(*this, 0);

    auto title = Label::createWithFont(ctx_.modeName, kGameFont, vis.width * 25 / 400);
    title->setPosition(org.x + vis.width / 2, 1360);
    const double titleHeight = title->contentSize().height;
    addChild(std::move(title), 1);

    // Halfway between the title's lower edge and the grid's upper edge. A title 60 high ends at
    // 1330; with the grid's top at 1100 the line stands at 1215.
    const float yP = static_cast<float>(
        (1360 - titleHeight * 0.5 + (static_cast<double>(geo.gridOrg.y) + geo.gridSize.height)) *
        0.5);
    auto progress = Label::createWithFont("", kGameFont, vis.width * 16 / 400);
    progress->setColor(kBlack);
    progress->setPosition(org.x + vis.width / 2, yP);
    progressLabel = addChild(std::move(progress), 0);
    updateProgress();

    // The record the cells are about to be built from; catchUp() later compares against it.
    shownRec = ctx_.rec;
    auto grid = std::make_unique<QListLayer>(ctx_);
    if (!grid->init()) return false;
    // Pages are 800 units apart, so page 2 puts the grid at -1600.
    grid->setPosition(-800.0f * static_cast<float>(page), 0);
    qListLayer = addChild(std::move(grid), 2);
    // A child of the grid, so the frame slides with the pages and takes its position in the grid's
    // space.
    cellFrame = qListLayer->addChild(
        FrameNode::create(kFocusColour, geo.cellSize.width, geo.cellSize.height, kFocusThickness),
        kFocusZ);
    cellFrame->setVisible(false);
    // The stored page and the stored level are loaded separately and may disagree, so both go into
    // the choice.
    focusedCell = firstFocus(ctx_.qix, page);

    auto menu = Menu::create();
    menu->addButton(makeBackArrow([this](Button& b) { menuBackCallback(b); }));
    auto settings =
        scaledButton("settings_white.png", "settings_gray.png", nullptr, 60, {vis.width - 40, 1360},
                     [this](Button& b) { menuSettingsCallback(b); });
    settings->setAccessibleName(kSettingsName.shown());
    menu->addButton(std::move(settings));
    auto coins = scaledButton("circle_outline_black.png", "circle_outline_gray.png", nullptr, 90,
                              {60, yP}, [this](Button&) { doNCoins(); });
    coins->setAccessibleName(kCoinsName.shown());
    menu->addButton(std::move(coins));
    auto prev = scaledButton("arrow_left_black.png", "arrow_left_gray.png", "arrow_left_gray.png",
                             120 * 0.75f, {40, 700}, [this](Button&) { doPrevPage(); });
    prev->setAccessibleName(kPrevPageName.shown());
    prevItem = menu->addButton(std::move(prev));
    auto next =
        scaledButton("arrow_right_black.png", "arrow_right_gray.png", "arrow_right_gray.png", 90,
                     {760, 700}, [this](Button&) { doNextPage(); });
    next->setAccessibleName(kNextPageName.shown());
    nextItem = menu->addButton(std::move(next));

    coinLabel = addLabel(*this, "", {60, yP}, kBlack, 30, 0);
    addLabel(*this, kCoinsCaption.shown(), {60, yP - 60}, kBlack, 22.5f, 0);

    // On the progress line's right, which it leaves free.
    auto watch = WordButton::create(kWatchBest.shown(), 24, {90, 60, 40, 255},
                                    [this](Button&) { menuWatchCallback(); });
    // Anchored at its right edge, so updateWatchButton() can narrow it without moving it off the
    // margin.
    watch->setAnchor({1, 0.5f});
    watch->setPosition(org.x + vis.width - 8, yP);
    watchItem = menu->addButton(std::move(watch));
    // updateProgress() has already asked for this above, but the button did not exist then and the
    // call returned early.
    updateWatchButton();

    menu->setPosition(0, 0);
    addChild(std::move(menu), 1);

    addDots();
    describeGrid();
    enableTouches();
    enableKeys();
    KeyListener cells;
    cells.claimsPress = [this](const KeyPress& k) { return cellsClaim(k); };
    cells.pressed = [this](const KeyPress& k) { cellKey(k); };
    addKeyListener(std::move(cells));
    updatePrevNext();
    scheduleUpdate();
    // Taken last: everything above was built from the model as it is now, so earlier changes need
    // not be shown again. The coins are the exception, and the first entry fills them in.
    shownRevision = ctx_.changes.revision();
    return true;
}

void LevelLayer::onEnterTransitionFinished() {
    // The coins show from the first entry on; later entries show what changed.
    if (!entered) {
        entered = true;
        updateLabelNCoins();
    }
    showChanges();
}

void LevelLayer::showChanges() {
    const ModelChanges& changes = ctx_.changes;
    // A reset redraws every cell, which covers single changes too, so catchUp() runs only without
    // one.
    if (changes.changedSince(ModelPart::RecordReset, shownRevision)) {
        updateAllQuestions();
        shownRec = ctx_.rec;
        updateProgress();
    } else if (changes.changedSince(ModelPart::Record, shownRevision)) {
        catchUp();
    }
    if (changes.changedSince(ModelPart::Coins, shownRevision)) updateLabelNCoins();
    if (changes.changedSince(ModelPart::LevelLeft, shownRevision)) {
        // The page has to be settled first, because firstFocus() is given the page as well as the
        // level.
        updateQPage();
        // The next key shows the focus where the player left off: the level played last.
        focusedCell = firstFocus(ctx_.qix, page);
        cellFocusShown = false;
    }
    // Moved on only after all parts were compared with the old revision; otherwise the later tests
    // would find nothing changed.
    shownRevision = changes.revision();
}

void LevelLayer::catchUp() {
    bool changed = false;
    for (int ix = 0; ix < numQuestions(); ++ix) {
        const char was = recordAt(shownRec, ix), now = recordAt(ctx_.rec, ix);
        if (was == now) continue;
        changed = true;
        // Only a cell that was or is now locked moves its number: a level passed keeps its
        // number where the grid built it.
        if (was == kRecLocked || now == kRecLocked) updateQNumber(ix);
        updateStars(ix);
    }
    shownRec = ctx_.rec;
    if (changed) updateProgress();
}

void LevelLayer::update(float) {
    showChanges();
    // After init() this is the one place that lets touches through again, and only while no box is
    // up.
    if (!mbShown) touchReady = true;
    placeCellFocus();
    showBannerOnceLoaded(ctx_);
}

void LevelLayer::menuBackCallback(Button&) {
    navigation_.back();
}

void LevelLayer::menuSettingsCallback(Button&) {
    openSettings();
}

void LevelLayer::onKeyReleased(Key key) {
    if (key != Key::Back) return;
    navigation_.back();
}

void LevelLayer::onKeyPressed(const KeyPress& k) {
    if (k.ctrl || k.alt) return;
    if (k.key == Key::PageUp) doPrevPage();
    if (k.key == Key::PageDown) doNextPage();
    // A held key repeats, and each repeat would ask to open the level again; the page keys above
    // may repeat freely.
    if (k.key == Key::Other && k.letter == 'w' && !k.shift && !k.repeat) watchLevel(focusedCell);
}

void LevelLayer::menuWatchCallback() {
    watchArmed_ = !watchArmed_;
    updateWatchButton();
}

void LevelLayer::updateWatchButton() {
    // updateProgress() runs once in init() before the button is made.
    if (!watchItem) return;
    // Only once a level of the mode has been cleared.
    watchItem->setVisible(tallyProgress(ctx_.rec).cleared() > 0);
    // A hidden button must not stay armed, or the next tap would try to watch a level with nothing
    // on screen to say so.
    if (!watchItem->isVisible()) watchArmed_ = false;
    watchItem->setText((watchArmed_ ? kWatchWhich : kWatchBest).shown());
    watchItem->label().setColor(watchArmed_ ? Color{200, 90, 0, 255} : Color{90, 60, 40, 255});
    // Narrowed where Challenge's longer progress leaves less room.
    float room = 230;
    // The button's position is its right edge, so this is the space left of it up to the progress
    // text, less 10. With the button at 792 and a text 500 wide centred on 400, room is 792 - 650
    // - 10 = 132, and a button 200 wide is scaled to 0.66.
    if (progressLabel)
        room = watchItem->position().x -
               (progressLabel->position().x + progressLabel->contentSize().width / 2) - 10;
    const float width = watchItem->contentSize().width;
    watchItem->setScale(width > room && room > 0 ? std::max(0.5f, room / width) : 1.0f);
}

bool LevelLayer::watchLevel(int L) {
    // Disarmed whether or not the level can be watched, so one arming serves one attempt. Callers
    // use the false result to fall back to playing the level.
    watchArmed_ = false;
    updateWatchButton();
    if (!canWatchBest(ctx_.rec, L)) return false;
    ctx_.qix = L;
    saveLastLevel(ctx_, L);
    // Set before the game is opened, together with the level, as both are handed over through
    // ctx_.
    ctx_.watchOnOpen = true;
    openGame();
    return true;
}

bool LevelLayer::cellsClaim(const KeyPress& k) {
    return gridClaimsKey(k);
}

void LevelLayer::cellKey(const KeyPress& k) {
    // The ring goes first, since placeCellFocus() hides the cell frame as long as the ring is
    // shown.
    if (k.key == Key::Tab) hideFocusRing();
    placeCellFocus();
    // The first key after a touch, and the Tab back from the buttons, only show the focus.
    if (!cellFocusShown || k.key == Key::Tab) {
        cellFocusShown = true;
        placeCellFocus();
        return;
    }
    switch (k.key) {
    case Key::Left:
        moveCellFocus(-1, 0);
        break;
    case Key::Right:
        moveCellFocus(1, 0);
        break;
    case Key::Up:
        moveCellFocus(0, -1);
        break;
    case Key::Down:
        moveCellFocus(0, 1);
        break;
    default:
        // The remaining claimed keys open the level. Repeats are dropped, so a key held down does
        // not open it over and over.
        if (!k.repeat) openLevel(focusedCell);
        break;
    }
    placeCellFocus();
}

void LevelLayer::moveCellFocus(int dColumn, int dRow) {
    const std::optional<FocusMove> to = moveFocus(focusedCell, page, dColumn, dRow);
    if (!to) return;
    // Page and level must both have changed before cellKey() places the frame, because
    // placeCellFocus() fits the focused level to the page shown.
    if (to->pageStep != 0) turnPage(to->pageStep, false);
    focusedCell = to->level;
}

void LevelLayer::placeCellFocus() {
    // Runs every frame, so after a page turn by arrow, swipe or key the focus is brought onto the
    // new page before it is drawn or used.
    focusedCell = focusOnPage(focusedCell, page);
    if (!cellFrame || !qListLayer) return;
    cellFrame->setVisible(cellFocusShown && !mbShown && !focusRingShown());
    cellFrame->setContentSize(geo.cellSize);
    cellFrame->setPosition(qListLayer->qixToPos(focusedCell));
}

void LevelLayer::pageChanged(bool flush) {
    // Expects `page` to be the new one already; the arrows and dots are then drawn from it.
    saveLastPage(ctx_, page, flush);
    updatePrevNext();
    addDots();
}

void LevelLayer::turnPage(int step, bool flush) {
    if (step == 0) return;
    // Page keys and swipes come here without passing the arrow buttons, so the buttons being
    // disabled at the ends is not enough.
    const int next = page + step;
    if (next < 0 || next >= kGridPages) return;
    // The page changes at once and the grid glides after it, so a tap during the glide is read on
    // the new page. Two quick turns from page 0 each add -800 and end at -1600.
    page = next;
    // Moves by, not to: two quick turns add up. Overlapping moves sum their float steps, so
    // the last one to end puts the grid exactly on its page.
    if (qListLayer)
        qListLayer->runAction(Sequence::create(
            MoveBy::create(glideSeconds(kPageTurnSeconds), {-800.0f * static_cast<float>(step), 0}),
            Call::create([this] {
                // A count of 1 means that only this sequence is still running. Setting the
                // position while another glides would make the grid jump and then overshoot.
                if (qListLayer && qListLayer->actionCount() == 1)
                    qListLayer->setPosition(-800.0f * static_cast<float>(page), 0);
            })));
    pageChanged(flush);
}

void LevelLayer::doPrevPage() {
    turnPage(-1, false);
}

void LevelLayer::doNextPage() {
    turnPage(1, false);
}

void LevelLayer::doNCoins() {
    showRewardedDlg("");
}

void LevelLayer::updateProgress() {
    const ProgressTally tally = tallyProgress(ctx_.rec);
    const int* c = tally.stars;
    std::string text = tostr(tally.cleared());
    // Challenge adds the counts from three stars down to none: stars of {1, 2, 4, 5} read as (5,
    // 4, 2, 1).
    if (ctx_.isChallenge)
        text +=
            " (" + tostr(c[3]) + ", " + tostr(c[2]) + ", " + tostr(c[1]) + ", " + tostr(c[0]) + ")";
    text += " / " + tostr(numQuestions()) + kClearedSuffix.shown();
    if (progressLabel) progressLabel->setText(text);
    // After the text is set, as the button's room depends on the text's new width and its
    // visibility on the cleared count.
    updateWatchButton();
}

void LevelLayer::addDots() {
    // The old dots leave the layer before the list forgets them; otherwise each page turn would
    // lay another row over the last.
    for (Ref<Sprite>& dot : dots)
        if (dot) dot->removeFromParent();
    dots.clear();
    for (int i = 0; i < kGridPages; ++i) {
        const bool shown = i == page;
        const Vec2 at{200.0f + 100.0f * static_cast<float>(i), geo.gridOrg.y - 100};
        dots.push_back(addSprite(*this, shown ? "dot_orange.png" : "dot_gray.png", at,
                                 shown ? 100.0f / 3.0f : 25.0f, 0, 0));
    }
}

void LevelLayer::updatePrevNext() {
    if (prevItem) prevItem->setEnabled(page != 0);
    if (nextItem) nextItem->setEnabled(page != kGridPages - 1);
}

void LevelLayer::updateLabelNCoins() {
    if (coinLabel) coinLabel->setText(tostr(ctx_.coins));
}

void LevelLayer::updateQNumber(int ix) {
    if (qListLayer) qListLayer->updateQNumber(ix);
}

void LevelLayer::updateStars(int ix) {
    if (qListLayer) qListLayer->updateStars(ix);
}

void LevelLayer::updateAllQuestions() {
    if (qListLayer) qListLayer->updateAllQuestions();
}

void LevelLayer::updateQPage() {
    // With 20 levels a page, level index 45 is on page 45 / 20 = 2.
    const int target = clampLevel(ctx_.qix) / kLevelsPerPage;
    if (target == page) return;
    page = target;
    if (qListLayer)
        qListLayer->runAction(MoveTo::create(glideSeconds(kPageTurnSeconds),
                                             {-800.0f * static_cast<float>(page), 0}));
    pageChanged(true);
}

void LevelLayer::onTouchesBegan(const Touches& touches) {
    // A touch puts the key focus away; focusedCell is kept, so the next key shows it again.
    cellFocusShown = false;
    placeCellFocus();
    if (touches.empty()) return;
    touchBeganPos = touches.front().location;
    touchBeganMicros = platform::clock().nowMicros();
}

void LevelLayer::onTouchesMoved(const Touches&) {}

void LevelLayer::onTouchesEnded(const Touches& touches) {
    if (!touchReady || touches.empty()) return;
    const Vec2 s = touchBeganPos;
    const Vec2 e = touches.front().location;
    // From here on the place where the touch began counts, not where it ended, so a finger that
    // slips over a cell's edge still picks the cell it first met.
    if (!isTap(geo, s, e)) {
        // A swipe is stored at once, as the player may leave right after it.
        turnPage(dragPageStep(page, s, e), true);
        return;
    }
    const double held = static_cast<double>(platform::clock().nowMicros() - touchBeganMicros) / 1e6;
    if (held >= kWatchPressSeconds) {
        const std::optional<int> level = levelAt(geo, page, s);
        // A long press on a level that cannot be watched goes on as an ordinary tap.
        if (level && watchLevel(*level)) return;
    }
    tapAt(s);
}

void LevelLayer::tapAt(Vec2 start) {
    const std::optional<int> level = levelAt(geo, page, start);
    if (level) pressLevel(*level);
}

void LevelLayer::pressLevel(int L) {
    if (watchArmed_ && watchLevel(L)) return;
    // A tap on a level that has no best solution to show plays it, as ever.
    watchArmed_ = false;
    updateWatchButton();
    openLevel(L);
}

void LevelLayer::describeGrid() {
    // The shown page's twenty levels as a screen reader is told them; a press is a tap.
    AccessibleGrid levels;
    levels.name = announcement::levelGridName();
    levels.rows = kGridRows;
    levels.columns = kGridColumns;
    // `page` is read at each call, so the grid is described once and still follows the page turns.
    // On page 2, row 1 and column 3 give 2 * 20 + 1 * 4 + 3 = 47, which is announced as level 48.
    const auto levelOf = [this](int r, int c) {
        return page * kLevelsPerPage + r * kGridColumns + c;
    };
    levels.cellName = [this, levelOf](int r, int c) {
        const int L = levelOf(r, c);
        return announcement::levelCell(L + 1, recordAt(ctx_.rec, L), ctx_.isChallenge);
    };
    // Keeps to the same rule as a touch: nothing is pressed while a box holds the grid.
    levels.press = [this, levelOf](int r, int c) {
        if (!touchReady) return;
        cellFocusShown = false;
        pressLevel(levelOf(r, c));
    };
    levels.focus = [this, levelOf](int r, int c) {
        focusedCell = levelOf(r, c);
        cellFocusShown = true;
        hideFocusRing();
        placeCellFocus();
    };
    // The place within the page, the reverse of levelOf: level 47 on page 2 is cell 7.
    levels.cursor = [this] { return focusedCell - page * kLevelsPerPage; };
    setAccessibleGrid(std::move(levels));
}

void LevelLayer::openLevel(int L) {
    // The record and the coins decide together. Past the three cases handled below, what is left
    // is a level the coins do not reach, and the offer of more coins is shown.
    const LevelChoice choice = chooseLevel(ctx_.rec, ctx_.coins, L);
    if (choice == LevelChoice::Nothing) return;
    if (choice == LevelChoice::Open) {
        ctx_.qix = L;
        saveLastLevel(ctx_, L);
        openGame();
        return;
    }
    if (choice == LevelChoice::AskUnlock) {
        // The answer comes later through the callback, when the focus may have moved, so the level
        // asked about is kept here.
        unlockQix = L;
        auto box = createGameQuestion(kUnlockQuestion.shown());
        // Without a box nothing has been locked yet, so the grid simply stays in use.
        if (!box) return;
        box->closeCallback = [this](std::int32_t result) { onMBClosed(result); };
        openBoxOver(std::move(box));
        return;
    }
    showRewardedDlg(kNoCoinsToUnlock.shown());
}

void LevelLayer::openBoxOver(std::unique_ptr<CMessageBox> box) {
    // The back key leaves the screen with the box, as it does without one.
    box->backCallback = [this] { onKeyReleased(Key::Back); };
    // The callbacks are set before this, as the box is given to the layer here and msgBox only
    // refers to it.
    msgBox = addChild(std::move(box), kBoxZ);
    mbShown = true;
    touchReady = false;
}

void LevelLayer::onMBClosed(std::int32_t result) {
    mbShown = false;
    if (msgBox) msgBox->removeFromParent();
    msgBox.reset();
    // Any other answer closes the box and leaves the record and the coins as they were.
    if (result != CMessageBox::kResultYes) return;
    if (!unlockLevel(ctx_, unlockQix)) return;
    // The one cell is redrawn here, so shownRec is brought level with the record and catchUp()
    // will find no difference for it.
    shownRec = ctx_.rec;
    updateQNumber(unlockQix);
    updateLabelNCoins();
}

void LevelLayer::openGame() {
    navigation_.open(Destination::Game);
}

void LevelLayer::openSettings() {
    navigation_.open(Destination::Settings);
}

void LevelLayer::showRewardedDlg(const std::string& text) {
    Ref<CMessageBox> box =
        openRewardedOffer(*this, kBoxZ, text, [this](std::int32_t r) { onRewardedMBClosed(r); });
    // The flags change only once there is a box; setting them without one would shut the grid with
    // nothing to close. They are set here because this box does not pass through openBoxOver().
    if (!box) return;
    box->backCallback = [this] { onKeyReleased(Key::Back); };
    msgBox = box;
    mbShown = true;
    touchReady = false;
}

void LevelLayer::onRewardedMBClosed(std::int32_t result) {
    // The grid waits for the next frame, so the touch that answered does not reach it.
    mbShown = false;
    closeRewardedOffer(msgBox, result);
}
