#include "platform/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {
LogSink g_sink = nullptr;
void* g_sinkContext = nullptr;
} // namespace

void log(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (g_sink) {
        g_sink(line, g_sinkContext);
        return;
    }
    // Some fixed diagnostics carry their own newline; do not double it.
    std::fputs(line, stderr);
    std::size_t length = std::strlen(line);
    if (length == 0 || line[length - 1] != '\n') std::fputc('\n', stderr);
}

void setLogSink(LogSink sink, void* context) {
    g_sink = sink;
    g_sinkContext = context;
}

} // namespace platform
