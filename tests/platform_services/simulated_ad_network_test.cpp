/*
 * Drives a simulated ad network through cache, show and close, and checks which callbacks come out
 * and in what order. Apart from the settings test, each test builds a Network, which joins the ad
 * object to a RecordingListener. Requests go in through ads, run() passes time frame by frame, and
 * take() hands back the lines noted since the last check. The usual order is cache, run past the
 * load time, show, then run again, because callbacks are delivered by update.
 */
#include "platform/ads/simulated_ad_network.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

using platform::AdKind;
using platform::SimulatedAdNetwork;
using platform::SimulatedAdSettings;
using Fill = SimulatedAdSettings::Fill;
using Strings = std::vector<std::string>;

namespace {

// One unit of each kind, so a loop over this list covers all three; a name outside it, such as
// "nosuchunit", is answered with an error.
const std::vector<platform::AdUnit> kUnits = {{"home", AdKind::Banner},
                                              {"gameover", AdKind::Interstitial},
                                              {"rewarded", AdKind::RewardedVideo}};

// Writes every callback down as one line, and checks it arrives on the thread running update.
class RecordingListener : public platform::AdListener {
public:
    Strings calls;
    // Optional hook that lets a test call back into the network from inside a callback.
    std::function<void(const std::string&)> onWillDismiss;

    void adViewDidReceiveAd(const std::string& n) override { note("received " + n); }
    void adViewDidFailToReceiveAdWithError(const std::string& n, const std::string& m) override {
        note("failed " + n + ": " + m);
    }
    void adViewWillPresentScreen(const std::string& n) override { note("will present " + n); }
    void adViewDidDismissScreen(const std::string& n) override { note("did dismiss " + n); }
    void adViewWillDismissScreen(const std::string& n) override {
        note("will dismiss " + n);
        // The line is noted first, so whatever the hook causes is recorded after it. Calling an
        // empty std::function would throw, hence the test.
        if (onWillDismiss) onWillDismiss(n);
    }
    void reward(const std::string& n, const std::string& currency, double amount) override {
        // The cast gives "10"; std::to_string on the double would give "10.000000".
        note("reward " + n + " " + currency + " " + std::to_string(static_cast<int>(amount)));
    }
    void adViewDidFailToPresentWithError(const std::string& n, const std::string& m) override {
        note("cannot present " + n + ": " + m);
    }

    // Empties the record as it returns it, so the next check sees new calls only.
    Strings take() { return std::exchange(calls, {}); }

private:
    void note(std::string line) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread_) << line;
        calls.push_back(std::move(line));
    }
    // Taken when the listener is built, which must therefore happen on the thread that calls
    // update.
    std::thread::id mainThread_ = std::this_thread::get_id();
};

struct Network {
    // The network is handed the address of a member, so a copied Network would still report to the
    // original's listener.
    explicit Network(SimulatedAdSettings s = {}) : ads(kUnits, s) { ads.setListener(&listener); }
    // Steps a run of frames of 1/60 s.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.6 s gives 36 frames even if the product falls
        // just short of 36.
        for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames)
            ads.update(1.0 / 60);
    }
    SimulatedAdNetwork ads;
    RecordingListener listener;
};

// The waits in the tests are measured against these times: run(0.4) ends before the load does,
// run(1) is past it, and run(1.5) is still inside the video.
SimulatedAdSettings quick(Fill fill = Fill::Always) {
    SimulatedAdSettings s;
    s.loadSeconds = 0.5;
    s.videoSeconds = 2;
    s.fill = fill;
    s.failMessage = "no fill today";
    return s;
}

} // namespace

