#pragma once

#include "tests/game_soak/soak_device.h"

#include <array>
#include <set>
#include <string>

class GameLayer;

namespace soak {

// What the saved state held after the last step, to judge the next change against.
struct SavedSnapshot {
    bool known = false;
    int storedCoins = -1;
    std::array<std::string, 2> rec;     // Relax, Challenge; empty when not stored
    std::array<std::string, 2> stepRec; // as stored
};

// The rules a whole-game run must keep after every step: the board and its move count, the
// coins and what may change them, the records and best counts, the dialogs and the screens.
class GameInvariants {
public:
    // `strict`: the store began empty, so every stored value is one the game wrote. A run
    // on hostile values checks the game's own state and leaves the stored one alone.
    explicit GameInvariants(bool strict) : strict_(strict) {}

    // After a launch: the coins may have gained the daily bonus once.
    void launched() { launchPending_ = true; }
    // After a launch on a store whose file took none of the last run's writes: the values
    // start again from what the file holds.
    void launchedOnLostWrites() {
        launchPending_ = false;
        coinsKnown_ = false;
        saved_.known = false;
    }
    // The failure text, or empty. Also notes the screens seen.
    std::string check(SoakDevice& device);

    // Whether the step just played was one finger's: then a hint's coin buys exactly one move.
    bool oneFinger = true;

    const std::set<std::string>& screensSeen() const { return screens_; }
    int mostLiveNodes() const { return mostLive_; }

private:
    std::string checkStack(SoakDevice& device);
    std::string checkGame(SoakDevice& device);
    // The game screen on a puzzle of the player's.
    std::string checkPuzzle(SoakDevice& device, GameLayer& game);
    std::string checkSelect(SoakDevice& device);
    std::string checkSaved(SoakDevice& device);
    std::string checkModals(SoakDevice& device);

    bool strict_;
    bool launchPending_ = false;
    bool coinsKnown_ = false;
    int coins_ = 0;
    SavedSnapshot saved_;
    std::set<std::string> screens_;
    int mostLive_ = 0;
    // The game screen, level and counted moves after the last step.
    const void* lastGame_ = nullptr;
    int lastQix_ = -1, lastMoves_ = 0;
};

// The character set and length rules of a record string; empty when it is sound.
std::string recordFault(const std::string& rec, bool exactLength);
// Whether `after` may follow `before` in one step of play (or is a reset); empty when so.
// `inPlay` is the level on the game screen in this mode (-1 for none); `unlocks` counts the
// levels opened other than the one after a passed level.
std::string recordChangeFault(const std::string& before, const std::string& after, int inPlay,
                              int& unlocks);

} // namespace soak
