/*
 * Simulates ad loading and playback with countdowns that update() runs down, and queues the
 * results as callbacks. A unit goes from idle to loading in cache(), to loaded in update() and
 * back to idle in show(), so each showing needs a new request. Banners and full-screen ads are
 * held separately, so one of each can be up together. Results reach the listener only at the end
 * of update(), so without regular calls nothing loads, no reward is earned and no callback
 * arrives.
 */
#include "platform/ads/simulated_ad_network.h"

#include "platform/base/log.h"

#include <cstdlib>
#include <utility>

namespace platform {

namespace {

std::optional<double> secondsFrom(const char* variable) {
    const char* text = std::getenv(variable);
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // The whole text must be a number, so "2.5s" is refused at the "s". The range test is written
    // as a negation so that NaN, which fails every comparison, is refused too; 3600 itself is out
    // of range.
    if (*end != '\0' || !(value >= 0 && value < 3600)) {
        log("ads: ignoring %s=%s (want seconds, 0 to 3600)", variable, text);
        return std::nullopt;
    }
    return value;
}

} // namespace

SimulatedAdSettings simulatedAdSettingsFromEnvironment() {
    SimulatedAdSettings settings;
    if (auto load = secondsFrom("QUILVANE_AD_LOAD_SECONDS")) settings.loadSeconds = *load;
    if (auto video = secondsFrom("QUILVANE_AD_VIDEO_SECONDS")) settings.videoSeconds = *video;
    if (const char* fill = std::getenv("QUILVANE_AD_FILL"); fill && *fill) {
        std::string value = fill;
        if (value == "always") {
            settings.fill = SimulatedAdSettings::Fill::Always;
        } else if (value == "never") {
            settings.fill = SimulatedAdSettings::Fill::Never;
        } else if (value.rfind("fail", 0) == 0) {
            settings.fill = SimulatedAdSettings::Fill::Fail;
            // "fail:no fill" gives the message "no fill", while "fail" and "fail:" keep the
            // default one.
            if (value.size() > 5 && value[4] == ':') settings.failMessage = value.substr(5);
        } else {
            log("ads: ignoring QUILVANE_AD_FILL=%s (want always, never or fail:message)", fill);
        }
    }
    return settings;
}

SimulatedAdNetwork::SimulatedAdNetwork(std::vector<AdUnit> units, SimulatedAdSettings settings)
    : settings_(std::move(settings)) {
    setUnits(std::move(units));
}

void SimulatedAdNetwork::setUnits(std::vector<AdUnit> units) {
    units_.clear();
    // Of two units with the same name the first is kept, since emplace does not overwrite.
    for (AdUnit& u : units) units_.emplace(std::move(u.name), Unit{u.kind});
}

SimulatedAdNetwork::Unit* SimulatedAdNetwork::find(const std::string& unit) {
    auto it = units_.find(unit);
    return it == units_.end() ? nullptr : &it->second;
}

SimulatedAdNetwork::UnitState SimulatedAdNetwork::state(const std::string& unit) const {
    auto it = units_.find(unit);
    return it == units_.end() ? UnitState::Idle : it->second.state;
}

void SimulatedAdNetwork::post(std::function<void(AdListener&)> callback) {
    outbox_.push_back(std::move(callback));
}

void SimulatedAdNetwork::cache(const std::string& unit) {
    Unit* u = find(unit);
    if (!u) {
        post([unit](AdListener& l) {
            l.adViewDidFailToReceiveAdWithError(unit, "Unknown ad unit.");
        });
        return;
    }
    // A request while one is pending or an ad is loaded changes nothing.
    if (u->state != UnitState::Idle) return;
    u->state = UnitState::Loading;
    u->loadLeft = settings_.loadSeconds;
}

bool SimulatedAdNetwork::isAvailable(const std::string& unit) {
    return state(unit) == UnitState::Loaded;
}

void SimulatedAdNetwork::show(const std::string& unit) {
    Unit* u = find(unit);
    if (!u || u->state != UnitState::Loaded) {
        post(
            [unit](AdListener& l) { l.adViewDidFailToPresentWithError(unit, "No ad is loaded."); });
        return;
    }
    // A banner replaces the one already up, is allowed during a full-screen ad and posts no
    // callback.
    if (u->kind == AdKind::Banner) {
        u->state = UnitState::Idle;
        banner_ = unit;
        return;
    }
    // Refused before the unit's state is touched, so its ad stays loaded and can be shown once the
    // other is closed.
    if (presented_) {
        post([unit](AdListener& l) {
            l.adViewDidFailToPresentWithError(unit, "Another ad is on screen.");
        });
        return;
    }
    u->state = UnitState::Idle;
    presented_ = Presented{unit, u->kind,
                           u->kind == AdKind::RewardedVideo ? settings_.videoSeconds : 0.0, false};
    post([unit](AdListener& l) { l.adViewWillPresentScreen(unit); });
}

void SimulatedAdNetwork::closePresented() {
    if (!presented_) return;
    // Copied first, because the reset destroys the string the callbacks still need. With the ad
    // gone, update() can no longer grant a reward for it.
    std::string unit = presented_->unit;
    presented_.reset();
    post([unit](AdListener& l) { l.adViewWillDismissScreen(unit); });
    post([unit](AdListener& l) { l.adViewDidDismissScreen(unit); });
}

void SimulatedAdNetwork::update(double seconds) {
    for (auto& [name, u] : units_) {
        if (u.state != UnitState::Loading || settings_.fill == SimulatedAdSettings::Fill::Never)
            continue;
        // With one second to load and frames of 0.25 the unit is ready on the fourth update. A
        // load time of zero still waits for the next update, as cache() itself never finishes a
        // load.
        u.loadLeft -= seconds;
        if (u.loadLeft > 0) continue;
        if (settings_.fill == SimulatedAdSettings::Fill::Always) {
            u.state = UnitState::Loaded;
            post([unit = name](AdListener& l) { l.adViewDidReceiveAd(unit); });
        } else {
            u.state = UnitState::Idle;
            post([unit = name, message = settings_.failMessage](AdListener& l) {
                l.adViewDidFailToReceiveAdWithError(unit, message);
            });
        }
    }
    if (presented_ && presented_->kind == AdKind::RewardedVideo && !presented_->rewarded) {
        presented_->secondsLeft -= seconds;
        if (presented_->secondsLeft <= 0) {
            presented_->secondsLeft = 0;
            // Set together with the post, so the reward is given once however long the finished
            // video stays on screen.
            presented_->rewarded = true;
            post([unit = presented_->unit, currency = settings_.rewardCurrency,
                  amount = settings_.rewardAmount](AdListener& l) {
                l.reward(unit, currency, amount);
            });
        }
    }
    // Only what is due now: callbacks that post more leave them for the next frame.
    std::deque<std::function<void(AdListener&)>> due;
    // Emptying the queue before the loop also lets a callback call cache() or show() without
    // changing the container being walked. Loads and rewards completed above are already in it, so
    // they are delivered in this same update.
    due.swap(outbox_);
    for (auto& callback : due) {
        // Checked for each callback, because one of them may clear or change the listener.
        // Callbacks due while there is none are dropped, not kept for a later one.
        if (listener_) callback(*listener_);
    }
}

} // namespace platform
