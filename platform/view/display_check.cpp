/*
 * Judges whether the game window can be seen: one function works from environment variables alone,
 * the other from the video driver SDL is running.
 */
#include "platform/view/display_check.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
// An empty value counts as unset, so DISPLAY= does not pass for a display.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] != '\0';
}
#endif

} // namespace

std::string missingDisplay() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    if (isSet("SDL_VIDEODRIVER") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return "";
    return "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set "
           "(SDL_VIDEODRIVER=dummy or offscreen runs without one)";
#else
    return "";
#endif
}

bool videoDriverShowsWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL gives null until its video subsystem is started, and that counts as not visible.
    if (!driver) return false;
    return std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

} // namespace platform
