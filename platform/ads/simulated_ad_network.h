#pragma once

#include "platform/ads/ad_network.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// How the simulated network behaves: a developer build's stand-in for a real ad service.
struct SimulatedAdSettings {
    enum class Fill {
        Always, // every request is filled after the load time
        Never,  // requests are never answered
        Fail,   // requests are answered with an error after the load time
    };
    double loadSeconds = 1.0;
    Fill fill = Fill::Always;
    std::string failMessage = "No ad to show.";
    double videoSeconds = 5.0;
    std::string rewardCurrency = "coins";
    double rewardAmount = 10.0;
};

// Reads QUILVANE_AD_LOAD_SECONDS, QUILVANE_AD_FILL (always, never, or fail[:message]) and
// QUILVANE_AD_VIDEO_SECONDS over the defaults, so a developer can play without waiting.
SimulatedAdSettings simulatedAdSettingsFromEnvironment();

// An ad network that serves its own ads, with no outside service. It holds the state of each
// unit and of the ad on screen; drawing and input belong to a separate view that reads this
// state and reports the close button.
class SimulatedAdNetwork final : public AdNetwork {
public:
    enum class UnitState { Idle, Loading, Loaded };

    // The full-screen ad being shown, if any.
    struct Presented {
        std::string unit;
        AdKind kind;
        // Video playback left before the reward; 0 for interstitials and finished videos.
        double secondsLeft = 0;
        bool rewarded = false;
    };

    SimulatedAdNetwork(std::vector<AdUnit> units, SimulatedAdSettings settings = {});

    void init() override { initialised_ = true; }
    void setListener(AdListener* listener) override { listener_ = listener; }
    void cache(const std::string& unit) override;
    bool isAvailable(const std::string& unit) override;
    void show(const std::string& unit) override;
    void update(double seconds) override;

    // The close button of the full-screen ad: closing a video before it ends forfeits the reward.
    void closePresented();

    // Replaces the units served; every unit starts idle.
    void setUnits(std::vector<AdUnit> units);
    void setSettings(const SimulatedAdSettings& settings) { settings_ = settings; }
    const SimulatedAdSettings& settings() const { return settings_; }
    bool initialised() const { return initialised_; }
    UnitState state(const std::string& unit) const;
    // The banner unit on screen; it stays for the rest of the run.
    const std::optional<std::string>& banner() const { return banner_; }
    const std::optional<Presented>& presented() const { return presented_; }

private:
    struct Unit {
        AdKind kind;
        UnitState state = UnitState::Idle;
        double loadLeft = 0;
    };

    Unit* find(const std::string& unit);
    void post(std::function<void(AdListener&)> callback);

    std::map<std::string, Unit> units_;
    SimulatedAdSettings settings_;
    AdListener* listener_ = nullptr;
    bool initialised_ = false;
    std::optional<std::string> banner_;
    std::optional<Presented> presented_;
    // Callbacks wait here until the next update, as a real network answers later, never from
    // inside the call that caused them.
    std::deque<std::function<void(AdListener&)>> outbox_;
};

// The simulated network adNetwork() falls back to, for the view that draws its ads.
SimulatedAdNetwork& builtInAdNetwork();

} // namespace platform
