#pragma once

#include "levels/model_changes.h"
#include "levels/puzzle_in_play.h"
#include "levels/solve_for_review.h"

#include <cstdint>
#include <string>

// The play context every screen shares: what one screen hands to the next. It holds values
// only; the shell owns the run's one (shell/navigation.h) and hands it to each screen it
// makes, which reads and writes the fields in place.
struct Global {
    bool isJapanese = false;
    bool isChallenge = false;
    // Result of the level solved last, read by the result dialog.
    bool isPassed = false;
    bool isPerfect = false;
    bool bannerShown = false;
    std::string modeName;
    std::string packName;
    // Store key of the mode's level record ("recBasicPackRelax" or "...Challenge").
    std::string recKey;
    // Store key of the level grid's last page shown in the mode.
    std::string lpKey;
    // Store key of the level last opened from the grid in the mode.
    std::string qixKey;
    // The mode's level record, a character a level: '-' locked, '=' open, '0' to '3' stars.
    std::string rec;
    // Store key of the mode's best move counts ("9,0,12,", 0 for no solve yet).
    std::string stepRecKey;
    std::int32_t coins = 0;
    // The level in play or last chosen, 0-based.
    std::int32_t qix = 0;
    // The fewest moves of the board in play, the measure of a pass and of the stars.
    std::int32_t minSteps = 0;
    // Set while a puzzle of the player's is played instead of level qix.
    PuzzleInPlay puzzle;
    // What changed, for the screens that show it: noted by the functions that change the record,
    // the coins and the level in play.
    ModelChanges changes;
    // The saved puzzle My puzzles hands the editor to change; -1 for a new one.
    std::int32_t puzzleToEdit = -1;
    // The last solve, for the review page.
    SolveForReview lastSolve;
    // The game screen opens on the replay of the level's best solution (asked from the level
    // grid); it clears this.
    bool watchOnOpen = false;

    // Installs the game's ad listener (levels/im_listener.cpp), which hands a watched video's
    // coins to this context; the title screen calls it once per launch, before it caches the
    // ad units.
    void initIMListener();
};

// The name of the built-in level table, which the title screen puts in packName.
inline constexpr const char* kBasicPackName = "basicPack";

enum class PlayMode { Relax, Challenge };

// What a mode button puts into the play context.
struct ModeInfo {
    bool isChallenge;
    const char* modeName;
    const char* recKey;
    const char* lpKey;
    const char* qixKey;
    const char* stepRecKey;
};

const ModeInfo& modeInfo(PlayMode mode);

// Overwrites all six mode fields together, so no key of the other mode is left behind.
void chooseMode(Global& ctx, PlayMode mode);
