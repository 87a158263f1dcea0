#pragma once

#include "levels/global.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/audio/recording_audio_engine.h"
#include "platform/headless/headless_stage.h"
#include "platform/http/recording_http_client.h"
#include "platform/menu/button.h"
#include "platform/nodes/label.h"
#include "platform/nodes/sprite.h"
#include "platform/store/settings_store.h"
#include "shell/navigation.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

struct Day {
    int year, month, day;
};

// One player's device: a settings store that outlives launches, recording audio and HTTP, a
// simulated ad network with no load time, and the device language. launch() starts the game
// as start-up does, on a headless stage dated `day`; relaunching ends the one before.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new process on the same device: a fresh play context, the title screen first.
    void launch(Day day = {2015, 7, 4});
    // A stage with no scene yet, for screens started on their own.
    void openStage(Day day = {2015, 7, 4});
    void endProcess();

    platform::HeadlessStage& headless() { return *headless_; }
    platform::Stage& stage() { return headless_->stage(); }
    platform::SettingsStore& store() { return platform::settingsStore(); }
    bool stored(const std::string& key) { return store().getInt(key, -12345) != -12345; }

    // The shown label of the running scene with `text`.
    platform::Label* label(const std::string& text);
    std::vector<std::string> labelTexts();
    // Taps the centre of a node in design units, then lets the stage settle.
    void tapNode(platform::Node& node);
    // Waits out a flip transition.
    void settle() { headless_->wait(1.2); }

    std::string folder_;
    // The window's size in pixels for the stages opened from now on.
    int windowWidth_ = 800, windowHeight_ = 1400;
    platform::RecordingAudioEngine audio_;
    platform::RecordingHttpClient http_;
    std::unique_ptr<platform::SimulatedAdNetwork> ads_;
    std::unique_ptr<platform::HeadlessStage> headless_;
};

// The girl's picture as chosen, whether or not her eyes are shut at this frame: she blinks
// at random moments.
std::string girlLook(const platform::Sprite& girl);

// Every shown label under `root`, depth first (hidden subtrees left out).
void collectLabels(platform::Node& root, std::vector<platform::Label*>& out);
// The first node of type T under `root`.
template <class T> T* findNode(platform::Node& root) {
    if (auto* hit = dynamic_cast<T*>(&root)) return hit;
    for (platform::Node* child : root.children()) {
        if (T* hit = findNode<T>(*child)) return hit;
    }
    return nullptr;
}

} // namespace shelltest
