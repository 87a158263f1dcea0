#pragma once

#include <string>
#include <vector>

namespace headless {

// The runner's command line:
//   quilvane-headless [--scene NAME] [--root DIR] [--settings DIR] [--date YYYY-MM-DD]
//                     [--time HH:MM:SS] [--window WxH] [SCRIPT | -]
struct RunnerOptions {
    std::string scene;    // empty: the game's first screen if registered, else the showcase
    std::string root;     // resource root; empty keeps the default
    std::string settings; // settings-store folder; empty keeps the default
    int year = 0, month = 0, day = 0; // 0: today
    int hour = 12, minute = 0, second = 0;
    int windowWidth = 800, windowHeight = 1400;
    std::string script = "-"; // a file, or "-" for standard input
};

// False with a message in `error` for anything not understood.
bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out,
                        std::string& error);

} // namespace headless
