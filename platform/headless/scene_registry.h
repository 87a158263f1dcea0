#pragma once

#include "platform/nodes/layer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// First scenes the headless runner can start, by name. The showcase registers "showcase";
// the game registers its first screen.
using SceneFactory = std::function<std::unique_ptr<Scene>()>;

void registerScene(const std::string& name, SceneFactory factory);
// An empty function when no scene has that name.
SceneFactory findScene(const std::string& name);
std::vector<std::string> registeredScenes();

} // namespace platform
