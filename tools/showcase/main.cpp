// Opens the engine showcase in a window.
#include "platform/resources/resource_paths.h"
#include "platform/scene/application.h"
#include "tools/showcase/showcase_scene.h"

namespace {

class ShowcaseApp final : public platform::Application {
public:
    bool onLaunch(platform::Stage& stage) override {
        platform::resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
        stage.setFrameInterval(1.0 / 60.0);
        stage.runWithScene(showcase::createShowcaseScene());
        return true;
    }
};

} // namespace

int main() {
    ShowcaseApp app;
    return platform::runApplication(app);
}
