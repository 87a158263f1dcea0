/*
 * Holds the one network behind adNetwork(): the simulated one, built with no units and with
 * settings from the environment, or whatever setAdNetwork put in its place.
 */
#include "platform/ads/ad_network.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/base/shared_instance.h"

#include <memory>

namespace platform {

namespace {

SharedInstance<AdNetwork, SimulatedAdNetwork>& shared() {
    static SharedInstance<AdNetwork, SimulatedAdNetwork> network([] {
        return std::make_unique<SimulatedAdNetwork>(std::vector<AdUnit>{},
                                                    simulatedAdSettingsFromEnvironment());
    });
    return network;
}

} // namespace

SimulatedAdNetwork& builtInAdNetwork() {
    return shared().builtIn();
}

AdNetwork& adNetwork() {
    return shared().get();
}

void setAdNetwork(AdNetwork* network) {
    shared().replace(network);
}

void configureAdUnits(std::vector<AdUnit> units) {
    // Goes to the built-in network directly, so an installed replacement does not receive these
    // units.
    builtInAdNetwork().setUnits(std::move(units));
}

} // namespace platform
