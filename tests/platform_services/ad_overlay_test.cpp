/*
 * Plays simulated ads over a headless stage and checks what is drawn, which touches and keys still
 * get through to the screen beneath, and which listener calls arrive. The fixture puts one
 * counting layer on the stage. A test lets stage time pass until an ad has loaded, shows it, then
 * compares counters and pixels around an input. Listener calls are kept in order, so a test can
 * compare a whole sequence.
 */
#include "platform/ads/ad_overlay.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/headless/headless_stage.h"
#include "platform/headless/tree_dump.h"
#include "platform/nodes/layer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <thread>

using platform::AdKind;
using platform::Vec2;

namespace {

// A screen that counts the touches that reach it.
class CountingLayer : public platform::Layer {
public:
    CountingLayer() {
        enableTouches();
        enableKeys();
    }
    void onTouchesBegan(const platform::Touches& t) override {
        began += static_cast<int>(t.size());
    }
    void onKeyReleased(platform::Key) override { ++keys; }
    int began = 0, keys = 0;
};

class Listener : public platform::AdListener {
public:
    std::vector<std::string> calls;
    void adViewWillPresentScreen(const std::string& n) override { note("will present " + n); }
    void adViewWillDismissScreen(const std::string& n) override { note("will dismiss " + n); }
    void adViewDidDismissScreen(const std::string& n) override { note("did dismiss " + n); }
    void reward(const std::string& n, const std::string&, double) override { note("reward " + n); }

private:
    void note(std::string s) {
        // The fixture builds the listener on the test's own thread, so this fails for a call made
        // from another one.
        EXPECT_EQ(std::this_thread::get_id(), main_);
        calls.push_back(std::move(s));
    }
    std::thread::id main_ = std::this_thread::get_id();
};

// Design points count y up from the bottom edge: kClose at y 1315 becomes row 85 from the top in
// pixel, and kOnBanner at y 60 becomes row 1340.
const Vec2 kClose{735, 1315};
const Vec2 kMiddle{400, 700};
const Vec2 kOnBanner{400, 60};

class AdOverlayTest : public ::testing::Test {
protected:
    // The listener and the ad overlay are in place before the scene runs. The one frame at the end
    // gets the scene going before a test measures anything.
    void SetUp() override {
        ASSERT_TRUE(headless.ok());
        network.setListener(&listener);
        platform::attachAdsToStage(stage(), network);
        auto scene = platform::Scene::create();
        auto layer = std::make_unique<CountingLayer>();
        // The pointer is taken before the move. The scene owns the layer from then on, so screen
        // may be used only while that scene lives.
        screen = layer.get();
        scene->addChild(std::move(layer));
        stage().runWithScene(std::move(scene));
        headless.frames(1);
    }
    platform::Stage& stage() { return headless.stage(); }
    // Caches and shows `unit` once its ad has loaded.
    void showLoaded(const std::string& unit) {
        network.cache(unit);
        // Longer than the 0.2 s the simulated network takes to load an ad.
        headless.wait(0.3);
        ASSERT_TRUE(network.isAvailable(unit));
        network.show(unit);
        headless.frames(2);
    }
    SDL_Color pixel(Vec2 p) {
        SDL_Surface* frame = stage().captureDesignFrame();
        SDL_Color c{0, 0, 0, 0};
        int x = static_cast<int>(p.x), y = static_cast<int>(1400 - p.y);
        // The pitch is in bytes and may include padding, so the row is found in bytes before it is
        // read as 32-bit pixels.
        auto* row = static_cast<Uint8*>(frame->pixels) + y * frame->pitch;
        SDL_GetRGBA(reinterpret_cast<Uint32*>(row)[x], frame->format, &c.r, &c.g, &c.b, &c.a);
        SDL_FreeSurface(frame);
        return c;
    }
    int backKeysReaching() {
        // Only the difference is returned, so presses made earlier in a test don't matter.
        int before = screen->keys;
        headless.key(platform::Key::Back);
        headless.frames(1);
        return screen->keys - before;
    }
    int touchesReaching(Vec2 p) {
        int before = screen->began;
        headless.tap(p);
        return screen->began - before;
    }

