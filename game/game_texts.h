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
// What a screen reader calls the buttons, in the player's language.
inline constexpr Text kBackName{"戻る", "back"};
inline constexpr Text kUndoName{"元に戻す", "undo"};
inline constexpr Text kRestartName{"最初から", "restart"};
inline constexpr Text kCoinsName{"コイン", "coins"};
inline constexpr Text kHintName{"ヒント", "hint"};
inline constexpr Text kSettingsName{"設定", "settings"};
inline constexpr Text kNextName{"次のレベル", "next level"};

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

// The result dialog's way to the best solution and to the review of the solve.
inline constexpr Text kWatch{"お手本を見る", "Watch the best"};
inline constexpr Text kReview{"振り返る", "Review"};

// The replay of the best solution, its step shown as "12 / 81".
inline constexpr Text kPlay{"再生", "play"};
inline constexpr Text kPause{"停止", "pause"};
inline constexpr Text kSlow{"ゆっくり", "slow"};
inline constexpr Text kFast{"はやく", "fast"};

// The counter a player may turn on: "12 moves to the exit".
inline constexpr Text kCounterOffer{"出口まで何手？", "moves to the exit?"};
inline constexpr Text kCounterBefore{"出口まであと", ""};
inline constexpr Text kCounterMoves{"手", " moves to the exit"};
inline constexpr Text kCounterOneMove{"手", " move to the exit"};
inline constexpr Text kCounterWorking{"出口まで…", "… moves to the exit"};

// The result dialog of a day's puzzle: its share line and the way to the statistics.
inline constexpr Text kShare{"シェア", "Share"};
inline constexpr Text kStatistics{"成績", "Statistics"};
inline constexpr Text kCopied{"（コピーしました）", "(copied)"};
inline constexpr Text kShared{"（シェアしました）", "(shared)"};
inline constexpr Text kNotShared{"シェアできませんでした", "Could not share"};

} // namespace gametext
