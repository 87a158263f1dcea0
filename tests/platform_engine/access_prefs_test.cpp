#include "platform/access/access_prefs.h"
#include "tests/platform_engine/engine_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class AccessPrefsTest : public enginetest::EngineTest {
protected:
    void TearDown() override {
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
    const Case cases[] = {{Key::F7, &AccessPrefs::speech},
                          {Key::F8, &AccessPrefs::highContrast},
                          {Key::F9, &AccessPrefs::reducedMotion}};
    for (const Case& c : cases) {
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
        stage().keyPressed(press);
        EXPECT_FALSE(accessPrefs().*c.wish);
    }
    EXPECT_TRUE(seen.empty());
    // Setting what is already set is no change.
    const std::uint64_t before = accessPrefsRevision();
    setAccessPrefs(accessPrefs());
    EXPECT_EQ(accessPrefsRevision(), before);
}

TEST(AccessFlagsTest, CommandLineFlagsAndShortSteps) {
    AccessPrefs prefs;
    EXPECT_TRUE(readAccessFlag("--reduced-motion", prefs));
    EXPECT_TRUE(readAccessFlag("--high-contrast", prefs));
    EXPECT_TRUE(readAccessFlag("--speech", prefs));
    EXPECT_TRUE(prefs.reducedMotion && prefs.highContrast && prefs.speech);
    for (const char* other : {"--speech=1", "-speech", "speech", "", "--SPEECH"})
        EXPECT_FALSE(readAccessFlag(other, prefs)) << other;

    setAccessPrefs({});
    EXPECT_EQ(glideSeconds(0.3), 0.3);
    AccessPrefs reduced;
    reduced.reducedMotion = true;
    setAccessPrefs(reduced);
    EXPECT_EQ(glideSeconds(1.0), kShortStepSeconds);
    EXPECT_EQ(glideSeconds(0.01), 0.01);
    setAccessPrefs({});
}

} // namespace
