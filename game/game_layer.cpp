#include "game/game_layer.h"

#include "game/game_texts.h"
#include "game/shared_random.h"
#include "levels/global.h"
#include "levels/saved_state.h"
#include "platform/actions/moves.h"
#include "platform/ads/ad_network.h"
#include "platform/audio/audio_engine.h"
#include "platform/base/clock.h"
#include "platform/menu/image_button.h"
#include "platform/menu/menu.h"
#include "platform/nodes/rect_node.h"
#include "platform/scene/stage.h"
#include "play/board_geometry.h"
#include "play/hint.h"
#include "select/ad_units.h"
#include "select/banner.h"
#include "select/level_layer.h"
#include "select/rewarded_offer.h"
#include "shell/message_box.h"
#include "shell/settings_layer.h"
#include "util/text.h"
#include "util/ui_kit.h"

using namespace platform;

namespace {

constexpr const char* kSoundEffectFile = "sound/button58.mp3";
constexpr const char* kFont = "fonts/sp-setofont.ttf";
constexpr int kMsgBoxZ = 4;
constexpr double kSlideSeconds = 0.3;
constexpr double kSnapSeconds = 0.1;
constexpr std::int64_t kBlinkShutMicros = 100000;
constexpr float kCursorThickness = 9;
constexpr Color kCursorColour{255, 190, 0, 255};
// A picked-up piece: the arrows now slide it.
constexpr Color kHeldColour{60, 200, 255, 255};
constexpr int kCursorZ = 2;

// "girlPict": 0 colour, 1 line drawing, 2 no picture, 3 the second colour picture. Only the
// first two have blink and smile images.
bool girlBlinks(int pict) {
    return pict == 0 || pict == 1;
}

struct FrameRect {
    Color colour;
    float w, h, x, y;
};

constexpr float kBoardY = 910.0f / 3.0f; // 303.333
constexpr Color kWood{222, 184, 135, 255};
constexpr Color kDark{111, 92, 67, 255};
constexpr Color kLit{255, 255, 255, 128};

const FrameRect kFrame[17] = {
    {kWood, 800, 25, 0, kBoardY + 900},  {kWood, 225, 25, 0, kBoardY},
    {kWood, 225, 25, 575, kBoardY},      {kWood, 50, 875, 0, kBoardY + 25},
    {kWood, 50, 875, 750, kBoardY + 25}, {kDark, 225, 3, 0, kBoardY},
    {kDark, 3, 25, 222, kBoardY},        {kDark, 225, 3, 575, kBoardY},
    {kDark, 3, 925, 797, kBoardY},       {kDark, 3, 878, 47, kBoardY + 25},
    {kDark, 700, 3, 50, kBoardY + 900},  {kLit, 800, 3, 0, kBoardY + 922},
    {kLit, 3, 925, 0, kBoardY},          {kLit, 3, 878, 750, kBoardY + 25},
    {kLit, 175, 3, 50, kBoardY + 22},    {kLit, 175, 3, 575, kBoardY + 22},
    {kLit, 3, 25, 575, kBoardY},
};

struct Silhouette {
    const char* prefix;
    unsigned count;
    float base;
    Vec2 place;
};

// By shape 2 to 7.
const Silhouette kSilhouettes[6] = {
    {"S2x1-", 4, 350, {0, 0}},      {"S1x2-", 6, 175, {0, 0}},     {"S1x1-", 4, 175, {0, 0}},
    {"S1x2-", 6, 175, {-87.5f, 0}}, {"S1x2-", 6, 175, {87.5f, 0}}, {"S1x3-", 2, 175, {0, 0}},
};

void scaleToWidth(Node& node, float base, float factor) {
    const float w = node.contentSize().width;
    if (w > 0) node.setScale(base / w * factor);
}

} // namespace

std::unique_ptr<Scene> GameLayer::createScene() {
    return sceneWith<GameLayer>();
}

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() {
    // A reward or a settings refresh after this point must find no screen.
    if (g.gameLayer == this) g.gameLayer = nullptr;
}

