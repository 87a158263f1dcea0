/*
 * Writes the level's name or number, the move counter, the coins and the stars. The build call
 * creates the nodes, and the show methods then change only text, scale or visibility. Each of them
 * checks its node first, so a call before build or a star without a picture does nothing.
 */
#include "game/game_header.h"

#include "game/game_texts.h"
#include "ui/ui_kit.h"
#include "util/text.h"

using namespace platform;

namespace {

constexpr Color kBlack{0, 0, 0, 255};

} // namespace

void GameHeader::build(Layer& screen, int qix, int coins) {
    const float W = kDesignWidth, H = kDesignHeight;
    levelLabel_ = screen.addChild(Label::createWithFont("Level 1", kGameFont, W * 35 / 400), 0);
    levelLabel_->setPosition(W / 2, 1360);
    showLevel(qix);

    stepsLabel_ = screen.addChild(Label::createWithFont("", kGameFont, W * 16 / 400), 0);
    stepsLabel_->setColor(kBlack);
    stepsLabel_->setPosition(W / 2, H - W / 6);

    coinLabel_ = screen.addChild(Label::createWithFont(tostr(coins), kGameFont, 32), 2);
    coinLabel_->setColor(kBlack);
    coinLabel_->setPosition(400, 211.667f);

    // Star k sits 4 - k widths from the right edge: the first at W - 3a, the third at W - a. Both
    // rows share these places, coloured above grey, and showStars picks which one is seen.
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
            into[static_cast<std::size_t>(k - 1)] = screen.addChild(std::move(star), z);
        }
    };
    addStars("star19.png", 1, starSprites_);
    addStars("star45_gray.png", 0, grayStarSprites_);
}

void GameHeader::showName(const std::string& name) {
    if (!levelLabel_) return;
    levelLabel_->setText(name);
    // Between the back arrow and the header stars.
    constexpr float kRoom = 460;
    const float width = levelLabel_->contentSize().width;
    // A name 920 wide is scaled to 0.5; a short one is never enlarged.
    levelLabel_->setScale(width > kRoom ? kRoom / width : 1.0f);
}

void GameHeader::showLevel(int qix) {
    if (!levelLabel_) return;
    // Undoes the narrowing a long puzzle name may have left on the same label.
    levelLabel_->setScale(1);
    levelLabel_->setText(gametext::kLevel.shown() + tostr(qix + 1));
}

void GameHeader::showSteps(int numSteps, int target, int best) {
    if (!stepsLabel_) return;
    std::string text =
        tostr(numSteps) + gametext::kStepsOf.shown() + tostr(target) + gametext::kSteps.shown();
    // A best of 0 means no count is recorded, so that part is left out.
    if (best != 0) text += gametext::kBest.shown() + tostr(best) + gametext::kBestEnd.shown();
    stepsLabel_->setText(text);
}

// With 2, stars one and two are coloured and the third is grey; with 0 all three are grey. At -1
// both tests fail for every k.
void GameHeader::showStars(int stars) {
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        if (starSprites_[i]) starSprites_[i]->setVisible(stars >= k);
        if (grayStarSprites_[i]) grayStarSprites_[i]->setVisible(stars >= 0 && stars < k);
    }
}

void GameHeader::showCoins(int coins) {
    if (coinLabel_) coinLabel_->setText(tostr(coins));
}
