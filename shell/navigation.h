#pragma once

#include "platform/nodes/layer.h"
#include "platform/scene/stage.h"
#include "ui/navigation.h"
#include "ui/screen_context.h"

#include <memory>
#include <string>

// Which screen follows which: the one table of the game's screens, each with the flip it
// comes in with. Screens ask for a destination (ui/navigation.h); only this file names them.

// The run's one play context. Only the shell, the runner's starts and the tests name it; a
// screen is handed it.
extern Global g;

// What every screen is handed: the one play context of the run and the ways out on the stage
// that runs (the headless runner and the tests make screens with it too).
ScreenContext screenContext();

// The title screen, the first of every run.
std::unique_ptr<platform::Scene> newTitleScreen();
// A new scene holding the screen for `destination`; none when that screen cannot be set up.
std::unique_ptr<platform::Scene> newScreen(Destination destination);

// A page address ending in "#p=CODE" (the fragment handed in without its '#') opens that
// share code over My puzzles, as if typed, when the title is the screen shown (at launch, the
// screen shown at the first frame); any other fragment does nothing.
void openFromPageAddress(platform::Stage& stage, const std::string& fragment);

// A file dropped on the window, or handed on by the page, opens the progress screen on it (or
// goes to the one shown).
void acceptDroppedProgress(platform::Stage& stage);

// Whether a box of the shell's may open over this screen: any but a level in play or a copy
// that waits for the settings folder.
bool screenTakesAWord(platform::Scene& scene);
