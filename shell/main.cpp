// The game: opens the window and runs the title screen until the player quits.
#include "platform/access/access_prefs.h"
#include "platform/audio/audio_engine.h"
#include "platform/base/log.h"
#include "platform/http/http_client.h"
#include "platform/resources/resource_paths.h"
#include "platform/scene/application.h"
#include "platform/speech/speech_service.h"
#include "platform/store/settings_folder_claim.h"
#include "platform/view/display_check.h"
#include "shell/asset_root.h"
#include "shell/game_app.h"
#include "shell/progress_command.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    // A value here becomes the exit code before any option is read or window opened; an empty
    // optional lets the start go on.
    if (const std::optional<int> code = runProgressCommand(argc, argv)) return *code;
    platform::AccessPrefs access;
    for (int i = 1; i < argc; ++i) {
        // Accepted flags only gather in access, so an unknown option ends the program with 2
        // before any of them is applied.
        if (platform::readAccessFlag(argv[i], access)) continue;
        std::fprintf(stderr,
                     "quilvane: unknown option %s (known: --speech, --high-contrast, "
                     "--reduced-motion, --export FILE, --import FILE)\n",
                     argv[i]);
        return 2;
    }
    platform::setAccessPrefs(access);
    platform::followSystemAccessPrefs();
    // An empty string means nothing is missing; otherwise the reason is printed and the program
    // ends with 1, before the application is created.
    if (const std::string why = platform::missingDisplay(); !why.empty()) {
        std::fprintf(stderr, "quilvane: %s\n", why.c_str());
        return 1;
    }
    try {
        // Comes before the log line, which prints the root this call may move, and before the
        // launch adds its search paths.
        useInstalledAssets();
        platform::debugLog("main: assets in %s", platform::resources().root().c_str());
        // Fills the holder that runApplication dereferences below.
        startGameApp();
        platform::LaunchOptions launch;
        // The window's kept place belongs to the copy of the game that holds the store.
        launch.remembersWindow =
            platform::claimSettingsFolder() != platform::FolderClaim::HeldElsewhere;
        int code = platform::runApplication(*applicationHolder(), launch);
        // Quitting never waits for a transfer still in flight.
        platform::shutDownHttpClient();
        platform::shutDownAudio();
        platform::shutDownSpeech();
        // The holder is a static, so without this the application would live on until static
        // destruction, after main returns.
        applicationHolder().reset();
        return code;
    } catch (const std::bad_alloc&) {
        std::fputs("quilvane: out of memory; the game stops\n", stderr);
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "quilvane: the system refused a resource (%s); the game stops\n",
                     e.what());
    }
    // Reached only from the two handlers above; a normal run returns its own code inside the try.
    return 1;
}
