#pragma once

namespace platform {

// Trouble the player or a packager can act on (no audio device, a settings file that cannot be
// written, a missing image): printf-style, one line each on standard error, always shown. Each
// line is ended by one newline whether or not the text brings its own.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The debug log: the game's fixed diagnostics for developers (which piece a touch found, a
// solve). Silent unless the environment sets QUILVANE_DEBUG_LOG to anything but "" or "0";
// then on standard error like log().
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool debugLogShown();

// Tests can capture what was logged, both kinds, instead of letting it reach standard error.
using LogSink = void (*)(const char* line, void* context);
void setLogSink(LogSink sink, void* context);

} // namespace platform