TEST(SimulatedAds, EveryKindLoadsAfterTheLoadTimeAndIsUsedUpByShowing) {
    for (const auto& unit : kUnits) {
        SCOPED_TRACE(unit.name);
        Network n(quick());
        n.ads.cache(unit.name);
        n.run(0.4);
        EXPECT_FALSE(n.ads.isAvailable(unit.name));
        EXPECT_TRUE(n.listener.take().empty());
        // 24 + 12 frames make 0.6 s, past the 0.5 s load.
        n.run(0.2);
        EXPECT_TRUE(n.ads.isAvailable(unit.name));
        EXPECT_EQ(n.listener.take(), Strings{"received " + unit.name});

        n.ads.show(unit.name);
        EXPECT_FALSE(n.ads.isAvailable(unit.name));
        n.run(0.1);
        n.ads.show(unit.name);
        n.run(0.1);
        Strings calls = n.listener.take();
        ASSERT_FALSE(calls.empty());
        // Only the last line is compared, since the full-screen kinds note "will present" before
        // it and the banner does not. The missing ad is reported even while the first one is still
        // on screen.
        EXPECT_EQ(calls.back(), "cannot present " + unit.name + ": No ad is loaded.");
        n.ads.cache(unit.name);
        n.run(0.6);
        EXPECT_TRUE(n.ads.isAvailable(unit.name));
    }
}

TEST(SimulatedAds, TheBannerStaysOnScreenAndTakesNoFullScreen) {
    Network n(quick());
    n.ads.cache("home");
    n.run(1);
    EXPECT_FALSE(n.ads.banner());
    n.ads.show("home");
    n.run(10);
    EXPECT_EQ(n.ads.banner(), "home");
    EXPECT_FALSE(n.ads.presented());
    // Showing a banner adds no callback; the one line comes from loading.
    EXPECT_EQ(n.listener.take(), Strings{"received home"});
}

TEST(SimulatedAds, AnInterstitialStaysUntilClosedThenDismissesInOrder) {
    Network n(quick());
    n.ads.cache("gameover");
    n.run(1);
    n.listener.take();
    n.ads.show("gameover");
    EXPECT_TRUE(n.listener.calls.empty()) << "callbacks come from the frame, not from show";
    // Far longer than any time in the settings, to show that an interstitial does not close by
    // itself.
    n.run(30);
    ASSERT_TRUE(n.ads.presented());
    EXPECT_EQ(n.ads.presented()->kind, AdKind::Interstitial);
    EXPECT_EQ(n.listener.take(), Strings{"will present gameover"});

    // The game asks for the next one while this one closes.
    n.listener.onWillDismiss = [&](const std::string& unit) { n.ads.cache(unit); };
    n.ads.closePresented();
    EXPECT_FALSE(n.ads.presented());
    // Six frames deliver both dismiss calls but are too short for the new 0.5 s load, so no
    // "received" line is mixed in.
    n.run(0.1);
    EXPECT_EQ(n.listener.take(), (Strings{"will dismiss gameover", "did dismiss gameover"}));
    n.run(1);
    EXPECT_TRUE(n.ads.isAvailable("gameover"));
}

TEST(SimulatedAds, ARewardedVideoRewardsAfterItsCountdownAndOnlyThen) {
    Network n(quick());
    n.ads.cache("rewarded");
    n.run(1);
    n.listener.take();
    n.ads.show("rewarded");
    n.run(1.5);
    ASSERT_TRUE(n.ads.presented());
    // 2 - 1.5 leaves 0.5 s; the tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(n.ads.presented()->secondsLeft, 0.5, 0.02);
    EXPECT_EQ(n.listener.take(), Strings{"will present rewarded"});
    // Brings the total to 2.1 s, just past the end of the video.
    n.run(0.6);
    EXPECT_EQ(n.listener.take(), Strings{"reward rewarded coins 10"});
    n.run(5);
    EXPECT_TRUE(n.listener.take().empty()) << "one reward per video";
    n.ads.closePresented();
    n.run(0.1);
    EXPECT_EQ(n.listener.take(), (Strings{"will dismiss rewarded", "did dismiss rewarded"}));

    // Closed before the end: no reward.
    n.ads.cache("rewarded");
    n.run(1);
    n.ads.show("rewarded");
    n.run(1);
    n.ads.closePresented();
    // Long enough for the rest of the countdown to run out, so a late reward would show up here.
    n.run(5);
    EXPECT_EQ(n.listener.take(), (Strings{"received rewarded", "will present rewarded",
                                          "will dismiss rewarded", "did dismiss rewarded"}));
}

