#pragma once

#include "levels/global.h"

#include <string>
#include <vector>

// Reads and writes of the saved state, all through the settings store. Each function does
// what one moment of the game needs (a solve, a launch, an unlock), so the screens never
// touch a key themselves.

inline constexpr int kStartCoins = 100;
inline constexpr int kDailyBonus = 2;
inline constexpr int kVideoReward = 10;
inline constexpr int kLevelsPerPage = 20;

// Record string: one character per level.
inline constexpr char kRecLocked = '-';
inline constexpr char kRecOpen = '=';

// Only the first level open.
std::string newRecord();
// The character of level ix, or kRecLocked for an index outside the string: a level the
// record does not reach has no result and cannot be entered without an unlock.
char recordAt(const std::string& rec, int ix);

// The mode's progress as the screens that show it read it when they are created.
struct ModeProgress {
    // A missing record becomes a new one and a short one is padded with locked levels (a long
    // one keeps its extra characters); any character the game never writes reads as an open
    // level, so nothing else ever reaches a screen or goes back to the store.
    std::string rec;
    // Best move counts, padded with 0 (none yet) to every level of the pack.
    std::vector<int> best;
};
// The one read of the current mode's record and best counts. Writes nothing: a cleaned
// record reaches the store with the next write the game makes anyway.
ModeProgress loadModeProgress(const Global& ctx);

struct PassChange {
    bool starsChanged = false;
    bool nextOpened = false;
};
// After a passed solve of level qix with `stars` stars: raises (never lowers) the level's
// stars, opens the next level, and stores and flushes the record when either changed. A
// short record is padded with locked levels first; a qix outside the pack changes nothing.
PassChange recordPass(Global& ctx, int stars);

// Best move counts: "9,0,12," for three levels, 0 meaning no solve yet.
std::vector<int> parseStepsRec(const std::string& text);
std::string formatStepsRec(const std::vector<int>& steps);
// Stores the counts up to the last level that has one: the entries after it read back as 0.
void saveStepsRec(const Global& ctx, const std::vector<int>& steps);

// Once per launch: the stored coins (or the older count, or the start grant) and the daily
// bonus when the stored date is not today.
void loadCoinsWithDailyBonus(Global& ctx);
// Stores the device language on the first start, then mirrors the stored one into the context.
void settleLanguage(Global& ctx, bool deviceIsJapanese);
// The language button: flips the stored language; returns the new isJapanese.
bool switchLanguage(Global& ctx);
// The language a screen builds its texts in ("langJpn", absent meaning English).
bool storedJapanese();

// Opens locked level ix for one coin. False, changing nothing, when ix is not a locked level
// of the record or there is no coin to spend.
bool unlockLevel(Global& ctx, int ix);
// The coins of one watched video, stored (not flushed); the count stops at its largest value.
void addVideoReward(Global& ctx);
// The coin a hint costs; false when there is none.
bool spendHintCoin(Global& ctx);
// Resets the current mode's record and best counts; the other mode and the coins stay.
void resetProgress(Global& ctx);

// Last page and level of the level grid, clamped into the pack.
int loadLastPage(const Global& ctx);
void saveLastPage(const Global& ctx, int page, bool flush);
int loadLastLevel(const Global& ctx);
void saveLastLevel(const Global& ctx, int ix);
// The valid level index nearest to ix.
int clampLevel(int ix);

// Settings; each change is stored and flushed at once.
bool musicOn();
void setMusicOn(bool on);
bool soundEffectOn();
void setSoundEffectOn(bool on);
// 0 colour picture, 1 line drawing, 2 no picture, 3 second colour picture.
int girlPicture();
void setGirlPicture(int picture);
bool silhouetteOn();
void setSilhouetteOn(bool on);
