/*
 * Maps names to start functions in one table. A plain scene factory is wrapped as a start, so
 * look-ups deal with a single kind.
 */
#include "platform/headless/scene_registry.h"

#include "platform/scene/stage.h"

namespace platform {
namespace {

std::map<std::string, SceneStart>& starts() {
    // Made on first use, so registration works whatever the order of static initialisation.
    static std::map<std::string, SceneStart> all;
    return all;
}

} // namespace

void registerStart(const std::string& name, SceneStart start) {
    // A name registered twice keeps the later start.
    starts()[name] = std::move(start);
}

void registerScene(const std::string& name, SceneFactory factory) {
    registerStart(
        name, [factory = std::move(factory)](Stage& stage, const StartArguments&, std::string&) {
            // The factory runs at each start, not at registration.
            stage.runWithScene(factory());
            return true;
        });
}

SceneStart findStart(const std::string& name) {
    auto it = starts().find(name);
    return it == starts().end() ? SceneStart() : it->second;
}

std::vector<std::string> registeredScenes() {
    std::vector<std::string> names;
    for (const auto& [name, s] : starts()) names.push_back(name);
    return names;
}

} // namespace platform
