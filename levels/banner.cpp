#include "levels/banner.h"

#include "levels/ad_units.h"
#include "platform/ads/ad_network.h"

void showBannerOnceLoaded(Global& ctx) {
    if (ctx.bannerShown) return;
    platform::AdNetwork& ads = platform::adNetwork();
    // Returning with the flag still clear makes the next frame try again until the banner has
    // loaded.
    if (!ads.isAvailable(kHomeBanner)) return;
    ads.show(kHomeBanner);
    ctx.bannerShown = true;
}
