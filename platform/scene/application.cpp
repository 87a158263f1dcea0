/*
 * Outside a browser, carries the program from opening the window to its exit code in one blocking
 * call, and answers both page functions with empty strings.
 */
#include "platform/scene/application.h"

#include "platform/base/log.h"
#include "platform/scene/page_address.h"
#include "platform/view/display_check.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace platform {

int runApplication(Application& app, LaunchOptions options) {
    options.view.surface = app.surfaceAttributes();
    if (options.view.title.empty()) options.view.title = app.windowTitle();
    options.view.remembersPlacement = options.remembersWindow;
    std::unique_ptr<View> view = View::open(options.view);
    if (!view) return 1;
    int code = 0;
    {
        // The stage takes over the view, so this scope closes window, renderer and fonts before
        // the libraries below shut down. The placement is saved inside it, while the view still
        // exists.
        Stage stage(std::move(view));
        stage.setLifecycleHandlers([&] { app.onEnterBackground(stage); },
                                   [&] { app.onEnterForeground(stage); });
        if (app.onLaunch(stage)) {
            stage.run();
            if (videoDriverShowsWindows()) stage.view().savePlacement();
        } else {
            code = 1;
        }
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return code;
}

std::string pageFragment() {
    return {};
}

std::string pageAddress() {
    return {};
}

} // namespace platform
