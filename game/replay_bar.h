#pragma once

#include "platform/menu/image_button.h"
#include "platform/nodes/layer.h"
#include "ui/word_button.h"

#include <functional>

// The controls of the best solution's replay, in the strip under the header on either side of
// the step counter: play or pause, a step back, a step forward, and the speed.
class ReplayBar {
public:
    struct Actions {
        std::function<void()> back, forward, playPause, speed;
    };

    // Adds the controls to `screen`, hidden.
    void build(platform::Layer& screen, Actions actions);
    void setShown(bool shown);
    bool shown() const;
    // What the controls say now: "pause" while playing, the speed it would switch to.
    void showState(bool playing, bool fast);

    WordButton* playButton() const { return play_.get(); }
    WordButton* speedButton() const { return speed_.get(); }
    platform::ImageButton* backButton() const { return back_.get(); }
    platform::ImageButton* forwardButton() const { return forward_.get(); }

private:
    platform::Ref<platform::Node> menu_;
    platform::Ref<WordButton> play_, speed_;
    platform::Ref<platform::ImageButton> back_, forward_;
};
