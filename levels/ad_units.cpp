/*
 * Pairs each unit name with its ad kind; the same constants are used to show, cache and recognise
 * the units.
 */
#include "levels/ad_units.h"

#include "platform/ads/ad_network.h"

void configureGameAdUnits() {
    platform::configureAdUnits({{kHomeBanner, platform::AdKind::Banner},
                                {kInteAd, platform::AdKind::Interstitial},
                                {kRewardedAd, platform::AdKind::RewardedVideo}});
}
