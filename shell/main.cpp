// The game: opens the window and runs the title screen until the player quits.
#include "platform/audio/audio_engine.h"
#include "platform/base/log.h"
#include "platform/http/http_client.h"
#include "platform/resources/resource_paths.h"
#include "platform/scene/application.h"
#include "shell/asset_root.h"
#include "shell/game_app.h"

int main() {
    useInstalledAssets();
    platform::debugLog("main: assets in %s", platform::resources().root().c_str());
    startGameApp();
    int code = platform::runApplication(*applicationHolder());
    // Quitting never waits for a transfer still in flight.
    platform::shutDownHttpClient();
    platform::shutDownAudio();
    applicationHolder().reset();
    return code;
}