    // Members are destroyed in reverse order, so the stage goes first, while the network attached
    // to it still exists.
    platform::SimulatedAdNetwork network{{{"home", AdKind::Banner},
                                          {"gameover", AdKind::Interstitial},
                                          {"rewarded", AdKind::RewardedVideo}},
                                         {.loadSeconds = 0.2, .videoSeconds = 2}};
    Listener listener;
    platform::HeadlessStage headless;
    CountingLayer* screen = nullptr;
};

// Alpha is left out of the comparison.
bool same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

} // namespace

TEST_F(AdOverlayTest, TheBannerCoversTheBottomStripForTheRestOfTheRun) {
    const SDL_Color before = pixel(kOnBanner);
    showLoaded("home");
    const SDL_Color banner = pixel(kOnBanner);
    EXPECT_FALSE(same(banner, before));
    EXPECT_TRUE(same(pixel({400, 130}), pixel({400, 700}))) << "the strip is only at the bottom";
    EXPECT_EQ(touchesReaching(kOnBanner), 0);
    EXPECT_EQ(touchesReaching(kMiddle), 1);
    EXPECT_EQ(backKeysReaching(), 1) << "a banner leaves the keys to the screen";

    // A new screen comes and the banner stays above it.
    stage().pushScene(platform::Scene::create());
    headless.wait(1);
    EXPECT_TRUE(same(pixel(kOnBanner), banner));
}

TEST_F(AdOverlayTest, AnInterstitialTakesAllInputUntilItsCloseButton) {
    showLoaded("gameover");
    EXPECT_EQ(listener.calls, std::vector<std::string>{"will present gameover"});
    const SDL_Color covered = pixel(kMiddle);
    // The middle and a point near the bottom corner have the same colour, so the ad covers the
    // banner's strip as well.
    EXPECT_TRUE(same(covered, pixel({100, 100})));
    EXPECT_EQ(touchesReaching(kMiddle), 0);
    EXPECT_EQ(touchesReaching(kOnBanner), 0);
    EXPECT_EQ(backKeysReaching(), 0);
    EXPECT_TRUE(network.presented());

    // The tap that closes the ad must not fall through to the screen either.
    EXPECT_EQ(touchesReaching(kClose), 0);
    EXPECT_FALSE(network.presented());
    headless.frames(1);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"will present gameover", "will dismiss gameover",
                                        "did dismiss gameover"}));
    EXPECT_FALSE(same(pixel(kMiddle), covered));
    EXPECT_EQ(touchesReaching(kMiddle), 1);
    EXPECT_EQ(backKeysReaching(), 1);
}

TEST_F(AdOverlayTest, ARewardedVideoCountsDownThenRewards) {
    // The label is checked at three moments of the 2 s video: just after it starts, at about 1.2
    // s, when the remaining 0.8 s reads as 1, and at about 2.2 s, when it is over.
    showLoaded("rewarded");
    EXPECT_NE(platform::dumpStage(stage()).find("\"Reward in 2 s\""), std::string::npos)
        << platform::dumpStage(stage());
    headless.wait(1.2);
    EXPECT_NE(platform::dumpStage(stage()).find("\"Reward in 1 s\""), std::string::npos);
    headless.wait(1);
    EXPECT_NE(platform::dumpStage(stage()).find("\"Reward earned\""), std::string::npos);
    // The reward comes while the ad is still up. No dismissal is reported until the close button
    // is pressed.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"will present rewarded", "reward rewarded"}));
    // A touch that starts on the close button but ends elsewhere is no press.
    headless.down(kClose);
    headless.frames(1);
    headless.up(kMiddle);
    headless.frames(1);
    EXPECT_TRUE(network.presented());
    headless.tap(kClose);
    headless.frames(1);
    EXPECT_FALSE(network.presented());
    EXPECT_EQ(listener.calls.back(), "did dismiss rewarded");
}

TEST_F(AdOverlayTest, EnterOrSpacePressTheCloseButtonOfAFullScreenAd) {
    for (platform::Key k : {platform::Key::Enter, platform::Key::Space}) {
        // The ad is loaded anew for each key. The listener's list keeps growing over both rounds,
        // so only its last entry is checked.
        showLoaded("gameover");
        platform::KeyPress press;
        press.key = k;
        headless.stroke(press);
        headless.frames(1);
        EXPECT_FALSE(network.presented());
        EXPECT_EQ(listener.calls.back(), "did dismiss gameover");
    }
}
