#pragma once

#include <vector>

namespace platform {

class SettingsStore;

// A rectangle in screen units (the desktop's coordinates, y down).
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// How the window was left: its windowed place and size, and whether it was full screen.
struct WindowPlacement {
    bool hasPosition = false;
    int x = 0, y = 0;
    int width = 0, height = 0; // 0: no size kept
    bool fullscreen = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// Kept in the settings store under keys of the window's own ("window.x", ...), apart from
// anything an app stores.
WindowPlacement loadWindowPlacement(SettingsStore& store);
void saveWindowPlacement(SettingsStore& store, const WindowPlacement& placement);

// Where to open the window, given the displays there are now. A kept size larger than every
// display shrinks to fit the largest; a kept place that leaves too little of the window on
// any display is dropped (the window opens centred); with no size kept, or one too small to
// use (under 160 x 280), `fallbackWidth` x `fallbackHeight` is used.
WindowPlacement placementOnDisplays(const WindowPlacement& saved,
                                    const std::vector<ScreenRect>& displays, int fallbackWidth,
                                    int fallbackHeight);

} // namespace platform
