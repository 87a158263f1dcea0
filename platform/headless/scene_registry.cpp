#include "platform/headless/scene_registry.h"

#include <map>

namespace platform {
namespace {

std::map<std::string, SceneFactory>& factories() {
    static std::map<std::string, SceneFactory> all;
    return all;
}

} // namespace

void registerScene(const std::string& name, SceneFactory factory) {
    factories()[name] = std::move(factory);
}

SceneFactory findScene(const std::string& name) {
    auto it = factories().find(name);
    return it == factories().end() ? SceneFactory() : it->second;
}

std::vector<std::string> registeredScenes() {
    std::vector<std::string> names;
    for (const auto& [name, f] : factories()) names.push_back(name);
    return names;
}

} // namespace platform
