/*
 * Brings up SDL video, a window and a renderer in that order, then reports sizes, placement and
 * pixels from their live state. open() runs openWindow(), which calls startVideo() itself, and
 * then startRenderer(); fit(), windowToPixel(), softwareSurface() and readPixels() go through the
 * renderer, so they need that last step. Placement makes a round trip: openWindow() loads the kept
 * one and adapts it to the present displays, windowed_ holds the windowed bounds during full
 * screen, and savePlacement() writes the result back when remembers_ is set.
 */
#include "platform/view/view.h"

#include "platform/base/library_chatter.h"
#include "platform/base/log.h"
#include "platform/store/settings_store.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>

namespace platform {
namespace {

// Picks a 4:7 size at nine tenths of the usable height, at most 1400 high. A usable height of 1040
// gives 534 x 936. In a 600 x 1400 area the first width, 720, does not fit, so the width is taken
// first instead: 540 x 945.
void defaultWindowSize(int& w, int& h) {
    SDL_Rect usable{0, 0, 800, 1400};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = {0, 0, 800, 1400};
    h = std::min(1400, usable.h * 9 / 10);
    w = h * 4 / 7;
    if (w > usable.w) {
        w = usable.w * 9 / 10;
        h = w * 7 / 4;
    }
}

std::vector<ScreenRect> displayBounds() {
    std::vector<ScreenRect> out;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        // A display whose bounds cannot be read is skipped. A failed count is negative, so the
        // list then stays empty.
        if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

} // namespace

std::unique_ptr<View> View::open(const Options& options) {
    std::unique_ptr<View> view = openWindow(options);
    // When the renderer fails, the local view is destroyed on return and takes its window with it.
    if (!view || !view->startRenderer()) return nullptr;
    return view;
}

bool View::startVideo(const Options& options) {
    // Video that already runs is left alone, which lets openWindow() call this again after a
    // separate startVideo().
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        routeWaylandMessagesToDebugLog();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log("video failed to start: %s", SDL_GetError());
            return false;
        }
    }
#ifdef __EMSCRIPTEN__
    // The GL window below would load the GL library itself; a failure shows there.
    SDL_GL_LoadLibrary(nullptr);
#endif
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!TTF_WasInit()) TTF_Init();
    const SurfaceAttributes& s = options.surface;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, s.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, s.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, s.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, s.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, s.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, s.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, s.samples);
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return true;
}

std::unique_ptr<View> View::openWindow(const Options& options) {
    if (!startVideo(options)) return nullptr;
    int w = options.width, h = options.height;
    if (w <= 0 || h <= 0) defaultWindowSize(w, h);
    // Without a remembered placement hasPosition stays false, and the window opens centred at the
    // size chosen above.
    WindowPlacement place;
    place.width = w;
    place.height = h;
    if (options.remembersPlacement)
        place = placementOnDisplays(loadWindowPlacement(settingsStore()), displayBounds(), w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
#ifdef __EMSCRIPTEN__
    // The browser's renderer is always GL: a window made for it is not made again by it.
    flags |= SDL_WINDOW_OPENGL;
#endif
    std::unique_ptr<View> view(new View());
    view->name_ = options.title;
    view->remembers_ = options.remembersPlacement;
    const int x = place.hasPosition ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = place.hasPosition ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    view->window_ = SDL_CreateWindow(options.title.c_str(), x, y, place.width, place.height, flags);
    if (!view->window_) {
        log("window failed to open: %s", SDL_GetError());
        return nullptr;
    }
    // Gives placement() windowed bounds to return even if the window turns full screen by another
    // route than setFullscreen().
    view->windowed_ = view->placement();
    if (place.fullscreen) view->setFullscreen(true);
    return view;
}

bool View::startRenderer() {
    // No waiting for the display's refresh: the loop paces itself (headless drivers have no
    // refresh), and the two clocks together would stutter.
    SDL_Renderer* sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
#ifdef __EMSCRIPTEN__
    // Without WebGL the renderer is SDL's software one, which draws at the page's own size: in a
    // canvas of the device's pixels it would fill one corner. The window is made again at the
    // page's size, which the browser then scales.
    SDL_RendererInfo info;
    if (sdl && SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
        (SDL_GetWindowFlags(window_) & SDL_WINDOW_ALLOW_HIGHDPI)) {
        SDL_DestroyRenderer(sdl);
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_DestroyWindow(window_);
        // window_ is overwritten even when creation fails, so the destructor sees null and not the
        // window destroyed above.
        window_ = SDL_CreateWindow(name_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, SDL_WINDOW_RESIZABLE);
        if (!window_) {
            log("window failed to open: %s", SDL_GetError());
            return false;
        }
        sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    }
#endif
    // Second try without asking for render-target support, leaving the choice of renderer to SDL.
    if (!sdl) sdl = SDL_CreateRenderer(window_, -1, 0);
    if (!sdl) {
        log("renderer failed to start: %s", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdl);
    return true;
}

View::~View() {
    // The raw pointer is fetched before the wrapper goes, because it cannot be asked for
    // afterwards. The SDL renderer is destroyed after the wrapper and before the window it draws
    // to.
    SDL_Renderer* sdl = renderer_ ? renderer_->sdl() : nullptr;
    renderer_.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window_) SDL_DestroyWindow(window_);
}

DesignFit View::fit() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
    return DesignFit::forPixels(w, h);
}

Vec2 View::windowToPixel(Vec2 p) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_->sdl(), &pw, &ph);
    // A window without a size would divide by zero, so the point is returned unscaled. Otherwise a
    // 400-wide window with 800 pixels of output maps x 100 to 200.
    if (ww <= 0 || wh <= 0) return p;
    return {p.x * static_cast<float>(pw) / static_cast<float>(ww),
            p.y * static_cast<float>(ph) / static_cast<float>(wh)};
}

SDL_Surface* View::softwareSurface() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_->sdl(), &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return nullptr;
    // With a render target set, drawing goes to a texture and not to the window's surface.
    if (SDL_GetRenderTarget(renderer_->sdl())) return nullptr;
    return SDL_GetWindowSurface(window_);
}

void View::setWindowSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

bool View::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void View::setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    // Has to come before the switch: once full screen, placement() returns the stored windowed_
    // and no longer asks the window.
    if (on) windowed_ = placement();
    // The desktop's own mode: no mode switch, the design area is fitted as in a window.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log("full screen could not be switched: %s", SDL_GetError());
}

WindowPlacement View::placement() const {
    if (isFullscreen()) {
        WindowPlacement p = windowed_;
        p.fullscreen = true;
        return p;
    }
    WindowPlacement p;
    p.hasPosition = true;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    return p;
}

void View::savePlacement() const {
    if (remembers_) saveWindowPlacement(settingsStore(), placement());
}

SDL_Surface* View::readPixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels,
                             out->pitch) != 0) {
        // The caller owns the surface only on success, so a failed read frees it here.
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

} // namespace platform
