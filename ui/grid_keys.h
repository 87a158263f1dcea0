#pragma once

#include "platform/input/key.h"
#include "platform/menu/button.h"

// The keys of a screen's own grid (the pieces of the board, the cells of the level grid),
// shared with the focus ring over the screen's buttons.

// Whether the grid takes this key from the ring: the arrows, Enter and Space while the ring
// is hidden, and the Tab that leaves the buttons past either end. Never a key with Ctrl or
// Alt, and nothing while no scene runs.
bool gridClaimsKey(const platform::KeyPress& press);

// Whether the ring shows on the running scene.
bool focusRingShown();

// The button the ring has focused on the running scene; none while it is hidden.
platform::Button* focusedButton();

// Hides the ring: the grid has the keys now.
void hideFocusRing();