bool GameLayer::init() {
    g.gameLayer = this;
    play_ = std::make_unique<LevelPlay>(g, *this);
    drag_ = std::make_unique<DragInput>(*play_, *this);
    boardKeys_ = std::make_unique<BoardKeys>(*play_);

    girlSprite_ = {};
    blinkWait_ = 3 + static_cast<std::int32_t>(g_mt() % 5);
    blinkTime_ = platform::clock().nowMicros();

    addSprite(*this, "japanese-paper11.png", {400, 700}, 800, 1400, -2);
    addSprite(*this, "dropshadow2.png", {400, 1330}, 800, 0, -2);
    addChild(RectNode::create({66, 0, 0, 255}, 800, 80), -1)->setPosition(0, 1320);
    buildBoardFrame();
    buildButtons();
    buildHeader();

    enableTouches();
    enableKeys();
    // While the video offer is open the back key is the box's answer, never the screen's.
    KeyListener boxKeys;
    boxKeys.claims = [this](Key k) { return k == Key::Back && play_->mbShown(); };
    boxKeys.released = [this](Key) {
        if (msgBox_) msgBox_->onNo();
    };
    addKeyListener(std::move(boxKeys));
    KeyListener board;
    board.claimsPress = [this](const KeyPress& k) { return boardClaims(k); };
    board.pressed = [this](const KeyPress& k) { boardKey(k); };
    addKeyListener(std::move(board));
    cursorMarker_ = addChild(FrameNode::create(kCursorColour, 0, 0, kCursorThickness), kCursorZ);
    cursorMarker_->setVisible(false);
    scheduleUpdate();

    play_->initBoard();
    return true;
}

void GameLayer::buildBoardFrame() {
    addChild(RectNode::create({148, 122, 90, 255}, 800, 925), 0)->setPosition(0, kBoardY);
    for (const FrameRect& r : kFrame)
        addChild(RectNode::create(r.colour, r.w, r.h), 0)->setPosition(r.x, r.y);
}

void GameLayer::buildButtons() {
    struct ButtonSpec {
        const char* normal;
        const char* pressed;
        float base;
        Vec2 centre;
        const GameText* caption;
        void (GameLayer::*handler)(Button&);
    };
    const float row = 211.667f;
    const ButtonSpec specs[] = {
        {"arrow_back_white.png",
         "arrow_back_gray.png",
         80,
         {40, 1360},
         nullptr,
         &GameLayer::menuUpCallback},
        {"undo_black.png",
         "undo_gray.png",
         133.333f,
         {133.333f, row},
         &gametext::kUndo,
         &GameLayer::menuUndoCallback},
        {"restart_black.png",
         "restart_gray.png",
         133.333f,
         {266.667f, row},
         &gametext::kRestart,
         &GameLayer::menuRestartCallback},
        {"circle_outline_black.png",
         "circle_outline_gray.png",
         133.333f,
         {400, row},
         &gametext::kCoins,
         &GameLayer::menuCoinCallback},
        {"hint_black.png",
         "hint_gray.png",
         133.333f,
         {533.333f, row},
         &gametext::kHint,
         &GameLayer::menuHintCallback},
        {"settings_black.png",
         "settings_gray.png",
         133.333f,
         {666.667f, row},
         &gametext::kSettings,
         &GameLayer::menuSettingsCallback},
    };
    const bool japanese = storedJapanese();
    auto menu = Menu::create();
    menu->setPosition(0, 0);
    for (const ButtonSpec& spec : specs) {
        auto handler = spec.handler;
        auto button = ImageButton::create(spec.normal, spec.pressed, "",
                                          [this, handler](Button& b) { (this->*handler)(b); });
        scaleToWidth(*button, spec.base, 0.75f);
        button->setPosition(spec.centre);
        Ref<ImageButton> added = menu->addButton(std::move(button));
        if (handler == &GameLayer::menuUndoCallback) undoButton_ = added;
        if (handler == &GameLayer::menuRestartCallback) restartButton_ = added;
        if (handler == &GameLayer::menuHintCallback) hintButton_ = added;
        if (spec.caption)
            addLabel(*this, spec.caption->in(japanese), {spec.centre.x, 145}, {0, 0, 0, 255}, 24,
                     0);
    }
    addChild(std::move(menu), 3);
}

