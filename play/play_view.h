#pragma once

#include <cstdint>
#include <string>

// What the level-play logic asks its screen to show. The logic decides everything; the
// screen draws what these calls say. Every call but the time does nothing by default, so a
// screen (or a test) overrides only what it shows or records.
class PlayView {
public:
    virtual ~PlayView() = default;

    // Now, in microseconds of the screen's clock: the rules never read a clock themselves.
    virtual std::int64_t nowMicros() const = 0;

    // A level is in the board: rebuild the piece pictures, refresh level, counter and stars.
    virtual void onLevelLoaded() {}
    virtual void onNumStepsChanged() {}
    // Undo: the picture in slot `from` moves to slot `to` in one straight slide.
    virtual void onPieceSlid([[maybe_unused]] int from, [[maybe_unused]] int to) {}
    // A hint moved the picture in slot `from` to slot `to`.
    virtual void onHintMoved([[maybe_unused]] int from, [[maybe_unused]] int to) {}
    // Whether slot `slot` holds a picture now; a piece held by a finger has none.
    virtual bool hasPieceAt([[maybe_unused]] int slot) const { return true; }
    virtual void onSound() {}
    // The girl smiles and slides out through the exit.
    virtual void onGirlExit() {}
    // The result dialog opens; its texts follow isPassed and isPerfect of the play context.
    virtual void onSolvedDlgOpened() {}
    virtual void onSolvedStars([[maybe_unused]] int stars) {}
    virtual void onSolvedDlgEntry() {}
    virtual void onSolvedDlgClosed() {}
    // Show the interstitial if one is loaded, then request the next.
    virtual void onInteAd() {}
    virtual void onCoinsChanged() {}
    // Offer a rewarded video, prefixed by `text`.
    virtual void onNoCoins([[maybe_unused]] const std::string& text) {}
    // Leave the game screen for the level selection screen.
    virtual void onLeave() {}
};
