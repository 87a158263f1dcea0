#pragma once

namespace platform {

// The debug log: printf-style lines to standard error, each ended by one newline whether or
// not the text brings its own. Never shown to the player.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests can capture what was logged instead of letting it reach standard error.
using LogSink = void (*)(const char* line, void* context);
void setLogSink(LogSink sink, void* context);

} // namespace platform