void GameLayer::buildHeader() {
    const float W = kDesignWidth, H = kDesignHeight;
    levelLabel_ = addChild(Label::createWithFont("Level 1", kFont, W * 35 / 400), 0);
    levelLabel_->setPosition(W / 2, 1360);
    updateLevel();

    stepsLabel_ = addChild(Label::createWithFont("", kFont, W * 16 / 400), 0);
    stepsLabel_->setColor({0, 0, 0, 255});
    stepsLabel_->setPosition(W / 2, H - W / 6);

    coinLabel_ = addChild(Label::createWithFont(tostr(g.coins), kFont, 32), 2);
    coinLabel_->setColor({0, 0, 0, 255});
    coinLabel_->setPosition(400, 211.667f);

    const float a = W * 28 / 400;
    auto addStars = [&](const char* file, int z, std::array<Ref<Sprite>, 3>& into) {
        for (int k = 1; k <= 3; ++k) {
            auto star = Sprite::create(file);
            if (!star) continue;
            const Size s = star->contentSize();
            if (s.width > 0 && s.height > 0) {
                star->setScaleX(a / s.width);
                star->setScaleY(a / s.height);
            }
            star->setPosition(W - static_cast<float>(4 - k) * a, H - W / 12);
            into[static_cast<std::size_t>(k - 1)] = addChild(std::move(star), z);
        }
    };
    addStars("star19.png", 1, starSprites_);
    addStars("star45_gray.png", 0, grayStarSprites_);
    updateStars();
}

void GameLayer::onLevelLoaded() {
    // The board under a held piece is gone: so is the hold.
    drag_->forget();
    held_ = {};
    buildPieces();
    updateLevel();
    updateNumSteps();
    updateStars();
}

void GameLayer::buildPieces() {
    for (Ref<Piece>& piece : levelPieces_)
        if (piece) piece->removeFromParent();
    pieces_.fill({});
    levelPieces_.fill({});
    girlPiece_ = {};
    girlSprite_ = {};
    girlPict_ = girlPicture();

    const bool silhouettes = silhouetteOn();
    const Board& board = play_->board();
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        const std::uint8_t shape = board.cells[i];
        if (!isPlayingCell(i) || shape < 1 || shape > 7) continue;
        const boardgeo::CellSize cells = boardgeo::shapeCells(shape);
        auto node = Piece::create(175.0f * static_cast<float>(cells.w),
                                  175.0f * static_cast<float>(cells.h), shape);
        node->setPosition(pieceCentre(i, shape));
        Ref<Piece> ref = addChild(std::move(node), 0);
        if (shape == 1) {
            girlPiece_ = ref;
            // Any value but the three pictures shows none.
            const char* file = girlPict_ == 0   ? "girl-color.png"
                               : girlPict_ == 1 ? "girl-line.png"
                               : girlPict_ == 3 ? "girl2-color.png"
                                                : nullptr;
            if (file) addGirlPicture(file);
        } else if (silhouettes) {
            const Silhouette& sil = kSilhouettes[shape - 2];
            const std::string file =
                std::string(sil.prefix) + std::to_string(1 + g_mt() % sil.count) + ".png";
            if (auto picture = addSprite(*ref, file, sil.place, 0, 0, 0))
                scaleToWidth(*picture, sil.base, 0.75f);
        }
        pieces_[static_cast<std::size_t>(i)] = ref;
        levelPieces_[static_cast<std::size_t>(i)] = ref;
    }
}

void GameLayer::addGirlPicture(const char* file) {
    if (!girlPiece_) return;
    girlSprite_ = addSprite(*girlPiece_, file, {0, 0}, 0, 0, 0);
    if (girlSprite_) scaleToWidth(*girlSprite_, 350, 0.9f);
}

