// The game's own writes on a disk that fills: an unlock and its coin, the daily bonus and its
// date, reach the file together or not at all, and nothing is lost once space is freed.
#include "fault_vfs.h"
#include "levels/global.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "log_capture.h"
#include "platform/store/sqlite_settings_store.h"
#include "play/level_play.h"
#include "tests/play/level_play_probe.h"
#include "tests/play/recording_view.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// Makes the store the shared one, because the game code under test reaches its settings through
// platform::settingsStore() and takes no store as an argument.
void useStoreIn(const ScratchFolder& dir, bool onFaults) {
    platform::SqliteStoreOptions options;
    if (onFaults) {
        faultPlan();
        options.vfs = kFaultVfs;
    }
    platform::useSettingsStore(std::make_unique<platform::SqliteSettingsStore>(dir.str(), options));
}

} // namespace

// Each round lets one more write through before the disk is full, so the failure moves step by
// step through the unlock. The test does not fix which rounds succeed, only that the record and
// the coin agree.
TEST(SavedStateOnAFullDisk, AnUnlockAndItsCoinAreBothInTheFileOrNeither) {
    for (int writes = 0; writes < 10; ++writes) {
        SCOPED_TRACE(writes);
        clearFaults();
        ScratchFolder dir("unlock");
        Global ctx;
        chooseMode(ctx, PlayMode::Challenge);
        useStoreIn(dir, true);
        // Loaded after the shared store is switched, so that the progress comes from this round's
        // empty folder and not from the store before it.
        ctx.rec = loadModeProgress(ctx).rec;
        ctx.coins = 20;
        platform::settingsStore().setInt(key::kCoins, ctx.coins);
        // Puts the 20 coins in the file before the fault is set. That is the "neither" state the
        // last check compares with.
        platform::settingsStore().flush();

        faultPlan().writeCode = SQLITE_FULL;
        faultPlan().writesBeforeFault = writes;
        {
            LogCapture quiet;
            ASSERT_TRUE(unlockLevel(ctx, 7));
            // The run plays on with the unlock, whatever the file took.
            EXPECT_EQ(platform::settingsStore().getInt(key::kCoins, -1), 19);
            // A second Global loads its record from the store, so this shows that the store has
            // the unlock, not just the ctx that made it.
            Global screen;
            chooseMode(screen, PlayMode::Challenge);
            screen.rec = loadModeProgress(screen).rec;
            EXPECT_EQ(recordAt(screen.rec, 7), kRecOpen);
            platform::useSettingsFolder(""); // the game ends with the disk still full
        }
        clearFaults();
        useStoreIn(dir, false);
        Global next;
        chooseMode(next, PlayMode::Challenge);
        next.rec = loadModeProgress(next).rec;
        // Two outcomes are right: level 7 open with 19 coins, or still closed with 20.
        const bool unlocked = recordAt(next.rec, 7) == kRecOpen;
        EXPECT_EQ(platform::settingsStore().getInt(key::kCoins, -1), unlocked ? 19 : 20);
    }
    // The shared store outlives the test, so it is turned away from a scratch folder that is
    // already gone.
    platform::useSettingsFolder("");
}

TEST(SavedStateOnAFullDisk, OnceSpaceIsFreedTheNextFlushWritesTheWholeRun) {
    clearFaults();
    ScratchFolder dir("freed");
    useStoreIn(dir, true);
    Global ctx;
    chooseMode(ctx, PlayMode::Relax);
    ctx.rec = loadModeProgress(ctx).rec;
    ctx.coins = 5;
    LogCapture logged;
    faultPlan().writeCode = SQLITE_FULL;
    ASSERT_TRUE(unlockLevel(ctx, 3));
    addVideoReward(ctx);
    setMusicOn(false);
    saveLastPage(ctx, 2, false);
    // Four different actions fail to reach the disk here, through separate functions of the game,
    // and still share one line.
    EXPECT_EQ(logged.lines().size(), 1u) << "one line for the whole episode";

    clearFaults();
    ASSERT_TRUE(spendHintCoin(ctx)); // flushes
    // Lets go of the store on the fault layer before the same folder is opened plainly, so what
    // follows is read from the file.
    platform::useSettingsFolder("");
    useStoreIn(dir, false);
    Global next;
    chooseMode(next, PlayMode::Relax);
    next.rec = loadModeProgress(next).rec;
    EXPECT_EQ(recordAt(next.rec, 3), kRecOpen);
    // From 5 coins, the unlock, the reward and the hint come to plus 8 together. Losing any one of
    // the three would give another number.
    EXPECT_EQ(platform::settingsStore().getInt(key::kCoins, -1), 13);
    EXPECT_FALSE(musicOn());
    EXPECT_EQ(loadLastPage(next), 2);
    platform::useSettingsFolder("");
}

TEST(SavedStateOnAFullDisk, ASolvesBestCountAndItsPassAreBothInTheFileOrNeither) {
    for (int writes = 0; writes < 6; ++writes) {
        SCOPED_TRACE(writes);
        clearFaults();
        ScratchFolder dir("solve");
        useStoreIn(dir, true);
        Global ctx;
        chooseMode(ctx, PlayMode::Relax);
        RecordingView view;
        LevelPlay play(ctx, view);
        // Done before the fault is set, so anything stored while the board is set up does not use
        // up the writes allowed.
        play.initBoard();

        faultPlan().writeCode = SQLITE_FULL;
        faultPlan().writesBeforeFault = writes;
        {
            LogCapture quiet;
            // Steps equal to the minimum make the best count a known number, which the reopened
            // file is checked for below.
            LevelPlayProbe::numSteps(play) = ctx.minSteps;
            play.createSolvedDlg();
            ASSERT_TRUE(ctx.isPassed);
            platform::useSettingsFolder(""); // the game ends with the disk still full
        }
        clearFaults();
        useStoreIn(dir, false);
        Global next;
        chooseMode(next, PlayMode::Relax);
        next.rec = loadModeProgress(next).rec;
        const bool passed = recordAt(next.rec, 0) == '3';
        const std::vector<int> best = loadModeProgress(next).best;
        // The list may come back empty when nothing was stored, so that is checked before the
        // first element is read and counts as not stored.
        const bool bestStored = !best.empty() && best[0] == ctx.minSteps;
        EXPECT_EQ(passed, bestStored);
    }
    platform::useSettingsFolder("");
}