TEST(SimulatedAds, FillDecidesWhetherAndHowARequestIsAnswered) {
    {
        Network n(quick(Fill::Never));
        for (const auto& unit : kUnits) n.ads.cache(unit.name);
        n.run(60);
        for (const auto& unit : kUnits) EXPECT_FALSE(n.ads.isAvailable(unit.name));
        // An unfilled request gets no answer at all, neither "received" nor "failed".
        EXPECT_TRUE(n.listener.take().empty());
        n.ads.show("gameover");
        n.run(0.1);
        EXPECT_FALSE(n.ads.presented());
    }
    {
        Network n(quick(Fill::Fail));
        n.ads.cache("rewarded");
        n.run(1);
        EXPECT_FALSE(n.ads.isAvailable("rewarded"));
        EXPECT_EQ(n.listener.take(), Strings{"failed rewarded: no fill today"});
        // A failed request can be made again, and succeeds once the network fills.
        n.ads.setSettings(quick(Fill::Always));
        n.ads.cache("rewarded");
        n.run(1);
        EXPECT_TRUE(n.ads.isAvailable("rewarded"));
    }
}

TEST(SimulatedAds, OnlyOneFullScreenAdAtATimeAndUnknownUnitsAreReported) {
    Network n(quick());
    n.ads.cache("gameover");
    n.ads.cache("rewarded");
    n.ads.cache("nosuchunit");
    n.run(1);
    n.ads.show("gameover");
    n.ads.show("rewarded");
    n.run(0.1);
    EXPECT_EQ(n.ads.presented()->unit, "gameover");
    EXPECT_TRUE(n.ads.isAvailable("rewarded")) << "a refused show keeps the ad";
    // The unknown unit was asked for last but fails first, ahead of the loads. The other lines
    // keep the order of the requests.
    EXPECT_EQ(
        n.listener.take(),
        (Strings{"failed nosuchunit: Unknown ad unit.", "received gameover", "received rewarded",
                 "will present gameover", "cannot present rewarded: Another ad is on screen."}));
}

// Each variable is judged alone: in the last case "nan" and "1e9" fall back to the defaults while
// "always" is still taken. Zero is accepted, negative numbers are not, and text after "fail:"
// replaces the default message.
TEST(SimulatedAds, SettingsComeFromTheEnvironmentWhenValid) {
    struct Case {
        const char* load;
        const char* fill;
        const char* video;
        double wantLoad;
        Fill wantFill;
        std::string wantMessage;
        double wantVideo;
    };
    // Expected fallbacks are read from a default object, so changing a default needs no change
    // here.
    const SimulatedAdSettings d;
    const Case cases[] = {
        {"", "", "", d.loadSeconds, d.fill, d.failMessage, d.videoSeconds},
        {"0", "never", "1.5", 0, Fill::Never, d.failMessage, 1.5},
        {"2", "fail:Network down", "0", 2, Fill::Fail, "Network down", 0},
        {"2", "fail", "", 2, Fill::Fail, d.failMessage, d.videoSeconds},
        {"-1", "sometimes", "abc", d.loadSeconds, d.fill, d.failMessage, d.videoSeconds},
        {"nan", "always", "1e9", d.loadSeconds, Fill::Always, d.failMessage, d.videoSeconds},
    };
    // All three variables are overwritten in every round, so nothing carries over from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.load) + " " + c.fill + " " + c.video);
        ::setenv("QUILVANE_AD_LOAD_SECONDS", c.load, 1);
        ::setenv("QUILVANE_AD_FILL", c.fill, 1);
        ::setenv("QUILVANE_AD_VIDEO_SECONDS", c.video, 1);
        SimulatedAdSettings s = platform::simulatedAdSettingsFromEnvironment();
        EXPECT_EQ(s.loadSeconds, c.wantLoad);
        EXPECT_EQ(s.fill, c.wantFill);
        EXPECT_EQ(s.failMessage, c.wantMessage);
        EXPECT_EQ(s.videoSeconds, c.wantVideo);
    }
}