void GameLayer::updateLevel() {
    if (levelLabel_) levelLabel_->setText(gametext::kLevel.english + tostr(g.qix + 1));
}

void GameLayer::updateNumSteps() {
    if (!stepsLabel_ || !play_) return;
    const int target = g.isChallenge ? g.minSteps : 2 * g.minSteps;
    std::string text = tostr(play_->numSteps()) + gametext::kStepsOf.english + tostr(target) +
                       gametext::kSteps.english;
    if (const int best = play_->bestSteps(); best != 0)
        text += gametext::kBest.english + tostr(best) + gametext::kBestEnd.english;
    stepsLabel_->setText(text);
}

void GameLayer::updateStars() {
    const int c = play_ ? play_->recordedStars() : -1;
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        if (starSprites_[i]) starSprites_[i]->setVisible(c >= k);
        if (grayStarSprites_[i]) grayStarSprites_[i]->setVisible(c >= 0 && c < k);
    }
}

void GameLayer::updateGirl() {
    if (girlSprite_) {
        girlSprite_->removeFromParent();
        girlSprite_ = {};
    }
    girlPict_ = girlPicture();
    if (girlPict_ == 2) return;
    addGirlPicture(girlPict_ == 1   ? "girl-line.png"
                   : girlPict_ == 0 ? "girl-color.png"
                                    : "girl2-color.png");
}

void GameLayer::onSettingsClosed() {
    play_->loadStepsRec();
    updateNumSteps();
    updateGirl();
}

void GameLayer::update(float) {
    blink();
    play_->update();
    placeCursorMarker();
    showBannerOnceLoaded(g);
}

void GameLayer::blink() {
    if (!girlBlinks(girlPict_) || !girlSprite_) return;
    const std::int64_t now = platform::clock().nowMicros();
    const std::int64_t elapsed = now - blinkTime_;
    if (blinkWait_ > 0 && elapsed / 1000 >= std::int64_t{blinkWait_} * 1000) {
        girlSprite_->setImage(girlPict_ == 0 ? "girl-color-blink.png" : "girl-line-blink.png");
        blinkTime_ = now;
        blinkWait_ = 0;
    } else if (blinkWait_ == 0 && elapsed >= kBlinkShutMicros) {
        // Measured from the blink itself: the eyes stay shut for a tenth of a second.
        girlSprite_->setImage(girlPict_ == 0 ? "girl-color.png" : "girl-line.png");
        blinkTime_ = now;
        blinkWait_ = 3 + static_cast<std::int32_t>(g_mt() % 5);
    }
}

Piece* GameLayer::pieceAt(int slot) const {
    if (slot < 0 || slot >= kCellCount) return nullptr;
    return pieces_[static_cast<std::size_t>(slot)].get();
}

CMessageBox* GameLayer::msgBox() const {
    return msgBox_.get();
}

// --- touches and keys ---

void GameLayer::onTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    // A piece held by keys is put down, as the finger takes over.
    if (boardKeys_->holding()) boardKeys_->cancel();
    cursorShown_ = false;
    placeCursorMarker();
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

void GameLayer::onKeyPressed(const KeyPress& k) {
    if (k.alt || k.key != Key::Other) return;
    if (!k.ctrl && !k.shift && !k.repeat) {
        if (k.letter == 'h' && hintButton_) menuHintCallback(*hintButton_);
        if (k.letter == 'r' && restartButton_) menuRestartCallback(*restartButton_);
    }
    const bool undo = !k.shift && ((!k.ctrl && k.letter == 'u') || (k.ctrl && k.letter == 'z'));
    if (undo && undoButton_) menuUndoCallback(*undoButton_);
    if (k.ctrl && ((k.letter == 'y' && !k.shift) || (k.letter == 'z' && k.shift))) redo();
}

