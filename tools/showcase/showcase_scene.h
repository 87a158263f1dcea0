#pragma once

#include "platform/nodes/layer.h"

#include <memory>

namespace showcase {

// A screen that uses every kind of node, a menu with every kind of button, actions,
// particles, Japanese and English labels, and a push with a flip and a pop. A fixture and
// a smoke test for the engine, not part of the game.
std::unique_ptr<platform::Scene> createShowcaseScene();
// Registers "showcase" with the headless runner.
void registerShowcase();

} // namespace showcase
