#pragma once

#include "platform/menu/button.h"
#include "platform/nodes/layer.h"
#include "ui/screen_context.h"

#include <memory>

// The help screen: the girl's picture and the goal in two lines. Any finished touch, the back
// arrow or the back key returns to the screen below.
class TutorialLayer : public platform::Layer {
public:
    static std::unique_ptr<platform::Scene> createScene(const ScreenContext& context);

    explicit TutorialLayer(const ScreenContext& context) : navigation_(context.navigation) {}
    ~TutorialLayer() override = default;
    bool init() override;
    void onTouchesBegan(const platform::Touches&) override {}
    void onTouchesMoved(const platform::Touches&) override {}
    void onTouchesEnded(const platform::Touches&) override;
    void onKeyReleased(platform::Key key) override;

    void menuBackCallback(platform::Button& sender);

    const char* kind() const override { return "tutorial"; }

private:
    void close();

    ScreenNavigation& navigation_;
    // Two fingers lifted in one frame must not pop the screen below as well.
    bool closing_ = false;
};
