/*
 * Shows the ad and requests its successor in one call; when none is available it returns without
 * requesting one.
 */
#include "levels/interstitial.h"

#include "levels/ad_units.h"
#include "platform/ads/ad_network.h"

void showInterstitialIfLoaded() {
    platform::AdNetwork& ads = platform::adNetwork();
    if (!ads.isAvailable(kInteAd)) return;
    ads.show(kInteAd);
    ads.cache(kInteAd);
}
