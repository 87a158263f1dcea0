#pragma once

#include "platform/nodes/layer.h"

// The board's background and its wooden frame, with the exit gap in the bottom edge below
// the middle two columns.
void addBoardFrame(platform::Layer& screen);
