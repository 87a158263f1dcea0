// The application frame in a browser: the page's canvas is the window, the browser's animation
// frames are the loop, and a hidden tab is the background.
#include "platform/audio/audio_engine.h"
#include "platform/base/log.h"
#include "platform/menu/caption.h"
#include "platform/menu/image_button.h"
#include "platform/menu/menu.h"
#include "platform/nodes/label.h"
#include "platform/nodes/layer.h"
#include "platform/nodes/rect_node.h"
#include "platform/nodes/sprite.h"
#include "platform/render/font_file.h"
#include "platform/render/fonts.h"
#include "platform/render/image.h"
#include "platform/render/picture_file.h"
#include "platform/render/text_layout.h"
#include "platform/resources/resource_paths.h"
#include "platform/scene/application.h"
#include "platform/scene/page_address.h"
#include "platform/store/settings_folder_claim.h"
#include "platform/store/settings_store.h"

#include <SDL_ttf.h>
#include <ctime>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <vector>

// Called by the page's scripts.
extern "C" {

// The phone's back gesture or button, which the page gets as a step back in its history.
EMSCRIPTEN_KEEPALIVE void quilvane_back_key() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&e);
    }
}

// The player's first gesture allows sound: the audio engine tries again what it could not do
// before.
EMSCRIPTEN_KEEPALIVE void quilvane_retry_audio() {
    platform::retryAudio();
}

// The files of later screens are in the file system now: the fonts in their full cut instead of
// the title's (faces open on those are closed; text opens the new files from here on), and the
// music the audio engine may have waited for.
EMSCRIPTEN_KEEPALIVE void quilvane_later_files_in() {
    platform::closeAllFonts();
    platform::retryAudio();
}

// The start-up's next step (queued by queueNextStep below).
EMSCRIPTEN_KEEPALIVE void quilvane_next_step();
}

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

// The start-up in steps, each a browser task of its own: a phone's browser answers between
// them, where one long task would hold it for the whole start. SDL's video, the window and its
// renderer are made in steps of their own. The steps before the launch only fill the caches the
// first screen then finds full, and run once the code it will run (the browser compiles each
// function of the program on its first call): the pictures, textures and fonts of the files
// already in the file system (those the page loaded for the first screen; the others come
// later), the kit's nodes, the clock, the store's engine and the open store. After the launch,
// the first frame is laid out a few texts at a time and rehearsed before the frame loop draws
// it. The audio device opens at the player's first gesture (page_start.js).
struct Launch {
    // A step that answers false is not ready yet, or has more to do: it is asked again a moment
    // later.
    std::vector<std::function<bool()>> steps;
    std::size_t next = 0;
    // Lives as long as the page: the browser's loop outlasts the start-up.
    std::unique_ptr<View> view;
    std::unique_ptr<Stage> stage;
    // Held until the first screen holds them itself: the image cache keeps pictures only
    // while someone uses them.
    std::vector<std::shared_ptr<Image>> pictures;
    // When the rehearsal of the first frame was sent to the graphics driver.
    double rehearsedAt = 0;
};

Launch& launch() {
    static Launch l;
    return l;
}

void runNextStep(void*);

// The next step as the browser's next task. A timer would do, but the browser holds back timers
// set from timers by 4 ms each after the first few, which over the start-up's steps adds up to
// a tenth of a second of nothing; a message to the page is not held back.
void queueNextStep() {
    EM_ASM({
        if (!Module.nextStep) {
            var channel = new MessageChannel();
            // As the runtime's own callbacks are: a step may end by unwinding (the frame loop's
            // start does).
            channel.port1.onmessage = function() {
                callUserCallback(Module._quilvane_next_step);
            };
            Module.nextStep = function() {
                channel.port2.postMessage(0);
            };
        }
        Module.nextStep();
    });
}