bool GameLayer::boardClaims(const KeyPress& k) {
    if (k.ctrl || k.alt || play_->mbShown() || play_->solvedDlgOpen()) return false;
    Stage* stage = Stage::current();
    if (!stage || !stage->runningScene()) return false;
    FocusRing& ring = stage->focusRing();
    if (k.key == Key::Tab) return ring.leavesByTab(*stage->runningScene(), k);
    const bool boardKey = k.key == Key::Left || k.key == Key::Right || k.key == Key::Up ||
                          k.key == Key::Down || k.key == Key::Enter || k.key == Key::Space;
    return boardKey && !ring.showsIn(*stage->runningScene());
}

void GameLayer::boardKey(const KeyPress& k) {
    if (k.key == Key::Tab) {
        if (Stage* stage = Stage::current()) stage->focusRing().clear();
        cursorShown_ = true;
        placeCursorMarker();
        return;
    }
    // A finger has the board; the first key after a touch only shows where the cursor is.
    if (drag_->holding()) return;
    if (!cursorShown_) {
        cursorShown_ = true;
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
        if (!k.repeat) r = boardKeys_->select();
        break;
    }
    if (r == BoardKeys::Result::Slid) {
        const Move slid = boardKeys_->lastSlide();
        slidePiece(slid.first, slid.second, kSnapSeconds);
        updateNumSteps();
    }
    placeCursorMarker();
}

void GameLayer::placeCursorMarker() {
    if (!cursorMarker_) return;
    const bool shown = cursorShown_ && !play_->solvedDlgOpen() && !play_->mbShown();
    const int head = boardKeys_->cursor();
    Piece* piece = pieceAt(head);
    Stage* stage = Stage::current();
    const bool ringShown =
        stage && stage->runningScene() && stage->focusRing().showsIn(*stage->runningScene());
    if (!shown || ringShown || !piece) {
        cursorMarker_->setVisible(false);
        return;
    }
    const boardgeo::CellSize cells = boardgeo::shapeCells(piece->shape());
    cursorMarker_->setContentSize({boardgeo::kCell * static_cast<float>(cells.w),
                                   boardgeo::kCell * static_cast<float>(cells.h)});
    cursorMarker_->setPosition(piece->position());
    cursorMarker_->setBand(boardKeys_->holding() ? kHeldColour : kCursorColour);
    cursorMarker_->setVisible(true);
}

std::optional<Vec2> GameLayer::pickUp(int ix) {
    Piece* piece = pieceAt(ix);
    if (!piece) return std::nullopt;
    // The keyboard cursor goes with the finger's piece.
    boardKeys_->setCursor(ix);
    held_ = pieces_[static_cast<std::size_t>(ix)];
    pieces_[static_cast<std::size_t>(ix)] = {};
    // A snap or slide still under way would pull the piece away from the finger.
    piece->stopAllActions();
    return piece->position();
}

void GameLayer::follow(Vec2 position) {
    if (held_) held_->setPosition(position);
}

void GameLayer::drop(int head, Vec2 centre) {
    if (!held_) return;
    // Relative, so the girl's slide out through the exit, started in the same release, adds
    // to it instead of being cut short when the snap lands.
    held_->runAction(MoveBy::create(kSnapSeconds, centre - held_->position()));
    if (head >= 0 && head < kCellCount) pieces_[static_cast<std::size_t>(head)] = held_;
    held_ = {};
    boardKeys_->setCursor(head);
}

void GameLayer::endDrag() {
    if (drag_->holding()) drag_->touchCancelled(drag_->heldTouch());
}

// --- buttons ---

void GameLayer::menuUpCallback(Button&) {
    doBack();
}

void GameLayer::menuUndoCallback(Button&) {
    if (play_->mbShown()) return;
    endDrag();
    play_->menuUndoCallback();
}

void GameLayer::redo() {
    if (play_->mbShown()) return;
    endDrag();
    play_->menuRedoCallback();
}

void GameLayer::menuRestartCallback(Button&) {
    play_->menuRestartCallback();
}

void GameLayer::menuCoinCallback(Button&) {
    if (play_->solvedDlgOpen() || play_->mbShown()) return;
    showRewardedDlg("");
}

void GameLayer::menuHintCallback(Button&) {
    ::menuHintCallback(*play_);
}

