#pragma once

namespace platform {

class Stage;
class SimulatedAdNetwork;

// Runs the ad network from the stage's frame (its callbacks then arrive on the main thread,
// before any scene updates) and, when the network is the built-in simulated one, draws its ads
// in the stage's overlay above every scene: the banner as a strip along the bottom edge of the
// design area, full-screen ads over everything, taking all input until their close button.
void attachAdsToStage(Stage& stage);

// The same for a given simulated network (tests).
void attachAdsToStage(Stage& stage, SimulatedAdNetwork& network);

} // namespace platform
