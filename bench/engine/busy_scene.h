#pragma once

#include "platform/nodes/layer.h"

#include <memory>

// A scene as busy as the game screen: a full-screen background, about 25 sprites, 30 filled
// rectangles, 8 labels and one emitter of 90 particles, with pictures drawn in code.
std::unique_ptr<platform::Scene> makeBusyScene();
// A screen where nothing moves: the same without the emitter.
std::unique_ptr<platform::Scene> makeStillScene();
