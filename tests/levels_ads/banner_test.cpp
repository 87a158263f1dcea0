// The per-frame banner check: shown by the first check that finds it loaded, then never again.
#include "levels/banner.h"
#include "tests/levels_ads/ads_fixture.h"

using namespace platform;

namespace {

// Counts the shows of each unit on top of the simulated network.
struct CountingNetwork final : AdNetwork {
    explicit CountingNetwork(AdNetwork& wrapped) : inner(wrapped) {}
    void init() override { inner.init(); }
    void setListener(AdListener* l) override { inner.setListener(l); }
    void cache(const std::string& unit) override { inner.cache(unit); }
    bool isAvailable(const std::string& unit) override { return inner.isAvailable(unit); }
    void show(const std::string& unit) override {
        ++shows;
        inner.show(unit);
    }
    void update(double s) override { inner.update(s); }
    AdNetwork& inner;
    int shows = 0;
};

} // namespace

TEST_F(AdsTest, BannerIsShownByTheFirstCheckThatFindsItLoadedAndOnlyThen) {
    CountingNetwork counting(*network_);
    setAdNetwork(&counting);
    showBannerOnceLoaded(ctx);
    EXPECT_FALSE(ctx.bannerShown);
    EXPECT_EQ(counting.shows, 0);

    load(kHomeBanner);
    showBannerOnceLoaded(ctx);
    EXPECT_TRUE(ctx.bannerShown);
    EXPECT_EQ(network_->banner(), std::optional<std::string>(kHomeBanner));

    // Loaded again later: the checks of this run leave it alone.
    load(kHomeBanner);
    for (int frame = 0; frame < 5; ++frame) showBannerOnceLoaded(ctx);
    EXPECT_EQ(counting.shows, 1);
}
