#include "platform/mirror/screen_mirror.h"
#include "platform/scene/stage.h"

#include <emscripten.h>
#include <string>

namespace platform {

namespace {

struct PageMirror {
    MirrorKeeper keeper;
    Stage* stage = nullptr;
    // The time the mirror took, for the page's frame measure.
    double milliseconds = 0;
    double frames = 0;
};

PageMirror& pageMirror() {
    static PageMirror mirror;
    return mirror;
}

// mirror.js builds the document from the description; without it (an old page) nothing.
// clang-format off
EM_JS(void, showMirror, (const char* description), {
    if (Module.showScreenMirror) Module.showScreenMirror(JSON.parse(UTF8ToString(description)));
});
// clang-format on

} // namespace

void attachPageMirror(Stage& stage, std::function<std::string()> language) {
    PageMirror& page = pageMirror();
    page.stage = &stage;
    page.keeper.setLanguageSource(std::move(language));
    stage.addFrameCallback([&stage](float) {
        PageMirror& m = pageMirror();
        const double start = emscripten_get_now();
        if (m.keeper.refresh(stage))
            showMirror(describeMirror(m.keeper.mirror(), m.keeper.revision()).c_str());
        m.milliseconds += emscripten_get_now() - start;
        m.frames += 1;
    });
}

} // namespace platform

namespace {

// The revision comes from JavaScript as a double: whole numbers that size are exact.
std::uint64_t revisionFrom(double revision) {
    return revision < 0 ? 0 : static_cast<std::uint64_t>(revision);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int quilvane_mirror_press(double revision, int index) {
    platform::PageMirror& m = platform::pageMirror();
    return m.stage && m.keeper.press(*m.stage, revisionFrom(revision), index);
}

extern "C" EMSCRIPTEN_KEEPALIVE int quilvane_mirror_press_cell(double revision, int grid, int row,
                                                               int column) {
    platform::PageMirror& m = platform::pageMirror();
    return m.stage && m.keeper.pressCell(*m.stage, revisionFrom(revision), grid, row, column);
}

extern "C" EMSCRIPTEN_KEEPALIVE int quilvane_mirror_focus_cell(double revision, int grid, int row,
                                                               int column) {
    platform::PageMirror& m = platform::pageMirror();
    return m.stage && m.keeper.focusCell(*m.stage, revisionFrom(revision), grid, row, column);
}

// The mirror's time so far, in milliseconds, and the frames it was asked on.
extern "C" EMSCRIPTEN_KEEPALIVE double quilvane_mirror_milliseconds() {
    return platform::pageMirror().milliseconds;
}

extern "C" EMSCRIPTEN_KEEPALIVE double quilvane_mirror_frames() {
    return platform::pageMirror().frames;
}
