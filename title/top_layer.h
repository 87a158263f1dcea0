#pragma once

#include "platform/menu/image_button.h"
#include "platform/menu/menu.h"
#include "platform/nodes/label.h"
#include "platform/nodes/layer.h"
#include "ui/screen_context.h"

#include <array>
#include <memory>

// The title screen, opened once at launch. Its setup is the once-per-launch housekeeping:
// music, coins and the daily bonus, the language on the first run, the info request, the ad
// listener and the ad units. Its buttons open either mode's level selection, the help screen,
// and switch the language in place; the back key quits.
class TopLayer : public platform::Layer {
public:
    static std::unique_ptr<platform::Scene> createScene(const ScreenContext& context);

    explicit TopLayer(const ScreenContext& context)
        : ctx_(context.play), navigation_(context.navigation) {}
    ~TopLayer() override = default;
    void update(float dt) override;
    bool init() override;
    void onKeyReleased(platform::Key key) override;

    void updateTitleString();
    void updateMenuString();
    void menuRelaxCallback(platform::Button& sender);
    void menuChallengeCallback(platform::Button& sender);
    void menuHelpCallback(platform::Button& sender);
    void menuLanguageCallback(platform::Button& sender);
    // The corner button: the player's own puzzles.
    void menuPuzzlesCallback(platform::Button& sender);
    void getInfoTxt();

    const char* kind() const override { return "title"; }

    // What the screen shows, for its tests.
    platform::Label* titleText() const { return titleLabel_.get(); }
    platform::Label* buttonText(std::size_t i) const { return labels_.at(i).get(); }
    platform::ImageButton* button(std::size_t i) const { return buttons_.at(i).get(); }
    platform::ImageButton* puzzlesButton() const { return puzzlesButton_.get(); }

    enum ButtonIndex : std::size_t { kRelax, kChallenge, kHelp, kLanguage };

private:
    // The Japanese title is wider than the band: it is shrunk to fit, in either language.
    void fitTitleToBand();
    void addPuzzlesButton(platform::Menu& menu);

    Global& ctx_;
    ScreenNavigation& navigation_;
    platform::Ref<platform::Label> titleLabel_;
    std::array<platform::Ref<platform::Label>, 4> labels_;
    std::array<platform::Ref<platform::ImageButton>, 4> buttons_;
    platform::Ref<platform::ImageButton> puzzlesButton_;
};
