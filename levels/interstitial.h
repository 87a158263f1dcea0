#pragma once

// The interstitial after a solve: shown only when one is loaded, and the next asked for.
void showInterstitialIfLoaded();
