#pragma once

#include "levels/text.h"
#include "ui/ui_kit.h"

// Every text the level selection screen builds itself, both languages side by side.
inline constexpr Text kUnlockQuestion{"1コインを消費して、ロックを解除しますか？",
                                      "Do you use 1 coin to release the lock ?"};
// Put before the video offer when a locked level is tapped with no coin to spend.
inline constexpr Text kNoCoinsToUnlock{"コイン数が０なので、アンロックできません。\n",
                                       "cann't be unlocked because of No Coins.\n"};
inline constexpr Text kCoinsCaption = sameInBoth("#coins");
inline constexpr Text kClearedSuffix = sameInBoth(" cleared");

// The way to a cleared level's best solution: the button, and what it says once pressed.
inline constexpr Text kWatchBest{"お手本を見る", "Watch the best"};
inline constexpr Text kWatchWhich{"クリアした面をタップ", "Tap a cleared level"};

// What a screen reader calls the buttons without a caption, in the player's language.
inline constexpr Text kSettingsName{"設定", "settings"};
inline constexpr Text kCoinsName{"コイン", "coins"};
inline constexpr Text kPrevPageName{"前のページ", "previous page"};
inline constexpr Text kNextPageName{"次のページ", "next page"};
