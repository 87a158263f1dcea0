#include "platform/ads/ad_network.h"
#include "platform/ads/simulated_ad_network.h"

#include <memory>

namespace platform {

namespace {

AdNetwork*& replacement() {
    static AdNetwork* network = nullptr;
    return network;
}

} // namespace

SimulatedAdNetwork& builtInAdNetwork() {
    static SimulatedAdNetwork network({}, simulatedAdSettingsFromEnvironment());
    return network;
}

AdNetwork& adNetwork() {
    if (replacement()) return *replacement();
    return builtInAdNetwork();
}

void setAdNetwork(AdNetwork* network) {
    replacement() = network;
}

void configureAdUnits(std::vector<AdUnit> units) {
    builtInAdNetwork().setUnits(std::move(units));
}

} // namespace platform