void runNextStep(void*) {
    Launch& l = launch();
    if (!l.steps[l.next]()) {
        emscripten_async_call(runNextStep, nullptr, 2);
        return;
    }
    if (++l.next < l.steps.size()) queueNextStep();
}

void warmFirstScreen(Launch& l) {
    std::vector<std::string> pictures, fonts;
    std::error_code ec;
    const std::filesystem::path root(resources().root());
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string kind = it->path().extension().string();
        if (kind == ".png")
            pictures.push_back(it->path().string());
        else if (kind == ".ttf" || kind == ".otf")
            fonts.push_back(it->path().string());
    }
    // The browser decodes its pictures beside the steps that open the fonts.
    l.steps.emplace_back([pictures] {
        decodePicturesAhead(pictures);
        return true;
    });
    // Each face opened once and closed, and then checked (a few of its glyphs loaded) and found
    // by name: two steps, where the first font's would be one long one.
    for (const std::string& file : fonts)
        l.steps.emplace_back([file] {
            if (TTF_Font* face = openFontFile(file, 24)) TTF_CloseFont(face);
            return true;
        });
    for (const std::string& file : fonts)
        l.steps.emplace_back([file] {
            fontFileFor(file);
            return true;
        });
    // And a text laid out and drawn in each, in a step of its own: the first screen's labels
    // then find the text code compiled.
    for (const std::string& file : fonts)
        l.steps.emplace_back([file] {
            TextStyle style;
            style.font = file;
            SDL_FreeSurface(renderText(layoutText("Ag", style), style, 1));
            return true;
        });
    l.steps.emplace_back([] { return !picturesBeingDecoded(); });
    // Their textures too, each in a step after its picture's: the first frame would otherwise
    // make them all.
    for (const std::string& file : pictures) {
        l.steps.emplace_back([&l, file] {
            l.pictures.push_back(loadImage(file));
            return true;
        });
        l.steps.emplace_back([&l] {
            if (l.pictures.back()) l.stage->view().renderer().prepareTexture(*l.pictures.back());
            return true;
        });
    }
    // And each drawn once, a picture a step, after a solid fill.
    l.steps.emplace_back([&l] {
        l.stage->view().renderer().rehearseFill();
        return true;
    });
    for (std::size_t i = 0; i < pictures.size(); ++i)
        l.steps.emplace_back([&l, i] {
            if (i < l.pictures.size()) l.stage->view().renderer().rehearseImages({l.pictures[i]});
            return true;
        });
    // The clock's time zone, which the C library asks the browser for once.
    l.steps.emplace_back([] {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return true;
    });
    // The kit's nodes, made, laid out and dropped once: the first screen's are then not the
    // first calls of their code.
    if (pictures.empty() || fonts.empty()) return;
    l.steps.emplace_back([picture = pictures.front(), font = fonts.front()] {
        auto layer = std::make_unique<Layer>();
        layer->addChild(Sprite::create(picture))->setPosition(10, 10);
        layer->addChild(RectNode::create(Color{}, 10, 10));
        auto menu = Menu::create();
        for (int i = 0; i < 2; ++i) {
            auto button = ImageButton::create(picture, picture);
            addCaption(*button, "Ag", font, 20);
            menu->addButton(std::move(button));
        }
        menu->alignVertically();
        layer->addChild(std::move(menu))->setPosition(20, 20);
        layer->addChild(Label::createWithFont("Ag", font, 30))->setScale(0.5f);
        return true;
    });
}

// The first frame is rehearsed where nothing shows it, and what the graphics driver was given
// for it has this long to be done before the rehearsal ends (a read back, which waits for it).
// Where the driver is a software one, that is several frames' work, which the first frame would
// otherwise wait for in one piece: here the read back then finds it done (2 ms, where after 30
// ms it waited 30-40). Elsewhere the first frame comes this much later.
constexpr double kRehearsalMs = 100;

} // namespace

