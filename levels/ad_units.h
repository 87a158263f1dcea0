#pragma once

// The game's three ad units, by the names the ad network is configured with.
inline constexpr const char* kHomeBanner = "home";
inline constexpr const char* kInteAd = "gameover";
inline constexpr const char* kRewardedAd = "rewarded";

// Tells the built-in ad network which kind each unit is; start-up calls it once, before the
// title screen caches the units.
void configureGameAdUnits();
