#pragma once

#include <string>
#include <vector>

namespace platform {

enum class AdKind { Banner, Interstitial, RewardedVideo };

// One ad unit the game asks for by name; the network maps it to what it serves.
struct AdUnit {
    std::string name;
    AdKind kind;
};

// What the network reports back, always on the main thread. Every callback does nothing unless
// overridden.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void adViewDidReceiveAd(const std::string& name) { (void)name; }
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name,
                                                   const std::string& message) {
        (void)name, (void)message;
    }
    virtual void adViewWillPresentScreen(const std::string& name) { (void)name; }
    virtual void adViewDidDismissScreen(const std::string& name) { (void)name; }
    virtual void adViewWillDismissScreen(const std::string& name) { (void)name; }
    virtual void adViewWillLeaveApplication(const std::string& name) { (void)name; }
    virtual void reward(const std::string& name, const std::string& currency, double amount) {
        (void)name, (void)currency, (void)amount;
    }
    virtual void adViewDidFailToPresentWithError(const std::string& name,
                                                 const std::string& message) {
        (void)name, (void)message;
    }
};

// The ad network as the game sees it. None of the operations reports an error to the caller;
// outcomes arrive through the listener.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void init() = 0;
    // The listener is not owned; nullptr stops the callbacks.
    virtual void setListener(AdListener* listener) = 0;
    // Requests an ad of `unit` in the background.
    virtual void cache(const std::string& unit) = 0;
    // True when an ad of `unit` is loaded and can be shown now.
    virtual bool isAvailable(const std::string& unit) = 0;
    // Shows the loaded ad of `unit` and uses it up; with none loaded nothing is shown.
    virtual void show(const std::string& unit) = 0;
    // Advances loading and playback and delivers the listener callbacks; called once a frame on
    // the main thread.
    virtual void update(double seconds) = 0;
};

// The network the game uses; unless another is installed, the built-in simulated network.
AdNetwork& adNetwork();
// Puts `network` in place of the shared one (a real network on a device, a test double);
// nullptr restores the built-in one. The caller keeps ownership.
void setAdNetwork(AdNetwork* network);
// The units the built-in network serves (name and kind); each starts idle.
void configureAdUnits(std::vector<AdUnit> units);

} // namespace platform
