#pragma once

// Every key the game keeps in the settings store. Nothing else names a key, so a renamed or
// retyped value has exactly one place to change.
namespace key {

// Per mode, in the order Relax, Challenge; the play context carries the current mode's names.
inline constexpr const char* kRecRelax = "recBasicPackRelax";
inline constexpr const char* kRecChallenge = "recBasicPackChallenge";
inline constexpr const char* kStepRecRelax = "stepRecRelax";
inline constexpr const char* kStepRecChallenge = "stepRecChallenge";
inline constexpr const char* kLastPageRelax = "lpBasicPackRelax";
inline constexpr const char* kLastPageChallenge = "lpBasicPackChallenge";
inline constexpr const char* kLastLevelRelax = "qixBasicPackRelax";
inline constexpr const char* kLastLevelChallenge = "qixBasicPackChallenge";

// Shared by both modes.
inline constexpr const char* kCoins = "nCoin";
// Only ever read: the coin count of data written before "nCoin" existed.
inline constexpr const char* kLegacyCoins = "nHint";
inline constexpr const char* kLastDay = "lastDay";
inline constexpr const char* kLanguageJapanese = "langJpn";
inline constexpr const char* kMusic = "BGM";
inline constexpr const char* kSoundEffect = "soundEffect";
inline constexpr const char* kGirlPicture = "girlPict";
inline constexpr const char* kSilhouette = "silhouette";

// The game screen's "N moves to the exit" counter, on (1) or off (0, the default), for Relax
// levels and for the player's own puzzles; Challenge has none.
inline constexpr const char* kExitCounterRelax = "exitCounterRelax";
inline constexpr const char* kExitCounterPuzzles = "exitCounterPuzzles";

// The player's own puzzles (saved_puzzles.h): their share codes, minimums, best counts and
// stars, entry i of each list belonging to puzzle i.
inline constexpr const char* kMyPuzzles = "myPuzzles";
inline constexpr const char* kMyPuzzleMinSteps = "myPuzzleMin";
inline constexpr const char* kMyPuzzleSteps = "myPuzzleSteps";
inline constexpr const char* kMyPuzzleStars = "myPuzzleStars";

// Today's puzzle's history (daily_history.h): one row per date, and the date of the latest
// solve, written together with it.
inline constexpr const char* kDailyHistory = "dailyHistory";
inline constexpr const char* kDailyLatestSolve = "dailyLatestSolve";

// What a browser answered when asked to keep the game's storage: "kept", "refused", or
// "refusedSaid" once the player was told that an export keeps progress safe; empty until then.
inline constexpr const char* kLastingStorage = "lastingStorage";

} // namespace key
