#pragma once

#include <string>

// Every text the level selection screen builds itself, both languages side by side.
struct SelectText {
    const char* japanese;
    const char* english;
    std::string in(bool isJapanese) const { return isJapanese ? japanese : english; }
};

inline constexpr SelectText kUnlockQuestion{"1コインを消費して、ロックを解除しますか？",
                                            "Do you use 1 coin to release the lock ?"};
// Put before the video offer when a locked level is tapped with no coin to spend.
inline constexpr SelectText kNoCoinsToUnlock{"コイン数が０なので、アンロックできません。\n",
                                             "cann't be unlocked because of No Coins.\n"};

// Texts shown the same in both languages.
inline constexpr const char* kUnlockBoxTitle = "Quilvane";
inline constexpr const char* kCoinsCaption = "#coins";
inline constexpr const char* kClearedSuffix = " cleared";
inline constexpr const char* kScreenFont = "fonts/sp-setofont.ttf";
