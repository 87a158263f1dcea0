#pragma once

#include "platform/nodes/node.h"

// The board's background and its wooden frame, with the exit gap in the bottom edge below
// the middle two columns.
// Added to `parent` in the game screen's design units (the editor draws it scaled).
void addBoardFrame(platform::Node& parent);
