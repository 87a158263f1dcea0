/*
 * Gives each engine test its own scratch folder and headless stage, and reads colours back from
 * surfaces. The resource root and search paths are shared by the whole process, so SetUp saves
 * them before pointing them at the folder, and TearDown puts them back.
 */
#include "tests/platform_engine/engine_fixture.h"

#include <SDL_image.h>
#include <cmath>
#include <unistd.h>

namespace enginetest {

void EngineTest::SetUp() {
    // The process id and test name keep test processes running side by side out of each other's
    // folders.
    root_ = std::filesystem::temp_directory_path() /
            ("quilvane-engine-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    savedRoot_ = platform::resources().root();
    savedPaths_ = platform::resources().searchPaths();
    platform::resources().setRoot(root_.string());
    platform::resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
    headless_ = std::make_unique<platform::HeadlessStage>();
    ASSERT_TRUE(headless_->ok());
}

void EngineTest::TearDown() {
    // The stage goes first, while the resource root it ran with is still set and on disk.
    headless_.reset();
    platform::resources().setRoot(savedRoot_);
    platform::resources().setSearchPaths(savedPaths_);
    std::filesystem::remove_all(root_);
}

void EngineTest::writeImage(const std::string& name, int w, int h, SDL_Color c) {
    std::filesystem::path file = root_ / name;
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
}

SDL_Color windowPixel(SDL_Surface* s, int px, int py) {
    if (!s || px < 0 || py < 0 || px >= s->w || py >= s->h) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than the width needs. The read below takes
    // four bytes, so the surface must have 32-bit pixels.
    auto* row = static_cast<Uint8*>(s->pixels) + py * s->pitch;
    Uint32 v = reinterpret_cast<Uint32*>(row)[px];
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

SDL_Color pixelAt(SDL_Surface* s, float x, float y) {
    // Design y grows upwards and surface rows grow downwards, hence the flip. Rounding down before
    // the cast turns -0.5 into -1, which counts as outside, where a bare cast would give pixel 0.
    return windowPixel(s, static_cast<int>(std::floor(x)),
                       static_cast<int>(std::floor(platform::kDesignHeight - y)));
}

} // namespace enginetest
