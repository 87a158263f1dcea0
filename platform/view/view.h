#pragma once

#include "platform/render/renderer.h"
#include "platform/view/design_fit.h"
#include "platform/view/window_placement.h"

#include <SDL.h>
#include <memory>
#include <string>

namespace platform {

// Bit depths of the drawing surface, asked for before it is made (used by GL backends).
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8, samples = 0;
};

// The window and its renderer. It draws at the window's real pixel size (high-DPI
// included); the design area is fitted into it by DesignFit.
class View {
public:
    struct Options {
        // The window's title; the application names it.
        std::string title;
        // Window size in screen units; 0 picks a size that fits the display.
        int width = 0, height = 0;
        bool hidden = false;
        SurfaceAttributes surface;
        // Opens where the last run left the window (size, place, full screen) and keeps it
        // for the next with savePlacement; the size above is then only the first run's.
        bool remembersPlacement = false;
    };

    // Starts SDL video, images and text as needed. nullptr, with a log line, on failure.
    static std::unique_ptr<View> open(const Options& options);
    // open() in parts, for a start-up that runs each in a task of its own: SDL video, images
    // and text (false, with a log line, on failure; openWindow starts them if this did not),
    // the window, and then its renderer (false, with a log line, on failure). renderer() needs
    // the last.
    static bool startVideo(const Options& options);
    static std::unique_ptr<View> openWindow(const Options& options);
    bool startRenderer();
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const std::string& name() const { return name_; }
    SDL_Window* window() const { return window_; }
    Renderer& renderer() { return *renderer_; }
    // The fit for the current pixel size of the window.
    DesignFit fit() const;
    // Window coordinates (as mouse events give them) to pixels.
    Vec2 windowToPixel(Vec2 w) const;
    void setWindowSize(int width, int height);
    void setFullscreen(bool on);
    bool isFullscreen() const;
    // The window as it is now; when full screen, with the place and size it had before.
    WindowPlacement placement() const;
    // Stores placement() for the next run, if the view remembers it.
    void savePlacement() const;
    // From now on savePlacement stores (a window opened before the store could be used).
    void setRemembersPlacement(bool on) { remembers_ = on; }
    // The surface the software renderer draws the window into; nullptr for other renderers.
    SDL_Surface* softwareSurface() const;
    // The window's pixels as they were last drawn (32-bit RGBA); the caller frees it.
    SDL_Surface* readPixels() const;

private:
    View() = default;
    std::string name_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool remembers_ = false;
    // The windowed place and size, taken when the window goes full screen.
    WindowPlacement windowed_;
};

} // namespace platform
