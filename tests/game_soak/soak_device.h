#pragma once

#include "platform/ads/simulated_ad_network.h"
#include "platform/audio/recording_audio_engine.h"
#include "platform/headless/headless_stage.h"
#include "platform/http/recording_http_client.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace soak {

struct Day {
    int year = 2015, month = 7, day = 4;
};

// One player's device for whole-game runs: a settings folder that outlives launches, audio
// and HTTP that record, a simulated ad network whose fill the run may change, and a headless
// stage started as the game's launch starts it. Frames are drawn only now and then, so long
// runs stay quick while drawing still runs over every screen.
class SoakDevice {
public:
    // `folder` is used as it is (created by the caller); nothing in it is removed.
    explicit SoakDevice(std::string folder);
    ~SoakDevice();
    SoakDevice(const SoakDevice&) = delete;
    SoakDevice& operator=(const SoakDevice&) = delete;

    // A new process on this device: a fresh play context, the title screen first.
    void launch(Day day = {});
    // The process goes away without any goodbye (nothing flushed on the way out).
    void endProcess();
    bool running() const { return headless_ != nullptr && !headless_->stage().hasEnded(); }

    // `n` frames; every `drawEvery`-th one is drawn.
    void frames(int n);
    void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

    platform::HeadlessStage& headless() { return *headless_; }
    platform::Stage& stage() { return headless_->stage(); }
    platform::SimulatedAdNetwork& ads() { return *ads_; }
    platform::RecordingHttpClient& http() { return http_; }
    // The game's own audio engine instead of the recording one.
    void useRealAudio();
    const std::string& folder() const { return folder_; }
    int launches() const { return launches_; }

    int drawEvery = 30;
    // Run at each launch once the stage is open, before the title screen is made.
    std::function<void()> beforeTitle;
    // Opens the store of each launch instead of the plain one on the folder.
    std::function<void()> openStore;
    // Every line the game logged while this device lived, with how often it came.
    std::map<std::string, int> logged;

private:
    std::string folder_;
    platform::RecordingAudioEngine audio_;
    platform::RecordingHttpClient http_;
    std::unique_ptr<platform::SimulatedAdNetwork> ads_;
    std::unique_ptr<platform::HeadlessStage> headless_;
    long frameCount_ = 0;
    int launches_ = 0;
};

// A fresh folder under the system's temporary folder.
std::string makeTempFolder(const char* stem);

} // namespace soak
