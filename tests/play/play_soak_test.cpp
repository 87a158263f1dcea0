#include "levels/level_pack.h"
#include "levels/saved_state.h"
#include "platform/base/clock.h"
#include "play/hint.h"
#include "play/level_play.h"
#include "tests/play/recording_view.h"
#include "tests/support/temp_store.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// Random play: unit steps, releases, undos, hints, restarts and level changes, with the
// play's bookkeeping checked after every action. Set QUILVANE_SOAK_SEED to replay a failure.
class PlaySoakTest : public TempStoreTest {};

unsigned soakSeed() {
    if (const char* env = std::getenv("QUILVANE_SOAK_SEED")) {
        return static_cast<unsigned>(std::strtoul(env, nullptr, 10));
    }
    return std::random_device{}();
}

// A view that does nothing but say which slot a finger holds.
class SoakView : public PlayView {
public:
    std::int64_t nowMicros() const override { return platform::clock().nowMicros(); }
    bool hasPieceAt(int slot) const override { return slot != heldSlot; }
    int heldSlot = -1;
};

// Undoing every recorded move, last first, must give back the level's start position.
bool movesLeadFromStart(const LevelPlay& play) {
    Board b = play.board();
    for (auto it = play.moves().rbegin(); it != play.moves().rend(); ++it) {
        b.doMove(Move{it->second, it->first});
    }
    Board start;
    loadQuestion(start, play.context().qix);
    return b == start;
}

TEST_F(PlaySoakTest, RandomPlayKeepsItsBookkeeping) {
    const unsigned seed = soakSeed();
    std::printf("soak seed %u (QUILVANE_SOAK_SEED=%u replays it)\n", seed, seed);
    std::mt19937 rng(seed);
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    platform::ManualClock clock{2015, 7, 4};
    platform::ScopedClock useClock{clock};
    Global ctx;
    chooseMode(ctx, roll(2) ? PlayMode::Challenge : PlayMode::Relax);
    ctx.rec = loadModeProgress(ctx).rec;
    ctx.coins = 3;
    SoakView view;
    LevelPlay play(ctx, view);
    play.initBoard();
    const std::size_t recLength = ctx.rec.size();

    // Hints run the real solver: only on the first levels, whose searches are small.
    constexpr int kHintLevels = 10;
    constexpr int kActions = 50000;
    int hints = 0, solves = 0;
    for (int action = 0; action < kActions; ++action) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " action " << action);
        clock.advanceMicros(100'000);
        const int what = roll(100);
        if (what < 70) {
            const int pos = kFirstCell + roll(kLastCell - kFirstCell + 1);
            const DragDir dir = static_cast<DragDir>(1 + roll(4));
            if (play.board().canMove(pos, dir)) play.recordSlide(pos, pos + dirToDiff(dir));
            if (roll(3) == 0) play.checkSolved();
        } else if (what < 80) {
            play.menuUndoCallback();
        } else if (what < 84) {
            // Now and then a run of hints, long enough to finish the level.
            const int presses = roll(6) == 0 ? 40 : 1;
            for (int i = 0; i < presses && ctx.qix < kHintLevels && !play.solvedDlgOpen(); ++i) {
                view.heldSlot = roll(8) == 0 ? kFirstCell + roll(24) : -1;
                if (menuHintCallback(play) == HintOutcome::Moved) ++hints;
                view.heldSlot = -1;
                ASSERT_TRUE(play.board().check()) << play.board().text();
            }
        } else if (what < 88) {
            play.menuRestartCallback();
        } else if (what < 91) {
            // Any index, in the pack or not; the load pulls it in.
            ctx.qix = roll(5) == 0 ? roll(400) - 200 : roll(kHintLevels + 5);
            play.initBoard();
        } else if (what < 93) {
            addVideoReward(ctx);
        } else if (what < 96) {
            play.update();
        } else {
            play.doNext();
        }
        if (play.solvedDlgOpen()) {
            ++solves;
            EXPECT_TRUE(play.isSolved());
            EXPECT_GE(play.numSteps(), static_cast<int>(play.moves().size()));
            play.doAgain();
            play.doAgain();
        }

        ASSERT_TRUE(play.board().check()) << play.board().text();
        ASSERT_FALSE(play.solvedDlgOpen());
        ASSERT_EQ(play.numSteps(), static_cast<int>(play.moves().size()));
        ASSERT_GE(ctx.coins, 0);
        ASSERT_EQ(ctx.rec.size(), recLength);
        ASSERT_GE(ctx.qix, 0);
        ASSERT_LT(ctx.qix, numQuestions());
        if (action % 16 == 0) {
            ASSERT_TRUE(movesLeadFromStart(play));
        }
    }
    std::printf("soak: %d actions, %d hints played, %d solves\n", kActions, hints, solves);
}

} // namespace
