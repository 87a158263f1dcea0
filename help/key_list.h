#pragma once

#include "platform/nodes/node.h"

// The keyboard's keys and what they do, for players without a pointer: a heading and two
// columns (the keys, right-aligned, and their actions) in the game's face, laid out between
// the picture and the goal, where nothing else stands and no banner reaches.
void addKeyList(platform::Node& parent);
