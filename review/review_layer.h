#pragma once

#include "platform/engine/engine.h"
#include "play/solve_review.h"
#include "review/mini_board.h"
#include "review/review_plot.h"
#include "ui/screen_context.h"

#include <memory>

// The review of the last solve (the play context's lastSolve): the distance to the exit after
// each of the player's moves plotted from the minimum down to 0, the moves over the minimum,
// the first move that left every shortest path in words with the board at that point, and
// the board after any point a tap or the arrow keys choose. Worked out a slice a frame.
class ReviewLayer : public platform::Layer {
public:
    static std::unique_ptr<platform::Scene> createScene(const ScreenContext& context);

    explicit ReviewLayer(const ScreenContext& context)
        : ctx_(context.play), navigation_(context.navigation) {}
    bool init() override;
    void update(float dt) override;
    void onTouchesBegan(const platform::Touches& touches) override;
    void onTouchesMoved(const platform::Touches& touches) override;
    void onTouchesEnded(const platform::Touches&) override {}
    void onKeyReleased(platform::Key key) override;

    void menuBackCallback(platform::Button& sender);
    // Point i of the plot: the board after the first i moves.
    void choosePoint(int point);

    // What tests read.
    bool ready() const { return work_.state() == SolveReviewWork::State::Done; }
    const SolveReview& review() const { return work_.review(); }
    ReviewPlot* plot() const { return plot_.get(); }
    MiniBoard* board() const { return board_.get(); }
    platform::Label* summaryText() const { return summary_.get(); }
    platform::Label* strayText() const { return stray_.get(); }
    platform::Label* pointText() const { return point_.get(); }

    const char* kind() const override { return "review"; }

private:
    void showReview();
    bool arrowKey(const platform::KeyPress& press);
    void close();

    Global& ctx_;
    ScreenNavigation& navigation_;
    SolveReviewWork work_;
    platform::Ref<ReviewPlot> plot_;
    platform::Ref<MiniBoard> board_;
    platform::Ref<platform::Label> summary_, stray_, point_, topLabel_, bottomLabel_, lastLabel_;
    bool closing_ = false;
};
