// The window's place between runs: kept in the store under its own keys, brought back onto
// the displays there are, and carried through full screen.
#include "platform/store/settings_store.h"
#include "platform/view/view.h"
#include "tests/support/temp_store.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class WindowPlacementTest : public TempStoreTest {};

// Builds a placement that has a position. One made by default has none, and the tests use that for
// a first run.
WindowPlacement at(int x, int y, int w, int h, bool fullscreen = false) {
    WindowPlacement p;
    p.hasPosition = true;
    p.x = x, p.y = y, p.width = w, p.height = h, p.fullscreen = fullscreen;
    return p;
}

} // namespace

TEST_F(WindowPlacementTest, RoundTripThroughTheStoreUnderTheWindowsOwnKeys) {
    EXPECT_EQ(loadWindowPlacement(store()), WindowPlacement{});
    // The second placement overwrites the first in the same store. Its negative position, as on a
    // display left of the main one, and its full screen flag must both survive.
    for (const WindowPlacement& p : {at(120, 80, 600, 1050), at(-1800, -20, 500, 875, true)}) {
        saveWindowPlacement(store(), p);
        EXPECT_EQ(loadWindowPlacement(store()), p);
    }
    EXPECT_EQ(store().getInt("window.x", 0), -1800);
    EXPECT_EQ(store().getInt("window.fullscreen", 0), 1);
    // A stored half size (one of the two missing) is no size.
    store().setInt("window.height", 0);
    // Width and height count only as a pair, so clearing the height makes the stored width read as
    // 0 too.
    EXPECT_EQ(loadWindowPlacement(store()).width, 0);
}

TEST(WindowOnDisplays, AKeptPlaceOffEveryDisplayFallsBackToCentred) {
    const std::vector<ScreenRect> one{{0, 0, 1920, 1080}};
    // The second display covers x from -1280 to 0 and y from -200 to 824, so negative positions
    // can be perfectly good ones.
    const std::vector<ScreenRect> two{{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}};
    struct Case {
        const char* name;
        WindowPlacement saved;
        std::vector<ScreenRect> displays;
        bool kept;
    };
    // What matters is how much can still be reached. At x 1800, y 1000 a corner of 120 by 80 stays
    // on the display and the place is kept; at x 1900 only 20 columns stay and it is not. At y
    // -500 the lower half shows, but the title bar does not.
    const Case cases[] = {
        {"on the display", at(100, 50, 600, 1000), one, true},
        {"hanging off the bottom right", at(1800, 1000, 600, 1000), one, true},
        {"on a second display left of the first", at(-1200, -100, 600, 1000), two, true},
        {"on a display that is gone", at(-1200, -100, 600, 1000), one, false},
        {"far right of everything", at(5000, 100, 600, 1000), two, false},
        {"only a sliver at the right edge", at(1900, 100, 600, 1000), one, false},
        {"title bar above the top", at(100, -500, 600, 1000), one, false},
        {"below the bottom", at(100, 1080, 600, 1000), one, false},
        {"no displays known", at(100, 50, 600, 1000), {}, false},
    };
    for (const Case& c : cases) {
        const WindowPlacement p = placementOnDisplays(c.saved, c.displays, 400, 700);
        EXPECT_EQ(p.hasPosition, c.kept) << c.name;
        if (c.kept) {
            EXPECT_EQ(p.x, c.saved.x) << c.name;
            EXPECT_EQ(p.y, c.saved.y) << c.name;
        }
        // Losing the position does not lose the size, which holds for the kept and the refused
        // cases alike.
        EXPECT_EQ(p.width, 600) << c.name;
        EXPECT_EQ(p.height, 1000) << c.name;
    }
}

TEST(WindowOnDisplays, SizeFallsBackOrShrinksToTheLargestDisplay) {
    const std::vector<ScreenRect> small{{0, 0, 1280, 800}, {1280, 0, 1024, 768}};
    WindowPlacement none;
    WindowPlacement p = placementOnDisplays(none, small, 400, 700);
    EXPECT_FALSE(p.hasPosition);
    EXPECT_EQ(p.width, 400);
    EXPECT_EQ(p.height, 700);
    // Too tall for any display: the same shape, as tall as the tallest.
    p = placementOnDisplays(at(0, 0, 800, 1400, true), small, 400, 700);
    EXPECT_EQ(p.height, 800);
    // The height drops from 1400 to 800, the taller of the two displays, and the width follows in
    // proportion: 800 * 800 / 1400 = 457.1, cut to 457.
    EXPECT_EQ(p.width, 457);
    EXPECT_TRUE(p.fullscreen);
}

TEST(WindowOnDisplays, AKeptSizeTooSmallToUseGivesWayToTheFirstRunsSize) {
    const std::vector<ScreenRect> one{{0, 0, 1920, 1080}};
    struct Case {
        const char* name;
        int width, height;
        bool kept;
    };
    // The strip shows that the size is judged after shrinking: 20000 by 300 fitted to 1920 wide
    // would be only about 29 high.
    const Case cases[] = {
        {"a dot", 1, 1, false},
        {"too narrow", 100, 1000, false},
        {"too low", 600, 200, false},
        {"a strip that shrinks to a sliver", 20000, 300, false},
        {"the smallest usable", 160, 280, true},
        {"an ordinary size", 500, 875, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement p =
            placementOnDisplays(at(100, 50, c.width, c.height), one, 400, 700);
        // A refused size is replaced as a whole. 100 by 1000 becomes 400 by 700, not 400 by 1000.
        EXPECT_EQ(p.width, c.kept ? c.width : 400);
        EXPECT_EQ(p.height, c.kept ? c.height : 700);
    }
}

TEST_F(WindowPlacementTest, AWindowOpensAsItWasLeftAndKeepsItsWindowedPlaceThroughFullScreen) {
    // The drivers have to be chosen before the first View::open. With these two the test needs
    // neither a screen nor a graphics card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    View::Options options;
    options.hidden = true;
    options.remembersPlacement = true;
    options.width = 400;
    options.height = 700;
    {
        // First run: nothing kept, the asked size.
        auto view = View::open(options);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->placement().width, 400);
        SDL_SetWindowPosition(view->window(), 30, 40);
        view->setWindowSize(360, 630); // within the dummy display
        view->savePlacement();
    }
    EXPECT_EQ(store().getInt("window.width", 0), 360);
    {
        auto view = View::open(options);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->placement(), at(30, 40, 360, 630));
        view->setFullscreen(true);
        if (!view->isFullscreen()) GTEST_SKIP() << "this video driver has no full screen";
        // In full screen the placement still reports the windowed position and size, with only the
        // flag changed. Otherwise leaving full screen in a later run would have no window size to
        // return to.
        EXPECT_EQ(view->placement(), at(30, 40, 360, 630, true));
        view->savePlacement();
    }
    {
        auto view = View::open(options);
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->isFullscreen());
        view->setFullscreen(false);
        EXPECT_EQ(view->placement().width, 360);
    }
    // A window left as a dot opens at the first run's size.
    store().setInt("window.width", 1);
    store().setInt("window.height", 1);
    // Clears the flag saved by the full screen run, so that this window opens windowed.
    store().setInt("window.fullscreen", 0);
    auto view = View::open(options);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->placement().width, 400);
    EXPECT_EQ(view->placement().height, 700);
}