int runApplication(Application& app, LaunchOptions options) {
    options.view.surface = app.surfaceAttributes();
    // The renderer draws without depth or stencil, which in a browser would be buffers of their
    // own to clear every frame. The page makes the context with the same attributes ahead of the
    // program (page_start.js).
    options.view.surface.depthBits = 0;
    options.view.surface.stencilBits = 0;
    // The browser shows the window's title as the page's: the page names the game.
    if (options.view.title.empty())
        options.view.title = emscripten_run_script_string("document.title");
    Launch& l = launch();
    // A step that fails ends the steps there, with a log line of its own: no frame loop.
    auto stop = [&l] { l.steps.resize(l.next + 1); };
    l.steps.emplace_back([stop, view = options.view] {
        if (!View::startVideo(view)) stop();
        return true;
    });
    l.steps.emplace_back([&l, stop, view = options.view] {
        l.view = View::openWindow(view);
        if (!l.view) stop();
        return true;
    });
    l.steps.emplace_back([&l, &app, stop] {
        if (!l.view->startRenderer()) {
            stop();
            return true;
        }
        l.stage = std::make_unique<Stage>(std::move(l.view));
        Stage& s = *l.stage;
        s.setLifecycleHandlers([&app, &s] { app.onEnterBackground(s); },
                               [&app, &s] { app.onEnterForeground(s); });
        emscripten_set_visibilitychange_callback(&s, EM_FALSE, visibilityChanged);
        return true;
    });
    warmFirstScreen(l);
    // The store's database engine run once as the store uses it, a part a step, on a scratch
    // file in the temporary folder (which the page keeps in memory only), and then opening the
    // store (reading and checking its file) a task of its own, unless another tab holds it: then
    // the first screen opens it once this tab has it.
    std::error_code ec;
    for (std::function<void()>& part :
         storeEngineExercise(std::filesystem::temp_directory_path(ec).string()))
        l.steps.emplace_back([part = std::move(part)] {
            part();
            return true;
        });
    l.steps.emplace_back([] {
        if (claimSettingsFolder() != FolderClaim::HeldElsewhere) settingsStore();
        return true;
    });
    l.steps.emplace_back([&app, &l] {
        app.prepareLaunch(*l.stage);
        return true;
    });
    l.steps.emplace_back([&app, &l, stop] {
        if (!app.onLaunch(*l.stage)) {
            log("launch failed");
            stop();
        }
        return true;
    });
    // A few texts a step: each is a rasterisation of its own.
    l.steps.emplace_back([&l] {
        if (!l.stage->prepareFirstFrame(3)) return false;
        l.pictures.clear();
        return true;
    });
    // Its textures a few a step, as the texts above, then the frame, and a step later its
    // hand-over to the driver.
    l.steps.emplace_back([&l] {
        if (!l.stage->rehearseFirstFrame(4)) return false;
        l.rehearsedAt = emscripten_get_now();
        return true;
    });
    l.steps.emplace_back([&l] { return emscripten_get_now() - l.rehearsedAt >= kRehearsalMs; });
    l.steps.emplace_back([&l] {
        l.stage->view().renderer().endRehearsal();
        return true;
    });
    l.steps.emplace_back([&l] {
        l.stage->run();
        return true;
    });
    queueNextStep();
    // Keeps main()'s frame, and what its callers hold there, alive while the browser runs the
    // steps and then the frame loop.
    emscripten_exit_with_live_runtime();
    return 0;
}

std::string pageFragment() {
    // Cut in the page: an address may be as long as the browser allows.
    const char* hash =
        emscripten_run_script_string("(window.location.hash || '').substring(1, 1 + 256)");
    return hash ? hash : "";
}

std::string pageAddress() {
    const char* address = emscripten_run_script_string(
        "(window.location.href || '').split('#')[0].substring(0, 2048)");
    return address ? address : "";
}

} // namespace platform

extern "C" void quilvane_next_step() {
    platform::runNextStep(nullptr);
}
