#pragma once

#include "platform/nodes/layer.h"

#include <functional>
#include <memory>

// Shown instead of the title while another copy of the game holds the settings folder: it
// says so in both languages (the player's language is in the store it must not touch), plays
// nothing, and asks for the folder once a second. When the other copy closes, the game opens
// here as at launch. The back key quits.
class OpenElsewhereLayer : public platform::Layer {
public:
    using SceneFactory = std::function<std::unique_ptr<platform::Scene>()>;
    // `title` makes the first screen once the folder is ours.
    static std::unique_ptr<platform::Scene> createScene(SceneFactory title);

    ~OpenElsewhereLayer() override = default;
    bool init() override;
    void update(float dt) override;
    void onKeyReleased(platform::Key key) override;

    const char* kind() const override { return "open elsewhere"; }

private:
    SceneFactory title_;
    float sinceAsked_ = 0;
    bool leaving_ = false;
};
