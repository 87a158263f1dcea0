#pragma once

#include "levels/text.h"

// Every text the game screen and its result dialog show, both languages side by side.
namespace gametext {

// The button captions are the same words in both languages.
inline constexpr Text kUndo = sameInBoth("undo");
inline constexpr Text kRestart = sameInBoth("restart");
inline constexpr Text kCoins = sameInBoth("#coins");
inline constexpr Text kHint = sameInBoth("hint");
inline constexpr Text kSettings = sameInBoth("settings");

inline constexpr Text kLevel = sameInBoth("Level ");
inline constexpr Text kPuzzle{"パズル ", "Puzzle "};
inline constexpr Text kStepsOf = sameInBoth(" / ");
inline constexpr Text kSteps = sameInBoth(" steps");
inline constexpr Text kBest = sameInBoth(" (best: ");
inline constexpr Text kBestEnd = sameInBoth(")");

// The result dialog's verdict.
inline constexpr Text kFailed{"失敗", "Failed."};
inline constexpr Text kExcellent{"素晴らしい !!!", "Exellent !!!"};
inline constexpr Text kGoodJob{"グッジョブ !!!", "Good Job !!!"};

} // namespace gametext
