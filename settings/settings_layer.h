/*
 * Builds a menu whose toggles start at the stored settings; each toggle's callback reads back the
 * selected index and stores it. Clearing progress takes a detour: an overlay goes on the parent,
 * one z above this layer, and its answer returns through confirmClosed(). The arrow, the back key
 * and the overlay's back key all leave through doBack().
 */
#pragma once

#include "platform/menu/button.h"
#include "platform/menu/toggle_button.h"
#include "platform/nodes/layer.h"
#include "settings/confirm_layer.h"
#include "ui/screen_context.h"

#include <cstdint>
#include <memory>

// The settings screen: clear the current mode's progress (after a confirmation), sound
// effects, music, the girl picture and the silhouette. Every change is stored at once.
class SettingsLayer : public platform::Layer {
public:
    static std::unique_ptr<platform::Scene> createScene(const ScreenContext& context);

    explicit SettingsLayer(const ScreenContext& context)
        : ctx_(context.play), navigation_(context.navigation) {}
    ~SettingsLayer() override = default;
    bool init() override;
    void onKeyReleased(platform::Key key) override;

    void menuBackCallback(platform::Button& sender);
    void menuResetProgressCallback(platform::Button& sender);
    void menuSoundEffectCallback(platform::Button& sender);
    void menuBGMCallback(platform::Button& sender);
    void menuGirlCallback(platform::Button& sender);
    void menuSilhouetteCallback(platform::Button& sender);
    void confirmClosed(std::int32_t value);

    const char* kind() const override { return "settings"; }

private:
    void doBack();

    Global& ctx_;
    ScreenNavigation& navigation_;
    // Set while the question is open, which makes a second press of the clear button do nothing.
    platform::Ref<ConfirmLayer> confirm_;
    // Index 0 is off and 1 is on, except for the girl picture, whose index is itself the stored
    // value.
    platform::Ref<platform::ToggleButton> girlToggle_, silhouetteToggle_, soundEffectToggle_,
        bgmToggle_;
    bool leaving_ = false;
};
