/*
 * Checks that a stage's frames drive HTTP delivery and the ad network, without a scene having to
 * do it. The client and the network are installed process-wide by pointer, so tests that install a
 * local object set the pointer back to null before that object is destroyed. Where the object is
 * declared outside the stage's scope, the stage goes first.
 */
#include "platform/ads/ad_overlay.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/headless/headless_stage.h"
#include "platform/http/http_on_stage.h"
#include "platform/http/recording_http_client.h"

#include <gtest/gtest.h>

namespace {

// A network that only counts the frames that drive it.
class CountingNetwork : public platform::AdNetwork {
public:
    void init() override {}
    void setListener(platform::AdListener*) override {}
    void cache(const std::string&) override {}
    bool isAvailable(const std::string&) override { return false; }
    void show(const std::string&) override {}
    // Sums the frame times as well as counting calls, so a test can check the step passed to each
    // update.
    void update(double seconds) override {
        ++updates;
        total += seconds;
    }
    int updates = 0;
    double total = 0;
};

} // namespace

TEST(ServicesOnStage, TheFrameDeliversHttpResponsesWhateverSceneIsShown) {
    platform::RecordingHttpClient client;
    platform::setHttpClient(&client);
    {
        platform::HeadlessStage headless;
        ASSERT_TRUE(headless.ok());
        platform::deliverHttpResponsesEachFrame(headless.stage());
        int delivered = 0;
        client.get("http://127.0.0.1/info.txt", "GET info.txt",
                   [&](const platform::HttpResponse&) { ++delivered; });
        // Answering only readies the response; the callback waits for the next frame, hence 0
        // before frames(1) and 1 after.
        client.answer(0, {});
        EXPECT_EQ(delivered, 0);
        headless.frames(1);
        EXPECT_EQ(delivered, 1);
    }
    platform::setHttpClient(nullptr);
}

TEST(ServicesOnStage, FramesOfARunThatSendsNoRequestNeverStartTheSystemsClient) {
    // Clears any client left by an earlier test in the same process, so the null checks below
    // speak for this run alone.
    platform::shutDownHttpClient();
    {
        platform::HeadlessStage headless;
        ASSERT_TRUE(headless.ok());
        platform::deliverHttpResponsesEachFrame(headless.stage());
        headless.frames(3);
        // The per-frame delivery has to look for a client without creating one, even after several
        // frames.
        EXPECT_EQ(platform::httpClientIfMade(), nullptr);
        platform::RecordingHttpClient client;
        platform::setHttpClient(&client);
        EXPECT_EQ(platform::httpClientIfMade(), &client);
        platform::setHttpClient(nullptr);
    }
    EXPECT_EQ(platform::httpClientIfMade(), nullptr);
}

TEST(ServicesOnStage, AnInstalledNetworkIsDrivenByTheFrameAndDrawsNothing) {
    CountingNetwork network;
    platform::setAdNetwork(&network);
    {
        platform::HeadlessStage headless;
        ASSERT_TRUE(headless.ok());
        platform::attachAdsToStage(headless.stage());
        headless.frames(30);
        EXPECT_EQ(network.updates, 30);
        // Thirty frames adding up to 0.5 s means a step of 1/60 s each; the tolerance absorbs
        // rounding.
        EXPECT_NEAR(network.total, 0.5, 1e-3);
        EXPECT_TRUE(headless.stage().overlay().children().empty());
    }
    platform::setAdNetwork(nullptr);
}

TEST(ServicesOnStage, TheBuiltInNetworkServesTheConfiguredUnitsWithItsView) {
    platform::configureAdUnits({{"home", platform::AdKind::Banner}});
    // A load time of 0.1 s is covered by the 0.2 s wait below, so the unit is ready when
    // isAvailable is asked.
    platform::builtInAdNetwork().setSettings({.loadSeconds = 0.1});
    platform::HeadlessStage headless;
    ASSERT_TRUE(headless.ok());
    platform::attachAdsToStage(headless.stage());
    // The built-in network brings one overlay child of its own, where the installed network above
    // leaves the overlay empty.
    EXPECT_EQ(headless.stage().overlay().children().size(), 1u);
    platform::adNetwork().cache("home");
    headless.wait(0.2);
    EXPECT_TRUE(platform::adNetwork().isAvailable("home"));
    platform::adNetwork().show("home");
    EXPECT_EQ(platform::builtInAdNetwork().banner(), "home");
}
