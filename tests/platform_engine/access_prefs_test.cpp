/*
 * Checks the wishes for speech, high contrast and reduced motion: how keys and command-line flags
 * set them, and what they change in drawing and timing. The wishes are state shared by the whole
 * process, so a test that sets them must put the defaults back. A revision number counts real
 * changes, which lets a test tell a repeated setting from a new one.
 */
#include "platform/access/access_prefs.h"
#include "tests/platform_engine/engine_fixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class AccessPrefsTest : public enginetest::EngineTest {
protected:
    // The pixel of the text row at `y` farthest from the grey ground: the text's ink.
    static SDL_Color inkOf(const enginetest::Frame& f, float y) {
        // Starts at the ground's own grey, so a row without any text returns grey and fails the
        // checks for black, white or the label's colour.
        SDL_Color best{128, 128, 128, 255};
        int far = 0;
        for (float x = 250; x < 550; x += 1)
            for (float dy = -20; dy <= 20; dy += 2) {
                const SDL_Color c = f.at(x, y + dy);
                // Pixels at a letter's edge are blended with the ground, so the largest summed
                // distance over the three channels finds one of pure ink.
                const int d = std::abs(c.r - 128) + std::abs(c.g - 128) + std::abs(c.b - 128);
                if (d > far) {
                    far = d;
                    best = c;
                }
            }
        return best;
    }

    void TearDown() override {
        // Keeps a wish that this test turned on from reaching the next test in the same process.
        setAccessPrefs({});
        EngineTest::TearDown();
    }
};

TEST_F(AccessPrefsTest, FunctionKeysToggleEachWishAndReachNoScreen) {
    auto layer = std::make_unique<Layer>();
    std::vector<Key> seen;
    layer->enableKeys();
    KeyListener keys;
    keys.pressed = [&](const KeyPress& k) { seen.push_back(k.key); };
    keys.released = [&](Key k) { seen.push_back(k); };
    layer->addKeyListener(std::move(keys));
    runLayer(std::move(layer));

    struct Case {
        Key key;
        bool AccessPrefs::*wish;
    };
    // Pointers to members let one loop press a key and read the wish that belongs to it.
    const Case cases[] = {{Key::F7, &AccessPrefs::speech},
                          {Key::F8, &AccessPrefs::highContrast},
                          {Key::F9, &AccessPrefs::reducedMotion}};
    for (const Case& c : cases) {
        // Read again in each round, because every key moves the number twice, once on and once
        // off.
        const std::uint64_t before = accessPrefsRevision();
        KeyPress press;
        press.key = c.key;
        stage().keyPressed(press);
        EXPECT_TRUE(accessPrefs().*c.wish);
        EXPECT_EQ(accessPrefsRevision(), before + 1);
        // A held key's repeats change nothing.
        press.repeat = true;
        stage().keyPressed(press);
        EXPECT_TRUE(accessPrefs().*c.wish);
        stage().keyReleased(c.key);
        press.repeat = false;
        // A fresh press after the release turns the wish off again, which also leaves the other
        // keys' rounds with a clean start.
        stage().keyPressed(press);
        EXPECT_FALSE(accessPrefs().*c.wish);
    }
    EXPECT_TRUE(seen.empty());
    // Setting what is already set is no change.
    const std::uint64_t before = accessPrefsRevision();
    setAccessPrefs(accessPrefs());
    EXPECT_EQ(accessPrefsRevision(), before);
}

TEST_F(AccessPrefsTest, HighContrastShowsItsOwnNodesAndInksTextsBlackOrWhite) {
    auto layer = std::make_unique<Layer>();
    auto only = RectNode::create({0, 200, 0, 255}, 100, 100);
    only->setHighContrastOnly(true);
    layer->addChild(std::move(only))->setPosition(0, 0);
    // Two texts on grey: a dark red one goes black, a light yellow one white.
    layer->addChild(RectNode::create({128, 128, 128, 255}, 800, 200))->setPosition(0, 300);
    struct Ink {
        Color colour;
        float y;
        int shown;
    };
    // The last number is the value expected in all three channels under high contrast, 0 for black
    // and 255 for white. Both rows lie on the grey ground, which covers y from 300 to 500.
    const Ink inks[] = {{{150, 20, 20, 255}, 350, 0}, {{240, 230, 120, 255}, 450, 255}};
    for (const Ink& ink : inks) {
        auto label = Label::createWithSystemFont("HHHHHH", "Arial", 60);
        label->setColor(ink.colour);
        layer->addChild(std::move(label))->setPosition(400, ink.y);
    }
    runLayer(std::move(layer));
    {
        // The inner block frees this capture before the second one is made.
        enginetest::Frame f(stage());
        EXPECT_FALSE(enginetest::near(f.at(50, 50), 0, 200, 0)); // the look's own node: hidden
        for (const Ink& ink : inks) {
            // Without the wish, each text keeps the colour it was given.
            const SDL_Color c = inkOf(f, ink.y);
            EXPECT_TRUE(enginetest::near(c, ink.colour.r, ink.colour.g, ink.colour.b, 12)) << ink.y;
        }
    }
    AccessPrefs prefs;
    prefs.highContrast = true;
    setAccessPrefs(prefs);
    // The same scene is drawn again, so the wish alone accounts for the different pixels.
    headless().frames(1);
    enginetest::Frame f(stage());
    EXPECT_TRUE(enginetest::near(f.at(50, 50), 0, 200, 0));
    for (const Ink& ink : inks) {
        const SDL_Color c = inkOf(f, ink.y);
        EXPECT_TRUE(enginetest::near(c, ink.shown, ink.shown, ink.shown, 12)) << ink.y;
    }
}

TEST(AccessFlagsTest, CommandLineFlagsAndShortSteps) {
    AccessPrefs prefs;
    EXPECT_TRUE(readAccessFlag("--reduced-motion", prefs));
    EXPECT_TRUE(readAccessFlag("--high-contrast", prefs));
    EXPECT_TRUE(readAccessFlag("--speech", prefs));
    EXPECT_TRUE(prefs.reducedMotion && prefs.highContrast && prefs.speech);
    // A flag must match exactly, with both dashes, in lower case and without a value. All wishes
    // are already on here, so only the return value can show a refusal.
    for (const char* other : {"--speech=1", "-speech", "speech", "", "--SPEECH"})
        EXPECT_FALSE(readAccessFlag(other, prefs)) << other;

    // This test does not use the fixture, so it sets the defaults itself, here and at its end.
    setAccessPrefs({});
    EXPECT_EQ(glideSeconds(0.3), 0.3);
    AccessPrefs reduced;
    reduced.reducedMotion = true;
    setAccessPrefs(reduced);
    // Reduced motion caps a glide: 1.0 is cut to the short step, while 0.01 is already shorter and
    // is not stretched up to it.
    EXPECT_EQ(glideSeconds(1.0), kShortStepSeconds);
    EXPECT_EQ(glideSeconds(0.01), 0.01);
    setAccessPrefs({});
}

} // namespace
