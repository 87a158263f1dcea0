#pragma once

#include "platform/menu/button.h"
#include "platform/nodes/label.h"
#include "platform/nodes/layer.h"

#include <functional>
#include <memory>

// Shown instead of the title while another copy of the game holds the settings folder: it
// says so in both languages (the player's language is in the store it must not touch), plays
// nothing, and asks for the folder once a second. When the other copy closes, the game opens
// here as at launch. The back key quits. Its texts stand in one centred column that fits any
// window; where the other copy can be asked to show itself (another tab of the page), a
// button asks it and says where it is.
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
    void buildShowOther();
    void layOut();
    void menuShowOtherCallback();
    void showStatus(const char* japanese, const char* english);

    SceneFactory title_;
    platform::Ref<platform::Label> japanese_, english_, statusJapanese_, statusEnglish_;
    platform::Ref<platform::Button> showOther_;
    float sinceAsked_ = 0;
    float sinceCalled_ = 0;
    bool asking_ = false;
    bool leaving_ = false;
};
