#pragma once

#include "tests/game_soak/soak_device.h"

#include <string>

namespace soak {

// A walk through every screen by the buttons a player would press: both modes' level grids,
// the game screen with hint, undo, restart, the coin offer and settings, the settings screen
// with the reset confirmation answered no, the player's puzzles (a generated one, the editor,
// the code entry, a saved one), and help. Returns the screens it could not reach,
// or empty.
std::string tourEveryScreen(SoakDevice& device);

// Presses the first shown button whose image or caption contains `name` (English and
// Japanese split by '|'); false when the running screen has none.
bool pressButton(SoakDevice& device, const std::string& name);
// Taps level ix on the shown page of the level selection screen.
bool tapLevel(SoakDevice& device, int ix);

} // namespace soak
