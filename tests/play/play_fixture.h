#pragma once

#include "levels/global.h"
#include "platform/base/clock.h"
#include "play/level_play.h"
#include "tests/play/recording_view.h"
#include "tests/support/temp_store.h"

#include <memory>

// A level in play on a store of its own, with a view that records the calls and a clock the
// test sets.
class PlayTest : public TempStoreTest {
protected:
    // Screen creation and the first level load, as the game screen does them; the view's
    // calls so far are forgotten.
    LevelPlay& start(PlayMode mode, int qix = 0, int coins = 0) {
        chooseMode(ctx, mode);
        ctx.qix = qix;
        ctx.coins = coins;
        play_ = std::make_unique<LevelPlay>(ctx, view);
        play_->initBoard();
        view.clear();
        return *play_;
    }

    Global ctx;
    RecordingView view;
    platform::ManualClock clock{2026, 12, 23};
    platform::ScopedClock useClock{clock};

private:
    std::unique_ptr<LevelPlay> play_;
};
