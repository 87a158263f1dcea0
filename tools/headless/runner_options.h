#pragma once

#include "platform/access/access_prefs.h"

#include <map>
#include <string>
#include <vector>

namespace headless {

// The runner's command line:
//   quilvane-headless [--scene NAME] [--mode relax|challenge] [--level N] [--language CODE]
//                     [--root DIR] [--settings DIR] [--date YYYY-MM-DD] [--time HH:MM:SS]
//                     [--window WxH] [--seed N] [--address TEXT] [--speech]
//                     [--high-contrast] [--reduced-motion] [SCRIPT | -]
struct RunnerOptions {
    std::string scene; // empty: the game's title screen if registered, else the showcase
    // Handed to the start by name: "mode" (relax or challenge) and "level" (1 to 100).
    std::map<std::string, std::string> arguments;
    std::string language; // the device language to report ("ja", "en"); empty: the desktop's
    std::string root;     // resource root; empty keeps the default
    std::string settings; // settings-store folder; empty keeps the default
    int year = 0, month = 0, day = 0; // 0: today
    int hour = 12, minute = 0, second = 0;
    int windowWidth = 800, windowHeight = 1400;
    // The game screen's random choices (piece colours, pictures) replayed from this seed, as a
    // page does whose random device gives only zeros; -1 keeps the random device's.
    long long seed = -1;
    // What follows the '#' of a web page's address ("p=CODE"), opened as the page opens it.
    std::string address;
    platform::AccessPrefs access;
    std::string script = "-"; // a file, or "-" for standard input
};

// The largest window the runner draws: twice the design size each way. A frame costs about its
// pixels or more (one at 8192 x 8192 some sixty times the default), so a longer side or more
// pixels in all are refused rather than played for minutes.
inline constexpr int kLargestWindowSide = 2800;
inline constexpr long long kLargestWindowPixels = 1600LL * 2800;

// False with a message in `error` for anything not understood.
bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out,
                        std::string& error);

} // namespace headless
