#include "platform/view/window_placement.h"

#include "platform/store/settings_store.h"

#include <algorithm>
#include <climits>

namespace platform {
namespace {

constexpr const char* kX = "window.x";
constexpr const char* kY = "window.y";
constexpr const char* kWidth = "window.width";
constexpr const char* kHeight = "window.height";
constexpr const char* kFullscreen = "window.fullscreen";

// Enough of the window's top edge must show on one display to grab it with the pointer.
constexpr int kMinVisibleWidth = 100;
constexpr int kMinVisibleHeight = 40;
// A kept size below this (a window dragged down to a dot, a value from elsewhere) is no
// size: the screens cannot be read or used in it.
constexpr int kMinUsableWidth = 160;
constexpr int kMinUsableHeight = 280;

int overlap(int a0, int a1, int b0, int b1) {
    return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

bool reachable(const WindowPlacement& p, const ScreenRect& d) {
    const int w = overlap(p.x, p.x + p.width, d.x, d.x + d.width);
    // The top band of the window, where its title bar is.
    const int h = overlap(p.y, p.y + std::min(p.height, kMinVisibleHeight), d.y, d.y + d.height);
    return w >= std::min(kMinVisibleWidth, p.width) && h >= std::min(kMinVisibleHeight, p.height);
}

} // namespace

WindowPlacement loadWindowPlacement(SettingsStore& store) {
    WindowPlacement p;
    const int x = store.getInt(kX, INT_MIN), y = store.getInt(kY, INT_MIN);
    p.hasPosition = x != INT_MIN && y != INT_MIN;
    if (p.hasPosition) p.x = x, p.y = y;
    p.width = std::max(0, store.getInt(kWidth, 0));
    p.height = std::max(0, store.getInt(kHeight, 0));
    if (p.width == 0 || p.height == 0) p.width = p.height = 0;
    p.fullscreen = store.getInt(kFullscreen, 0) != 0;
    return p;
}

void saveWindowPlacement(SettingsStore& store, const WindowPlacement& p) {
    if (p.hasPosition) {
        store.setInt(kX, p.x);
        store.setInt(kY, p.y);
    }
    if (p.width > 0 && p.height > 0) {
        store.setInt(kWidth, p.width);
        store.setInt(kHeight, p.height);
    }
    store.setInt(kFullscreen, p.fullscreen ? 1 : 0);
    store.flush();
}

WindowPlacement placementOnDisplays(const WindowPlacement& saved,
                                    const std::vector<ScreenRect>& displays, int fallbackWidth,
                                    int fallbackHeight) {
    WindowPlacement p = saved;
    if (p.width <= 0 || p.height <= 0) p.width = fallbackWidth, p.height = fallbackHeight;
    int maxW = 0, maxH = 0;
    for (const ScreenRect& d : displays)
        maxW = std::max(maxW, d.width), maxH = std::max(maxH, d.height);
    if (maxW > 0 && maxH > 0 && (p.width > maxW || p.height > maxH)) {
        // Shrink, keeping the shape.
        const double k =
            std::min(static_cast<double>(maxW) / p.width, static_cast<double>(maxH) / p.height);
        p.width = std::max(1, static_cast<int>(p.width * k));
        p.height = std::max(1, static_cast<int>(p.height * k));
    }
    // Also what an odd shape shrinks to: a strip is no more usable than a dot.
    if (p.width < kMinUsableWidth || p.height < kMinUsableHeight)
        p.width = fallbackWidth, p.height = fallbackHeight;
    if (p.hasPosition)
        p.hasPosition = std::any_of(displays.begin(), displays.end(),
                                    [&p](const ScreenRect& d) { return reachable(p, d); });
    if (!p.hasPosition) p.x = p.y = 0;
    return p;
}

} // namespace platform
