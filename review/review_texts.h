#pragma once

#include "levels/text.h"

// Every text the review page shows, both languages side by side.
namespace reviewscreen {

inline constexpr Text kTitle{"振り返り", "Review"};
inline constexpr Text kWorking{"調べています…", "Working it out…"};
inline constexpr Text kNothing{"振り返る手がありません。", "There is no solve to review."};

// "81 moves: 4 over the minimum of 77".
inline constexpr Text kMovesBefore{"", ""};
inline constexpr Text kMoves{"手：最少", " moves: "};
inline constexpr Text kOverBefore{"手より", ""};
inline constexpr Text kOver{"手多い", " over the minimum of "};
inline constexpr Text kAtMinimum{"手", "the minimum"};

inline constexpr Text kAllKept{"すべての手が最短の道の上でした。",
                               "Every move kept to a shortest path."};

// The chosen point: "After move 12: 34 moves to the exit".
inline constexpr Text kAtStart{"最初：出口まで", "At the start: "};
inline constexpr Text kAfterMove{"", "After move "};
inline constexpr Text kAfterMoveEnd{"手目のあと：出口まで", ": "};
inline constexpr Text kToExit{"手", " moves to the exit"};
inline constexpr Text kToExitOne{"手", " move to the exit"};

} // namespace reviewscreen
