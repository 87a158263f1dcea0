// Opens the engine showcase in a window.
#include "platform/ads/ad_overlay.h"
#include "platform/http/http_client.h"
#include "platform/http/http_on_stage.h"
#include "platform/resources/resource_paths.h"
#include "platform/scene/application.h"
#include "tools/showcase/showcase_scene.h"

namespace {

class ShowcaseApp final : public platform::Application {
public:
    std::string windowTitle() const override { return "Quilvane engine showcase"; }
    // The ad overlay and the HTTP delivery are attached before the scene runs, so both already
    // serve its first frame.
    bool onLaunch(platform::Stage& stage) override {
        using namespace platform;
        resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
        stage.setFrameInterval(1.0 / 60.0);
        attachAdsToStage(stage);
        deliverHttpResponsesEachFrame(stage);
        stage.runWithScene(showcase::createShowcaseScene());
        return true;
    }
};

} // namespace

int main() {
    ShowcaseApp app;
    int code = platform::runApplication(app);
    // Runs once the window's loop has returned; the exit code is held in `code` meanwhile, so
    // closing the client cannot change it.
    platform::shutDownHttpClient();
    return code;
}
