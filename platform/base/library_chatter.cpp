/*
 * Finds the handler setters of ALSA and Wayland by name at run time and gives them handlers that
 * format each message and pass it to debugLog. A library or symbol that cannot be found is skipped
 * without a message. In the browser build both routes do nothing.
 */
#include "platform/base/library_chatter.h"

#include "platform/base/log.h"

#ifndef __EMSCRIPTEN__
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
// The browser has neither library.
void routeAlsaMessagesToDebugLog() {}
void routeWaylandMessagesToDebugLog() {}
#else
namespace {

// Formats here because debugLog takes variadic arguments, not a va_list. Text beyond 511
// characters is cut.
void debugLogLine(const char* library, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    debugLog("%s: %s", library, text);
}

// ALSA's handler is variadic; Wayland's takes a va_list.
void alsaMessage(const char* file, int line, const char* function, int, const char* format, ...) {
    char where[256];
    std::snprintf(where, sizeof where, "ALSA %s:%d (%s)", file, line, function);
    va_list args;
    va_start(args, format);
    debugLogLine(where, format, args);
    va_end(args);
}

void waylandMessage(const char* format, va_list args) {
    debugLogLine("Wayland", format, args);
}

// The library stays loaded (never closed), so the handler outlives SDL's own load and unload.
void* symbolOf(const char* library, const char* symbol) {
    // A library already loaded under this name is shared, not loaded twice, so the handler reaches
    // the copy SDL uses.
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    return handle ? dlsym(handle, symbol) : nullptr;
}

} // namespace

void routeAlsaMessagesToDebugLog() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // The static initialiser runs once, so later calls neither set the handler again nor open the
    // library again, even if the first try found nothing.
    static const bool done = [] {
        if (void* set = symbolOf("libasound.so.2", "snd_lib_error_set_handler"))
            reinterpret_cast<int (*)(Handler)>(set)(alsaMessage);
        return true;
    }();
    (void)done;
}

void routeWaylandMessagesToDebugLog() {
    using Handler = void (*)(const char*, va_list);
    static const bool done = [] {
        if (void* set = symbolOf("libwayland-client.so.0", "wl_log_set_handler_client"))
            reinterpret_cast<void (*)(Handler)>(set)(waylandMessage);
        return true;
    }();
    (void)done;
}
#endif

} // namespace platform
