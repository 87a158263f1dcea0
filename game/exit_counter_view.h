#pragma once

#include "platform/nodes/label.h"
#include "platform/nodes/layer.h"
#include "ui/word_button.h"

#include <functional>

// The "N moves to the exit" counter at the right end of the strip under the header, which is
// also its switch: off, it offers itself ("moves to the exit?"); a tap turns it on or off.
class ExitCounterView {
public:
    static constexpr int kWorking = -1;

    void build(platform::Layer& screen, std::function<void()> toggle);
    // Not at all where the counter is not offered (Challenge) and during the replay.
    void setShown(bool shown);
    bool shown() const;
    // Off: the offer; on: the distance, or kWorking while it is being found. Kept within the
    // room the step counter leaves.
    void show(bool on, int distance, const platform::Label* steps);

    WordButton* button() const { return button_.get(); }

private:
    platform::Ref<platform::Node> menu_;
    platform::Ref<WordButton> button_;
};
