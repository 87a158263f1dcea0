/*
 * Turns the runner's command line into a RunnerOptions, going through the arguments once from left
 * to right. Options that need checking pass their value to a small reader, which writes its fields
 * directly and returns whether the value is acceptable. The first argument that fails ends the
 * parse, and by then earlier options, or parts of the bad one, may already be stored, so the
 * result is to be used only when parseRunnerOptions returns true.
 */
#include "tools/headless/runner_options.h"

#include <cstdio>
#include <string>

namespace headless {
namespace {

bool readDate(const std::string& s, RunnerOptions& o) {
    // The %c catches anything after the day: "2026-01-05x" converts four items instead of three
    // and is refused.
    char tail = 0;
    return std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &o.year, &o.month, &o.day, &tail) == 3 &&
           o.month >= 1 && o.month <= 12 && o.day >= 1 && o.day <= 31 && o.year >= 1970;
}

bool readTime(const std::string& s, RunnerOptions& o) {
    char tail = 0;
    return std::sscanf(s.c_str(), "%2d:%2d:%2d%c", &o.hour, &o.minute, &o.second, &tail) == 3 &&
           o.hour >= 0 && o.hour < 24 && o.minute >= 0 && o.minute < 60 && o.second >= 0 &&
           o.second < 60;
}

bool readWindow(const std::string& s, RunnerOptions& o, std::string& error) {
    char tail = 0;
    if (std::sscanf(s.c_str(), "%dx%d%c", &o.windowWidth, &o.windowHeight, &tail) != 2 ||
        o.windowWidth <= 0 || o.windowHeight <= 0)
        return false;
    // Both limits apply: 1600x2800 is exactly 4,480,000 pixels and passes, while 2800x2800 keeps
    // to the side limit but has 7,840,000 and is refused.
    if (o.windowWidth > kLargestWindowSide || o.windowHeight > kLargestWindowSide ||
        static_cast<long long>(o.windowWidth) * o.windowHeight > kLargestWindowPixels) {
        error = "the window " + s + " is larger than the runner draws: at most " +
                std::to_string(kLargestWindowSide) + " pixels a side and " +
                std::to_string(kLargestWindowPixels) + " in all (1600x2800)";
        return false;
    }
    return true;
}

bool readSeed(const std::string& s, RunnerOptions& o) {
    char tail = 0;
    unsigned long long seed = 0;
    // A leading minus is refused by hand because %llu would accept it and wrap the number round to
    // a huge positive one.
    if (s.empty() || s[0] == '-' || std::sscanf(s.c_str(), "%llu%c", &seed, &tail) != 1 ||
        seed > 0xFFFFFFFFull)
        return false;
    o.seed = static_cast<long long>(seed);
    return true;
}

} // namespace

bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& o,
                        std::string& error) {
    error.clear();
    bool haveScript = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option. It fails at the end of the line. The value is taken as it
        // stands, even if it begins with "--".
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        bool ok = true;
        if (a == "--scene")
            ok = value(o.scene);
        else if (a == "--mode" || a == "--level")
            ok = value(o.arguments[a.substr(2)]);
        else if (a == "--language")
            ok = value(o.language) && !o.language.empty();
        else if (a == "--root")
            ok = value(o.root);
        else if (a == "--settings")
            ok = value(o.settings);
        else if (a == "--date")
            ok = value(v) && readDate(v, o);
        else if (a == "--time")
            ok = value(v) && readTime(v, o);
        else if (a == "--window")
            ok = value(v) && readWindow(v, o, error);
        else if (a == "--seed")
            ok = value(v) && readSeed(v, o);
        else if (a == "--address")
            ok = value(o.address);
        else if (platform::readAccessFlag(a, o.access))
            ok = true;
        else if ((a == "-" || a.rfind("--", 0) != 0) && !haveScript) {
            // Only one script is accepted; a second plain argument falls to the last branch and is
            // an error.
            o.script = a;
            haveScript = true;
        } else
            ok = false;
        if (!ok) {
            // A reader's own message, such as readWindow's on size, is kept. Otherwise the message
            // names the option, since a still refers to it after value has moved i.
            if (error.empty()) error = "cannot read the argument " + a;
            return false;
        }
    }
    return true;
}

} // namespace headless
