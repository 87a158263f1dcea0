#pragma once

#include <string>

namespace platform {

// Why the window could not be shown to anyone, or empty when it can: with no X or Wayland
// display named and no video driver asked for, SDL would fall back to its offscreen driver and
// the game would run unseen until killed. A driver asked for by name (dummy and offscreen for
// tests) is taken as meant.
std::string missingDisplay();

// Whether the window the video driver in use opens can be seen: false for the headless
// drivers. A window nobody saw leaves no place or size for the next run.
bool videoDriverShowsWindows();

} // namespace platform
