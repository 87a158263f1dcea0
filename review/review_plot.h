#pragma once

#include "platform/nodes/node.h"
#include "play/solve_review.h"

// The plot of a solve: the distance to the exit after each move, from the minimum at the
// start down to 0, beside the straight line of a shortest solution. A move that brought the
// exit one nearer steps down by one; one that did not is marked in red, the first of them
// larger. The chosen point stands on a vertical line. Its lower-left corner is its position.
class ReviewPlot : public platform::Node {
public:
    static std::unique_ptr<ReviewPlot> create(platform::Size size);

    // The review drawn, which outlives the plot's use of it; none draws only the frame.
    void setReview(const SolveReview* review);
    void setChosen(int point) { chosen_ = point; }
    int chosen() const { return chosen_; }
    // The point (moves played, 0 .. movesPlayed) nearest a place on the screen, or -1 when
    // the place is outside the plot.
    int pointAt(platform::Vec2 world) const;
    // Where point i stands, in the plot's own space.
    platform::Vec2 placeOf(int point) const;

    void draw(platform::Canvas& canvas, const platform::Affine& world) override;
    const char* kind() const override { return "review-plot"; }
    std::string detail() const override;

private:
    const SolveReview* review_ = nullptr;
    int chosen_ = -1;
    int highest_ = 1;
};
