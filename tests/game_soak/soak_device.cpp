/*
 * Runs the whole game inside the test process as if on a player's device. The constructor hooks a
 * log sink, a settings folder, recording audio and HTTP and a simulated ad network into
 * process-wide settings, so two devices alive at once would overwrite each other's hooks. Each
 * launch drops the old stage, reopens the store, resets the global play context and runs a title
 * screen on a new headless stage. From then on time passes only through frames, which moves the
 * clock and the stage together.
 */
#include "tests/game_soak/soak_device.h"

#include "levels/global.h"
#include "platform/ads/ad_overlay.h"
#include "platform/base/log.h"
#include "platform/http/http_on_stage.h"
#include "platform/locale/device_language.h"
#include "platform/nodes/node.h"
#include "platform/resources/resource_paths.h"
#include "platform/store/settings_store.h"
#include "shell/game_app.h"
#include "shell/navigation.h"
#include "title/top_layer.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

using namespace platform;

namespace soak {

namespace {

std::vector<AdUnit> gameUnits() {
    return {{"home", AdKind::Banner},
            {"gameover", AdKind::Interstitial},
            {"rewarded", AdKind::RewardedVideo}};
}

} // namespace

std::string makeTempFolder(const char* stem) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the six X's in place, so after it pattern is the real
    // folder.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

SoakDevice::SoakDevice(std::string folder) : folder_(std::move(folder)) {
    // The sink holds a bare pointer to this device, so the destructor has to clear it before
    // `logged` is gone.
    setLogSink([](const char* line, void* self) { ++static_cast<SoakDevice*>(self)->logged[line]; },
               this);
    useSettingsFolder(folder_);
    setAudioEngine(&audio_);
    setHttpClient(&http_);
    overrideDeviceLanguage("en");
    SimulatedAdSettings quick;
    quick.loadSeconds = 0.2;
    quick.videoSeconds = 0.5;
    ads_ = std::make_unique<SimulatedAdNetwork>(gameUnits(), quick);
    setAdNetwork(ads_.get());
    // The built asset tree, as the installed game has it beside the program.
    if (const char* bin = std::getenv("QUILVANE_BINARY_DIR"))
        resources().setRoot((std::filesystem::path(bin) / "assets").string());
    useGameSearchPaths();
}

SoakDevice::~SoakDevice() {
    // The stage goes first, while the audio, HTTP and ad objects it may use still exist; the hooks
    // are cleared before those members are destroyed.
    endProcess();
    setAdNetwork(nullptr);
    setHttpClient(nullptr);
    setAudioEngine(nullptr);
    clearDeviceLanguageOverride();
    setLogSink(nullptr, nullptr);
}

void SoakDevice::launch(Day day) {
    endProcess();
    // A new process opens the file afresh: only what reached it is there.
    if (openStore)
        openStore();
    else
        useSettingsFolder(folder_);
    // Every launch shares one real process, so globals left by the last one would otherwise leak
    // into this one.
    g = Global{};
    HeadlessStage::Options options;
    options.year = day.year;
    options.month = day.month;
    options.day = day.day;
    headless_ = std::make_unique<HeadlessStage>(options);
    if (!headless_->ok()) throw std::runtime_error("the headless stage did not start");
    ads_->init();
    attachAdsToStage(headless_->stage(), *ads_);
    deliverHttpResponsesEachFrame(headless_->stage());
    if (beforeTitle) beforeTitle();
    headless_->stage().runWithScene(newTitleScreen());
    ++launches_;
    frames(1);
}

void SoakDevice::useRealAudio() {
    setAudioEngine(nullptr);
}

void SoakDevice::endProcess() {
    if (!headless_) return;
    headless_.reset();
    collectRemovedNodes();
    // The ad network of the next process starts with nothing loaded and no listener.
    ads_->setListener(nullptr);
    ads_->setUnits(gameUnits());
}

void SoakDevice::frames(int n) {
    // A step can end the stage, so running() is asked before each frame and fewer than `n` may be
    // played.
    for (int i = 0; i < n && running(); ++i) {
        headless_->clock().advanceMicros(
            static_cast<std::int64_t>(std::llround(HeadlessStage::kStep * 1e6)));
        headless_->stage().step(HeadlessStage::kStep);
        // The count runs on across launches; with drawEvery at 30, frames 30, 60 and 90 are drawn.
        // It is a divisor and must not be 0.
        if (++frameCount_ % drawEvery == 0) headless_->stage().draw();
    }
}

} // namespace soak
