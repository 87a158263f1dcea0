#pragma once

#include "platform/nodes/label.h"
#include "platform/nodes/layer.h"
#include "platform/nodes/sprite.h"

#include <array>
#include <string>

// What the game screen writes about the level in play: the level number and the stars in
// the header, the move counter under it, and the coin count on its button.
class GameHeader {
public:
    // Adds the level label (showing level qix), the counter, the coin label and the two rows
    // of stars to `screen`, in that order.
    void build(platform::Layer& screen, int qix, int coins);

    void showLevel(int qix);
    // A puzzle of the player's: its name in place of "Level N", narrowed to fit the bar.
    void showName(const std::string& name);
    // "n / target steps", and " (best: b)" once the level has a best count.
    void showSteps(int numSteps, int target, int best);
    // The coloured stars up to `stars`, grey ones after them; none at all for -1.
    void showStars(int stars);
    void showCoins(int coins);

    platform::Label* levelLabel() const { return levelLabel_.get(); }
    platform::Label* stepsLabel() const { return stepsLabel_.get(); }
    platform::Label* coinLabel() const { return coinLabel_.get(); }
    platform::Sprite* star(int k) const { return starSprites_[k].get(); }
    platform::Sprite* grayStar(int k) const { return grayStarSprites_[k].get(); }

private:
    platform::Ref<platform::Label> levelLabel_, stepsLabel_, coinLabel_;
    std::array<platform::Ref<platform::Sprite>, 3> starSprites_, grayStarSprites_;
};
