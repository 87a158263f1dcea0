#pragma once

#include "platform/nodes/layer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Stage;

// The ways the headless runner can start, by name. A start puts one or more scenes on the
// stage (a deep screen over the screens that lead to it, so that its back and up buttons
// work as in play). Programs register theirs with one explicit call before the run: the
// runner calls the showcase's and the game's registration functions.
//
// A start is handed the runner's named arguments (such as "mode" and "level") and reads those
// it knows; it returns false with a message in `error` when one does not fit. The runner
// itself runs the ad network (with its overlay) and the HTTP delivery from the stage's frame,
// as a launch does: a start must not attach them again, or their timers would run twice.
using StartArguments = std::map<std::string, std::string>;
using SceneStart =
    std::function<bool(Stage& stage, const StartArguments& arguments, std::string& error)>;
using SceneFactory = std::function<std::unique_ptr<Scene>()>;

void registerStart(const std::string& name, SceneStart start);
// A start that runs the one scene `factory` makes and takes no arguments.
void registerScene(const std::string& name, SceneFactory factory);
// An empty function when no start has that name.
SceneStart findStart(const std::string& name);
std::vector<std::string> registeredScenes();

} // namespace platform
