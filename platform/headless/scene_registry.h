#pragma once

#include "platform/nodes/layer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// First scenes the headless runner can start, by name. The showcase registers "showcase".
// The game registers its first screen as "game" from a CMake OBJECT library named
// `headless_scenes` (objects of such a library are always linked, so a file-scope
//   static const bool registered = (platform::registerScene("game", factory), true);
// in it runs before the runner's main); the runner links that target when it exists and
// starts "game" by default. The runner itself runs the ad network (with its overlay) and
// the HTTP delivery from the stage's frame, as the game's start-up does: a factory must not
// attach them again, or their timers would run twice a frame.
using SceneFactory = std::function<std::unique_ptr<Scene>()>;

void registerScene(const std::string& name, SceneFactory factory);
// An empty function when no scene has that name.
SceneFactory findScene(const std::string& name);
std::vector<std::string> registeredScenes();

} // namespace platform
