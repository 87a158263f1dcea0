#pragma once

// Every text the game screen and its result dialog show, both languages side by side.
struct GameText {
    const char* japanese;
    const char* english;
    const char* in(bool isJapanese) const { return isJapanese ? japanese : english; }
};

namespace gametext {

// The button captions are the same words in both languages.
inline constexpr GameText kUndo{"undo", "undo"};
inline constexpr GameText kRestart{"restart", "restart"};
inline constexpr GameText kCoins{"#coins", "#coins"};
inline constexpr GameText kHint{"hint", "hint"};
inline constexpr GameText kSettings{"settings", "settings"};

inline constexpr GameText kLevel{"Level ", "Level "};
inline constexpr GameText kStepsOf{" / ", " / "};
inline constexpr GameText kSteps{" steps", " steps"};
inline constexpr GameText kBest{" (best: ", " (best: "};
inline constexpr GameText kBestEnd{")", ")"};

// The result dialog's verdict.
inline constexpr GameText kFailed{"失敗", "Failed."};
inline constexpr GameText kExcellent{"素晴らしい !!!", "Exellent !!!"};
inline constexpr GameText kGoodJob{"グッジョブ !!!", "Good Job !!!"};

} // namespace gametext