void GameLayer::menuSettingsCallback(Button&) {
    if (play_->solvedDlgOpen() || play_->mbShown()) return;
    if (Stage* stage = Stage::current())
        stage->pushScene(SettingsLayer::createScene(), Transition::flipVertical(1.0));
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

Piece* GameLayer::slidePiece(int from, int to, double seconds) {
    Piece* piece = pieceAt(from);
    if (!piece || to < 0 || to >= kCellCount) return nullptr;
    pieces_[static_cast<std::size_t>(to)] = pieces_[static_cast<std::size_t>(from)];
    pieces_[static_cast<std::size_t>(from)] = {};
    using boardgeo::gridColumn, boardgeo::gridRow;
    const Vec2 by{static_cast<float>(gridColumn(to) - gridColumn(from)) * boardgeo::kCell,
                  static_cast<float>(gridRow(from) - gridRow(to)) * boardgeo::kCell};
    piece->runAction(MoveBy::create(seconds, by));
    return piece;
}

void GameLayer::onPieceSlid(int from, int to) {
    slidePiece(from, to, kSlideSeconds);
}

void GameLayer::onHintMoved(int from, int to) {
    // Above the other pieces for the rest of the level, so the slide passes over them.
    if (Piece* piece = slidePiece(from, to, kSlideSeconds)) piece->setZOrder(1);
}

std::int64_t GameLayer::nowMicros() const {
    return platform::clock().nowMicros();
}

void GameLayer::onSound() {
    audioEngine().playEffect(kSoundEffectFile);
}

void GameLayer::onGirlExit() {
    if (girlSprite_ && girlBlinks(girlPict_))
        girlSprite_->setImage(girlPict_ == 0 ? "girl-color-smile.png" : "girl-line-smile.png");
    if (girlPiece_) girlPiece_->runAction(MoveBy::create(1.0, {0, -700}));
}

void GameLayer::onSolvedDlgOpened() {
    auto dialog = SolvedLayer::create();
    if (!dialog) return;
    Node* host = parent() ? parent() : static_cast<Node*>(this);
    solvedLayer_ = host->addChild(std::move(dialog));
}

void GameLayer::onSolvedStars(int stars) {
    if (solvedLayer_) solvedLayer_->updateStars(stars);
}

void GameLayer::onSolvedDlgEntry() {
    if (solvedLayer_) solvedLayer_->startEntry();
}

void GameLayer::onSolvedDlgClosed() {
    if (solvedLayer_) solvedLayer_->removeFromParent();
    solvedLayer_ = {};
}

void GameLayer::onLevelOpened(int ix) {
    if (g.levelLayer) g.levelLayer->updateQNumber(ix);
}

void GameLayer::onLevelStarsChanged(int ix) {
    if (!g.levelLayer) return;
    // A level locked by a reset while it was being played loses its lock with the pass.
    g.levelLayer->updateQNumber(ix);
    g.levelLayer->updateStars(ix);
    g.levelLayer->updateProgress();
}

void GameLayer::onInteAd() {
    AdNetwork& ads = adNetwork();
    if (!ads.isAvailable(kInteAd)) return;
    ads.show(kInteAd);
    ads.cache(kInteAd);
}

void GameLayer::onCoinsChanged() {
    if (coinLabel_) coinLabel_->setText(tostr(g.coins));
}

void GameLayer::onLeave() {
    if (g.levelLayer) g.levelLayer->updateQPage();
    if (Stage* stage = Stage::current()) stage->popScene();
}

// --- the rewarded video ---

void GameLayer::showRewardedDlg(const std::string& text) {
    msgBox_ = openRewardedOffer(*this, kMsgBoxZ, text,
                                [this](std::int32_t result) { onRewardedMBClosed(result); });
    if (msgBox_) play_->setMbShown(true);
}

void GameLayer::onRewardedMBClosed(std::int32_t result) {
    play_->setMbShown(false);
    closeRewardedOffer(msgBox_, result);
}

void GameLayer::onRewarded() {
    applyVideoReward(g, coinLabel_.get());
}
