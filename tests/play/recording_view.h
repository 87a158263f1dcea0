#pragma once

#include "core/board.h"
#include "platform/base/clock.h"
#include "play/level_play.h"
#include "play/play_view.h"

#include <string>
#include <vector>

// Records what the logic asked the screen to show, one short line per call.
class RecordingView : public PlayView {
public:
    // The clock the test has put in place.
    std::int64_t nowMicros() const override { return platform::clock().nowMicros(); }
    void onLevelLoaded() override { calls.push_back("loaded"); }
    void onPieceSlid(int from, int to) override { note("slid", from, to); }
    void onHintMoved(int from, int to) override { note("hint", from, to); }
    bool hasPieceAt(int slot) const override { return slot != heldSlot; }
    void onSound() override { calls.push_back("sound"); }
    void onGirlExit() override { calls.push_back("exit"); }
    void onSolvedDlgOpened() override { calls.push_back("dialog"); }
    void onSolvedStars(int n) override { stars.push_back(n); }
    void onSolvedDlgClosed() override { calls.push_back("closed"); }
    void onInteAd() override { calls.push_back("inteAd"); }
    void onCoinsChanged() override { calls.push_back("coins"); }
    void onNoCoins(const std::string& text) override { noCoinsText = text; }
    void onLeave() override { calls.push_back("leave"); }

    bool saw(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }
    void clear() {
        calls.clear();
        stars.clear();
        noCoinsText.clear();
    }

    std::vector<std::string> calls;
    std::vector<int> stars;
    std::string noCoinsText;
    // The slot of a piece a finger holds: it has no picture there.
    int heldSlot = -1;

private:
    void note(const char* what, int a, int b = -1) {
        std::string line = std::string(what).append(" ").append(std::to_string(a));
        if (b >= 0) line.append(" ").append(std::to_string(b));
        calls.push_back(line);
    }
};

// Plays a whole move of the solver as the drag input would: one unit step at a time, a bent
// move of a small square taking whichever corner is free.
inline bool playAsDrag(LevelPlay& play, const Move& mv) {
    constexpr int kUnits[] = {-5, -1, 1, 5};
    const int diff = mv.second - mv.first;
    for (int a : kUnits) {
        if (a != diff) continue;
        if (!play.board().canMove(mv.first, a)) return false;
        play.recordSlide(mv.first, mv.second);
        return true;
    }
    for (int a : kUnits) {
        for (int b : kUnits) {
            if (a + b != diff || diff == 0) continue;
            Board trial = play.board();
            if (!trial.canMove(mv.first, a)) continue;
            trial.doMove(Move{mv.first, mv.first + a});
            if (!trial.canMove(mv.first + a, b)) continue;
            play.recordSlide(mv.first, mv.first + a);
            play.recordSlide(mv.first + a, mv.second);
            return true;
        }
    }
    return false;
}
