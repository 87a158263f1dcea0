#pragma once

#include "platform/input/share_text.h"
#include "platform/menu/image_button.h"
#include "platform/nodes/label.h"
#include "platform/nodes/layer.h"
#include "platform/nodes/sprite.h"
#include "platform/particles/flower_emitter.h"
#include "ui/word_button.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// What the result dialog shows and where its two buttons lead.
struct SolvedResult {
    // Solved in at most twice the minimum: the next button is enabled.
    bool passed = false;
    // Solved in at most the minimum.
    bool perfect = false;
    std::function<void()> onRestart;
    std::function<void()> onNext;
    // The level or puzzle has been passed (now or before): the best solution may be watched.
    bool watchOffered = false;
    std::function<void()> onWatch;
    // The review of this solve beside the best.
    std::function<void()> onReview;
    // A day's puzzle: the line Share hands on, and the way to the statistics. Without a line
    // neither button is there.
    std::string shareLine;
    std::function<void()> onStatistics;
};

// The result dialog over the game screen: verdict, stars, a burst of little stars, and the
// restart and next buttons. It takes no touches besides its buttons, so the board under it
// stays playable.
class SolvedLayer : public platform::Layer {
public:
    static std::unique_ptr<SolvedLayer> create(SolvedResult result);
    explicit SolvedLayer(SolvedResult result) : result_(std::move(result)) {}
    ~SolvedLayer() override = default;

    // The verdict in the game's language.
    bool init() override;

    // Shows n of the three stars; every display with n > 0 adds an emitter of its own.
    void updateStars(int n);
    // Drops in from one screen height above and bounces twice.
    void startEntry();

    void menuRestartCallback(platform::Button& sender);
    void menuNextCallback(platform::Button& sender);
    void menuWatchCallback(platform::Button& sender);
    void menuReviewCallback(platform::Button& sender);
    void menuShareCallback(platform::Button& sender);
    void menuStatisticsCallback(platform::Button& sender);
    // Shows how a share ended once the device has answered.
    void update(float dt) override;

    std::int32_t numStars() const { return numStars_; }
    platform::Label* verdict() const { return verdict_.get(); }
    platform::ImageButton* restartButton() const { return restart_.get(); }
    platform::ImageButton* nextButton() const { return next_.get(); }
    // None where the best solution is not offered.
    WordButton* watchButton() const { return watch_.get(); }
    WordButton* reviewButton() const { return review_.get(); }
    platform::Sprite* star(int k) const { return stars_[k].get(); }
    platform::Sprite* grayStar(int k) const { return grayStars_[k].get(); }
    platform::FlowerEmitter* starEffect() const { return starEffect_.get(); }
    platform::ImageButton* shareButton() const { return share_.get(); }
    platform::ImageButton* statisticsButton() const { return statistics_.get(); }
    platform::Label* shareText() const { return shareState_.get(); }

    const char* kind() const override { return "solved-dialog"; }

private:
    SolvedResult result_;
    std::int32_t numStars_ = 0;
    platform::Ref<platform::Label> verdict_;
    platform::Ref<platform::ImageButton> restart_, next_;
    platform::Ref<WordButton> watch_, review_;
    std::array<platform::Ref<platform::Sprite>, 3> stars_, grayStars_;
    platform::Ref<platform::FlowerEmitter> starEffect_;
    platform::Ref<platform::ImageButton> share_, statistics_;
    platform::Ref<platform::Label> shareState_;
    std::shared_ptr<platform::ShareAttempt> sharing_;
};
