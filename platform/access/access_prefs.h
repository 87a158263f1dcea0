#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The player's wishes for how the game looks, moves and speaks. They change how things are
// shown, never a rule or a count. Process-wide: a key, a command-line flag or the browser's
// preferences set them, and whatever draws or animates asks them at the moment it does.
struct AccessPrefs {
    // Short steps instead of glides, no particles, no blinking.
    bool reducedMotion = false;
    // Thick dark outlines with a pattern per piece kind, plain board, texts at full contrast.
    bool highContrast = false;
    // Announcements go to the speech service too.
    bool speech = false;
};

const AccessPrefs& accessPrefs();
void setAccessPrefs(const AccessPrefs& prefs);
// Called after every change with the wishes before it (one watcher: the game's shell, which
// says that speech went on or off).
void watchAccessPrefs(std::function<void(const AccessPrefs& before)> watcher);
// Grows by one at every change, so a view can tell cheaply that it must look again.
std::uint64_t accessPrefsRevision();

// A glide of `seconds`, or the short step reduced motion moves things in instead.
inline constexpr double kShortStepSeconds = 0.05;
double glideSeconds(double seconds);

// Sets what `arg` asks for when it is one of the command line's "--speech",
// "--high-contrast" or "--reduced-motion"; false for any other.
bool readAccessFlag(const std::string& arg, AccessPrefs& prefs);

// The browser's own preferences (reduced motion, more contrast, forced colours), followed from
// now on as they change; nothing on the desktop.
void followSystemAccessPrefs();

} // namespace platform
