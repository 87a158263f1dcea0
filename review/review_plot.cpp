/*
 * Turns a review into a plot, and a place on the screen back into one of its points. setReview()
 * sets the vertical scale, placeOf() maps a point to the plot's own space for draw(), and
 * pointAt() goes the other way along x. Only a pointer to the review is kept while the scale is
 * worked out once, so distances that change later need another setReview().
 */
#include "review/review_plot.h"

#include "platform/render/display_list.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace platform;

namespace {

constexpr Color kPaper{255, 251, 240, 170};
constexpr Color kGrid{148, 122, 90, 90};
constexpr Color kBest{120, 160, 110, 200};
constexpr Color kLine{111, 92, 67, 255};
constexpr Color kKept{66, 0, 0, 255};
constexpr Color kStray{200, 40, 40, 255};
constexpr Color kChosen{40, 80, 170, 255};
// Room inside the frame, so the end points are not cut by it.
constexpr float kInset = 10;

void segment(Canvas& canvas, const Affine& world, Vec2 a, Vec2 b, float width, Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Two equal points have no direction, and the division by length below would fail.
    if (length <= 0) return;
    // Half the width, at right angles to the segment. From (0, 0) to (10, 0) with width 4 this is
    // (0, 2), so the band runs from y = -2 to 2.
    const Vec2 n{-dy / length * width / 2, dx / length * width / 2};
    canvas.polygon(world, {a + n, b + n, b - n, a - n}, color);
}

void dot(Canvas& canvas, const Affine& world, Vec2 p, float half, Color color) {
    canvas.rect(world, {p.x - half, p.y - half}, {p.x + half, p.y + half}, color);
}

} // namespace

std::unique_ptr<ReviewPlot> ReviewPlot::create(Size size) {
    auto plot = std::make_unique<ReviewPlot>();
    plot->setContentSize(size);
    plot->setAnchor({0, 0});
    return plot;
}

void ReviewPlot::setReview(const SolveReview* review) {
    review_ = review;
    // Starts at 1 so that placeOf() and the grid never divide by zero. The largest distance need
    // not be the first, since a stray move can lead further from the exit than the start.
    highest_ = 1;
    if (review_)
        for (int d : review_->distances) highest_ = std::max(highest_, d);
}

// In a plot of 660 by 360 with 80 moves and a highest distance of 80, point 40 at distance 40
// stands at x = 10 + 640 / 2 = 330 and y = 10 + 340 / 2 = 180.
Vec2 ReviewPlot::placeOf(int point) const {
    const Size size = contentSize();
    const int n = review_ ? std::max(1, review_->movesPlayed()) : 1;
    // A point without a distance, or with a negative one, is placed on the bottom line.
    int d = 0;
    if (review_ && point >= 0 && static_cast<std::size_t>(point) < review_->distances.size())
        d = std::max(0, review_->distances[static_cast<std::size_t>(point)]);
    return {kInset + (size.width - 2 * kInset) * static_cast<float>(point) / static_cast<float>(n),
            kInset +
                (size.height - 2 * kInset) * static_cast<float>(d) / static_cast<float>(highest_)};
}

int ReviewPlot::pointAt(Vec2 world) const {
    if (!review_) return -1;
    const Vec2 local = toLocal(world);
    const Size size = contentSize();
    // A finger's width of slack round the frame.
    constexpr float kSlack = 30;
    if (local.x < -kSlack || local.y < -kSlack || local.x > size.width + kSlack ||
        local.y > size.height + kSlack)
        return -1;
    // Only x picks the point; y merely has to be within the slack. With 80 moves and 640 units
    // between the insets, x = 330 gives 0.5 and point 40, while x = -20 rounds to -4 and is
    // clamped to 0.
    const int n = review_->movesPlayed();
    const float along = (local.x - kInset) / std::max(1.0f, size.width - 2 * kInset);
    return std::clamp(static_cast<int>(std::lround(along * static_cast<float>(n))), 0, n);
}

void ReviewPlot::draw(Canvas& canvas, const Affine& world) {
    const Size size = contentSize();
    canvas.rect(world, {0, 0}, {size.width, size.height}, kPaper);
    // A line every ten moves to the exit.
    for (int d = 10; d < highest_; d += 10) {
        // The loop stops below highest_: a highest distance of 35 gets lines at 10, 20 and 30.
        const float y = kInset + (size.height - 2 * kInset) * static_cast<float>(d) /
                                     static_cast<float>(highest_);
        canvas.rect(world, {0, y - 1}, {size.width, y + 1}, kGrid);
    }
    if (!review_ || review_->distances.empty()) return;
    const int n = review_->movesPlayed();
    // A shortest solution: one nearer with every move, down to the exit at the minimum.
    const Vec2 start = placeOf(0);
    // The best line shares the player's horizontal scale. With a minimum of 77 in 81 moves it
    // reaches the bottom four moves' width before the right end.
    const float perMove = (size.width - 2 * kInset) / static_cast<float>(std::max(1, n));
    segment(canvas, world, start,
            {start.x + perMove * static_cast<float>(review_->minimum()), kInset}, 4, kBest);
    // Skips the -1 of no choice, and a point left over from a longer line.
    if (chosen_ >= 0 && chosen_ <= n) {
        const float x = placeOf(chosen_).x;
        canvas.rect(world, {x - 1.5f, 0}, {x + 1.5f, size.height}, kChosen);
    }
    for (int i = 1; i <= n; ++i) segment(canvas, world, placeOf(i - 1), placeOf(i), 3, kLine);
    // Dots shrink as the moves crowd, so that neighbours stay apart.
    const float half = std::clamp(perMove * 0.35f, 1.5f, 5.0f);
    // Point 0 is no move, so it is drawn as kept without asking kept().
    for (int i = 0; i <= n; ++i) {
        const Vec2 p = placeOf(i);
        if (i > 0 && !review_->kept(i))
            dot(canvas, world, p, i == review_->firstStray ? half + 5 : half + 2, kStray);
        else
            dot(canvas, world, p, half, kKept);
    }
    // Drawn last and larger, so that it covers the point's own dot.
    if (chosen_ >= 0 && chosen_ <= n) dot(canvas, world, placeOf(chosen_), half + 3, kChosen);
}

std::string ReviewPlot::detail() const {
    if (!review_) return "empty";
    return std::to_string(review_->movesPlayed()) + " moves, chosen " + std::to_string(chosen_);
}
