/*
 * Lays out the page for the last solve, works the review out over the frames and then lets the
 * player walk through its positions. init() builds the empty texts, the plot and a hidden board
 * and starts the work; update() runs a slice a frame until the work is done or has failed.
 * showReview() fills the page once, and from then on touches and arrow keys meet in choosePoint(),
 * which keeps the plot, the sentence and the board on the same point. The plot points into the
 * review held by work_, so work_ must not be started again while the plot shows it.
 */
#include "review/review_layer.h"

#include "levels/text.h"
#include "review/review_texts.h"
#include "ui/grid_keys.h"
#include "ui/screen_frame.h"
#include "ui/ui_kit.h"
#include "util/text.h"

using namespace platform;

namespace {

constexpr Color kBrown{90, 60, 40, 255};
constexpr Color kRed{170, 30, 30, 255};
constexpr Color kGreen{40, 120, 50, 255};
// The plot's frame, the board below it, and the texts between.
constexpr Vec2 kPlotAt{90, 790};
constexpr Size kPlotSize{660, 360};
constexpr float kBoardCell = 80;
constexpr Vec2 kBoardAt{240, 150};

// The languages name the two numbers in opposite order. For 81 moves and a minimum of 77, English
// puts the 4 before the 77, while Japanese puts the 77 first: 81手：最少77手より4手多い.
std::string summaryOf(const SolveReview& review, bool japanese) {
    using namespace reviewscreen;
    std::string text = kMovesBefore.shown() + tostr(review.movesPlayed()) + kMoves.shown();
    if (review.overMinimum() <= 0) return text + kAtMinimum.shown();
    if (japanese)
        return text + tostr(review.minimum()) + kOverBefore.shown() + tostr(review.overMinimum()) +
               kOver.shown();
    return text + tostr(review.overMinimum()) + kOver.shown() + tostr(review.minimum());
}

std::string pointOf(const SolveReview& review, int point) {
    using namespace reviewscreen;
    // The point is not checked here; choosePoint() has already held it to 0 .. movesPlayed.
    const int d = review.distances[static_cast<std::size_t>(point)];
    const std::string toExit = tostr(d) + (d == 1 ? kToExitOne : kToExit).shown();
    if (point == 0) return kAtStart.shown() + toExit;
    return kAfterMove.shown() + tostr(point) + kAfterMoveEnd.shown() + toExit;
}

} // namespace

std::unique_ptr<Scene> ReviewLayer::createScene(const ScreenContext& context) {
    return sceneWith<ReviewLayer>(context);
}

bool ReviewLayer::init() {
    if (!Layer::init()) return false;
    addPaperScreenFrame(*this, [this](Button& b) { menuBackCallback(b); });
    auto title = Label::createWithFont(reviewscreen::kTitle.shown(), kGameFont, 56);
    title->setPosition(kDesignWidth / 2, kTopBarY);
    addChild(std::move(title), 1);
    addText(*this, ctx_.lastSolve.title, {kDesignWidth / 2, 1270}, 36, kTextBlack);
    summary_ = addText(*this, reviewscreen::kWorking.shown(), {kDesignWidth / 2, 1212}, 30, kBrown);

    auto plot = ReviewPlot::create(kPlotSize);
    plot->setPosition(kPlotAt);
    plot_ = addChild(std::move(plot), 0);
    topLabel_ = addText(*this, "", {kPlotAt.x - 40, kPlotAt.y + kPlotSize.height - 10}, 24, kBrown);
    bottomLabel_ = addText(*this, "0", {kPlotAt.x - 40, kPlotAt.y + 10}, 24, kBrown);
    lastLabel_ = addText(*this, "", {kPlotAt.x + kPlotSize.width - 10, kPlotAt.y - 22}, 24, kBrown);
    addText(*this, "0", {kPlotAt.x + 10, kPlotAt.y - 22}, 24, kBrown);

    stray_ = addText(*this, "", {kDesignWidth / 2, 715}, 28, kRed, 720);
    point_ = addText(*this, "", {kDesignWidth / 2, 625}, 28, kTextBlack);
    auto board = MiniBoard::create(kBoardCell);
    board->setPosition(kBoardAt);
    // Hidden until there is a position to show; it stays hidden when there is no solve or the
    // search fails.
    board->setVisible(false);
    board_ = addChild(std::move(board), 0);

    KeyListener arrows;
    // Keys are claimed only once the review is done, so arrowKey() can count on a finished line
    // and a chosen point.
    arrows.claimsPress = [this](const KeyPress& k) { return ready() && gridClaimsKey(k); };
    arrows.pressed = [this](const KeyPress& k) { arrowKey(k); };
    addKeyListener(std::move(arrows));
    enableTouches();
    enableKeys();
    scheduleUpdate();

    // Without a solve the work stays Idle: update() returns at once and ready() stays false, which
    // also turns touches and arrow keys away.
    if (!ctx_.lastSolve.ready) {
        summary_->setText(reviewscreen::kNothing.shown());
        return true;
    }
    work_.start(ctx_.lastSolve.start, ctx_.lastSolve.line, ctx_.lastSolve.group);
    // When start() finishes the work at once, update() never sees it Working, so the page has to
    // be filled here.
    if (work_.state() == SolveReviewWork::State::Done) showReview();
    return true;
}

