#pragma once

#include "platform/input/key.h"
#include "platform/render/geometry.h"

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace platform {

class HeadlessStage;

// A headless run as a list of steps, one a line (design units; '#' starts a comment):
//   tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 [FRAMES]
//   key back | key [shift+][ctrl+][alt+]NAME | wait SECONDS | frames N | shot FILE.png |
//   dump FILE | drop FILE (a file dropped on the window)
// `key back` releases the back key, as a screen sees it; any other key (enter, space, tab,
// left, right, up, down, pageup, pagedown, backspace, f7, f8, f9, a letter or a digit) goes down
// and comes up again.
struct ScriptStep {
    enum class Kind { Tap, Down, Move, Up, Drag, KeyBack, Key, Wait, Frames, Shot, Dump, Drop };
    Kind kind;
    KeyPress press;
    Vec2 from, to;
    int frames = 0;
    double seconds = 0;
    std::string file;
    int line = 0;
};

struct Script {
    std::vector<ScriptStep> steps;
    std::vector<std::string> errors; // "line N: ..." for every line not understood
};

// A script whose steps together run more than kLongestScriptFrames is refused as a whole, with
// one error naming how long it would run.
Script parseScript(const std::string& text);

// An hour of play at 60 frames a second: longer than any run that checks something, short
// enough that a run ends in minutes.
inline constexpr long long kLongestScriptFrames = 60LL * 60 * 60;

// The most a script may hold: thousands of times any real run, and little enough that its
// steps, read whole before the run, take a few megabytes.
inline constexpr std::size_t kLargestScriptBytes = 1 << 20;

// Reads a script file whole; false with a message in `error` when `path` is not a file that
// can be read (missing, a folder, unreadable) or holds more than kLargestScriptBytes.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);
// The same from a stream (standard input); `name` is what the error calls it.
bool readScript(std::istream& in, const std::string& name, std::string& text, std::string& error);

// Plays `script`; returns false (with a message in `error`) when a shot or dump cannot be
// written whole (a missing folder, a full disk). Stops early if the scene ends the run.
bool playScript(HeadlessStage& headless, const Script& script, std::string& error);

} // namespace platform
