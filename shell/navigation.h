#pragma once

#include "platform/nodes/layer.h"
#include "ui/navigation.h"

#include <memory>

// Which screen follows which: the one table of the game's screens, each with the flip it
// comes in with. Screens ask for a destination (ui/navigation.h); only this file names them.

// The title screen, the first of every run.
std::unique_ptr<platform::Scene> newTitleScreen();
// A new scene holding the screen for `destination`.
std::unique_ptr<platform::Scene> newScreen(Destination destination);

// Makes openScreen push the screen asked for with its flip; the launch and the headless
// runner's starts call it before the first screen opens.
void useGameNavigation();
