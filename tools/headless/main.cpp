// Plays a scene headless from a script of steps: taps, drags, keys, waits, screenshots and
// dumps of the node tree. See platform/headless/script.h for the steps.
#include "game/shared_random.h"
#include "platform/access/access_prefs.h"
#include "platform/ads/ad_overlay.h"
#include "platform/base/log.h"
#include "platform/headless/headless_stage.h"
#include "platform/headless/scene_registry.h"
#include "platform/headless/script.h"
#include "platform/http/http_client.h"
#include "platform/http/http_on_stage.h"
#include "platform/locale/device_language.h"
#include "platform/resources/resource_paths.h"
#include "shell/game_starts.h"
#include "shell/navigation.h"
#include "tools/headless/runner_options.h"
#include "tools/showcase/showcase_scene.h"

#ifdef QUILVANE_HAVE_STORE
#include "platform/store/settings_store.h"
#endif

#include <ctime>
#include <iostream>
#include <new>
#include <system_error>

namespace {

// Fills the date from the local calendar. tm counts years from 1900 and months from 0, so a
// tm_year of 126 with a tm_mon of 0 becomes January 2026.
void todayInto(headless::RunnerOptions& o) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    o.year = local.tm_year + 1900;
    o.month = local.tm_mon + 1;
    o.day = local.tm_mday;
}

// The fallback asks the scene registry, so it gives "title" only after registerGameScreens has
// run; play calls it after both registrations.
std::string firstScene(const headless::RunnerOptions& o) {
    if (!o.scene.empty()) return o.scene;
    return platform::findStart("title") ? "title" : "showcase";
}

} // namespace

// Returns the exit status: 2 when the arguments, the script or the scene cannot be used, 1 when
// the stage cannot be made or a step of the script fails, 0 when the script played to its end. The
// whole script is read and parsed before the stage exists, so a mistake in its last line is
// reported before any scene opens.
int play(int argc, char** argv) {
    headless::RunnerOptions options;
    std::string error;
    if (!headless::parseRunnerOptions({argv + 1, argv + argc}, options, error)) {
        std::cerr << "quilvane-headless: " << error << "\n"
                  << "usage: quilvane-headless [--scene NAME] [--mode relax|challenge] "
                     "[--level N] [--language CODE] [--root DIR] [--settings DIR] "
                     "[--date YYYY-MM-DD] [--time HH:MM:SS] [--window WxH] [--seed N] "
                     "[--address TEXT] [SCRIPT | -]\n";
        return 2;
    }
    // Year 0 can only mean that no --date was given, because readDate refuses years before 1970.
    if (options.year == 0) todayInto(options);

    std::string text;
    const bool read = options.script == "-"
                          ? platform::readScript(std::cin, "standard input", text, error)
                          : platform::readScriptFile(options.script, text, error);
    if (!read) {
        std::cerr << "quilvane-headless: " << error << "\n";
        return 2;
    }
    platform::Script script = platform::parseScript(text);
    // Every error the parser collected is printed, so a script with several mistakes can be
    // corrected in one go.
    if (!script.errors.empty()) {
        for (const std::string& e : script.errors) std::cerr << "quilvane-headless: " << e << "\n";
        return 2;
    }

    // Both registrations must come before firstScene and findStart, which look scenes up by name.
    showcase::registerShowcase();
    registerGameScreens();
    platform::setAccessPrefs(options.access);
    // Set before the start runs, because the title screen settles its language from the device's
    // while it is being set up.
    if (!options.language.empty()) platform::overrideDeviceLanguage(options.language);
    if (!options.root.empty()) platform::resources().setRoot(options.root);
    platform::resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
#ifdef QUILVANE_HAVE_STORE
    if (!options.settings.empty()) platform::useSettingsFolder(options.settings);
#else
    if (!options.settings.empty())
        std::cerr << "quilvane-headless: built without the settings store; --settings ignored\n";
#endif

    platform::HeadlessStage::Options stageOptions;
    stageOptions.windowWidth = options.windowWidth;
    stageOptions.windowHeight = options.windowHeight;
    stageOptions.year = options.year;
    stageOptions.month = options.month;
    stageOptions.day = options.day;
    platform::HeadlessStage headless(stageOptions);
    if (!headless.ok()) return 1;
    // The time of day as microseconds since midnight. The default 12:00:00 is 43200 seconds, or
    // 43,200,000,000 microseconds, which no 32-bit int holds; widening the hour first carries the
    // whole sum in 64 bits.
    headless.clock().setMicros(
        (static_cast<std::int64_t>(options.hour) * 3600 + options.minute * 60 + options.second) *
        1000000);

    std::string name = firstScene(options);
    platform::SceneStart start = platform::findStart(name);
    if (!start) {
        std::cerr << "quilvane-headless: no scene named " << name << "\n";
        return 2;
    }
    // The services a screen may use, run from the frame as in the game.
    platform::attachAdsToStage(headless.stage());
    platform::deliverHttpResponsesEachFrame(headless.stage());
    acceptDroppedProgress(headless.stage());
    // Seeded before the start runs, so that numbers drawn while the first scene is set up also
    // come from the seed. The cast loses nothing: readSeed accepts at most 32 bits.
    if (options.seed >= 0) g_mt.seed(static_cast<std::mt19937::result_type>(options.seed));
    if (!start(headless.stage(), options.arguments, error)) {
        std::cerr << "quilvane-headless: " << error << "\n";
        return 2;
    }
    // Right after the first scene, as the page's launch does.
    if (!options.address.empty()) openFromPageAddress(headless.stage(), options.address);
    // One frame passes before the script, so its first step meets a scene that has already been
    // through a frame.
    headless.frames(1);
    bool played = platform::playScript(headless, script, error);
    // Comes before the result is looked at, so the client is shut down after a failed script as
    // well as a played one.
    platform::shutDownHttpClient();
    if (!played) {
        std::cerr << "quilvane-headless: " << error << "\n";
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    // Out of memory, or of threads, is said plainly and ends the run with a status, not an
    // abort.
    try {
        return play(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "quilvane-headless: out of memory\n";
    } catch (const std::system_error& e) {
        std::cerr << "quilvane-headless: the system refused a resource: " << e.what() << "\n";
    }
    return 1;
}
