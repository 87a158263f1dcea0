// The application frame in a browser: the page's canvas is the window, the browser's animation
// frames are the loop, and a hidden tab is the background.
#include "platform/base/log.h"
#include "platform/scene/application.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace platform {
namespace {

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto* stage = static_cast<Stage*>(data);
    SDL_Event e{};
    if (event->hidden) {
        e.type = SDL_APP_WILLENTERBACKGROUND;
        stage->handleEvent(e);
        // Also stops the browser calling frames that would only find the loop paused.
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
        e.type = SDL_APP_DIDENTERFOREGROUND;
        stage->handleEvent(e);
        stage->invalidate();
    }
    return EM_FALSE;
}

} // namespace

int runApplication(Application& app, LaunchOptions options) {
    options.view.surface = app.surfaceAttributes();
    std::unique_ptr<View> view = View::open(options.view);
    if (!view) return 1;
    // Lives as long as the page: the browser's loop outlasts this call.
    static std::unique_ptr<Stage> stage;
    stage = std::make_unique<Stage>(std::move(view));
    Stage& s = *stage;
    s.setLifecycleHandlers([&app, &s] { app.onEnterBackground(s); },
                           [&app, &s] { app.onEnterForeground(s); });
    emscripten_set_visibilitychange_callback(&s, EM_FALSE, visibilityChanged);
    if (!app.onLaunch(s)) {
        log("launch failed");
        return 1;
    }
    s.run();
    return 0;
}

} // namespace platform
