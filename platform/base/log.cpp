/*
 * Formats both kinds of message into a line and hands it to the sink if one is set, else to
 * standard error. log and debugLog differ in the flag they pass to write.
 */
#include "platform/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {
LogSink g_sink = nullptr;
void* g_sinkContext = nullptr;

void write(bool shown, const char* format, va_list args) {
    // Longer messages are cut at 1023 characters.
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    // The sink comes before the `shown` test, so it receives debug lines even while the debug log
    // is silent, with no newline added.
    if (g_sink) {
        g_sink(line, g_sinkContext);
        return;
    }
    if (!shown) return;
    // Some fixed diagnostics carry their own newline; do not double it.
    std::fputs(line, stderr);
    std::size_t length = std::strlen(line);
    if (length == 0 || line[length - 1] != '\n') std::fputc('\n', stderr);
}
} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(true, format, args);
    va_end(args);
}

bool debugLogShown() {
    // The environment is read once, on the first call; later changes to it have no effect.
    static const bool shown = [] {
        const char* value = std::getenv("QUILVANE_DEBUG_LOG");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return shown;
}

void debugLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(debugLogShown(), format, args);
    va_end(args);
}

void setLogSink(LogSink sink, void* context) {
    g_sink = sink;
    g_sinkContext = context;
}

} // namespace platform
