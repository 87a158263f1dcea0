/*
 * Shows the home banner once the network has it; a flag in ctx then stops later calls.
 */
#include "select/banner.h"

#include "platform/ads/ad_network.h"
#include "select/ad_units.h"

void showBannerOnceLoaded(Global& ctx) {
    if (ctx.bannerShown) return;
    platform::AdNetwork& ads = platform::adNetwork();
    if (!ads.isAvailable(kHomeBanner)) return;
    ads.show(kHomeBanner);
    ctx.bannerShown = true;
}