void ReviewLayer::update(float) {
    // Leaving here in every state but Working keeps showReview() from running again and resetting
    // the player's chosen point.
    if (work_.state() != SolveReviewWork::State::Working) return;
    const SolveReviewWork::State state = work_.step();
    if (state == SolveReviewWork::State::Done) showReview();
    if (state == SolveReviewWork::State::Failed) summary_->setText(reviewscreen::kNothing.shown());
}

// Needs the state to be Done, since choosePoint() does nothing before that. If move 12 is the
// first stray, the point chosen is 11: the board before that move, where the better one could
// still be played.
void ReviewLayer::showReview() {
    const SolveReview& r = work_.review();
    summary_->setText(summaryOf(r, ctx_.isJapanese));
    plot_->setReview(&r);
    topLabel_->setText(tostr(r.minimum()));
    lastLabel_->setText(tostr(r.movesPlayed()));
    stray_->setText(r.firstStray > 0 ? describeStray(r, ctx_.isJapanese)
                                     : reviewscreen::kAllKept.shown());
    stray_->setColor(r.firstStray > 0 ? kRed : kGreen);
    board_->setVisible(true);
    // First the board where the player strayed, or the solved board of a perfect play.
    choosePoint(r.firstStray > 0 ? r.firstStray - 1 : r.movesPlayed());
}

void ReviewLayer::choosePoint(int point) {
    if (!ready()) return;
    const SolveReview& r = work_.review();
    // A line of n moves has n + 1 points, so point n, the solved board, is allowed.
    if (point < 0 || point > r.movesPlayed()) return;
    plot_->setChosen(point);
    point_->setText(pointOf(r, point));
    const Board at = r.boardAfter(point);
    // Point p is the board after p moves, so line[p] is the move played next from it.
    if (r.firstStray > 0 && point == r.firstStray - 1) {
        // Where the player strayed: the piece moved in red, the one a shortest path moves in
        // green.
        const Move played = r.line[static_cast<std::size_t>(point)];
        // Both heads are where the moves start, because the board shown is the one before either
        // is made.
        board_->show(at, played.first, r.bestInstead.first);
    } else if (point > 0) {
        // Here the move has been made, so its piece is found at `second`. Point 5 rings the piece
        // moved by line[4].
        board_->show(at, r.line[static_cast<std::size_t>(point - 1)].second);
    } else {
        board_->show(at);
    }
}

void ReviewLayer::onTouchesBegan(const Touches& touches) {
    if (touches.empty() || !ready()) return;
    const int point = plot_->pointAt(touches.front().location);
    // pointAt() gives -1 outside the plot, and the last chosen point then stays.
    if (point >= 0) choosePoint(point);
}

void ReviewLayer::onTouchesMoved(const Touches& touches) {
    // A finger run along the plot follows the points.
    onTouchesBegan(touches);
}

// Left and Right stop at the ends instead of wrapping. The listener in init() ignores the result;
// what is claimed is settled by claimsPress.
bool ReviewLayer::arrowKey(const KeyPress& k) {
    const int chosen = plot_->chosen();
    const int last = work_.review().movesPlayed();
    switch (k.key) {
    case Key::Left:
        choosePoint(std::max(0, chosen - 1));
        return true;
    case Key::Right:
        choosePoint(std::min(last, chosen + 1));
        return true;
    case Key::Up:
        choosePoint(0);
        return true;
    case Key::Down:
        choosePoint(last);
        return true;
    case Key::Tab:
        hideFocusRing();
        return true;
    default:
        return false;
    }
}

void ReviewLayer::menuBackCallback(Button&) {
    close();
}

void ReviewLayer::onKeyReleased(Key key) {
    if (key == Key::Back) close();
}

void ReviewLayer::close() {
    // The back button and the back key both come here, and a second call before the page has gone
    // must not step back twice.
    if (closing_) return;
    closing_ = true;
    navigation_.back();
}
