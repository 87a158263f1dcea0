// Today's puzzle's memory played from launch through the headless stage: days played one after
// another, a day skipped, a past day opened from the calendar, a day not yet come refused, a
// puzzle open while midnight passes, and the share line on the clipboard.
#include "creator/my_puzzles_layer.h"
#include "game/game_layer.h"
#include "levels/daily_history.h"
#include "levels/global.h"
#include "levels/store_keys.h"
#include "platform/scene/stage.h"
#include "play/hint.h"
#include "shell/navigation.h"
#include "stats/stats_layer.h"
#include "tests/shell_screens/shell_fixture.h"
#include "tests/support/screen_lookup.h"
#include "title/top_layer.h"

#include <SDL_clipboard.h>
#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

class StatsScreenTest : public shelltest::ShellTest {
protected:
    MyPuzzlesLayer* puzzles() { return screenOnStack<MyPuzzlesLayer>(); }
    StatsLayer* stats() { return screenOnStack<StatsLayer>(); }
    GameLayer* game() { return screenOnStack<GameLayer>(); }

    void tapText(const std::string& text) {
        Label* shown = label(text);
        ASSERT_NE(shown, nullptr) << text;
        ASSERT_NE(shown->parent(), nullptr);
        tapNode(*shown->parent());
    }
    // A launch on `day` with coins enough for every hint, up to My puzzles.
    void openMyPuzzles(shelltest::Day day) {
        store().setInt(key::kCoins, 5000);
        launch(day);
        ASSERT_NE(screenOnStack<TopLayer>(), nullptr);
        tapNode(*screenOnStack<TopLayer>()->puzzlesButton());
        settle();
        ASSERT_NE(puzzles(), nullptr);
    }
    bool waitForGame() {
        for (int i = 0; i < 6000 && !game(); ++i) headless().frames(1);
        settle();
        return game() != nullptr;
    }
    // Hints to the exit: the solve the result dialog then shows.
    void solveWithHints() {
        ASSERT_NE(game(), nullptr);
        for (int i = 0; i < 400 && !game()->play().solvedDlgOpen(); ++i)
            ASSERT_EQ(menuHintCallback(game()->play()), HintOutcome::Moved);
        ASSERT_TRUE(game()->play().solvedDlgOpen());
        headless().frames(2);
    }
    void playToday(shelltest::Day day) {
        openMyPuzzles(day);
        tapText("Today's puzzle");
        ASSERT_TRUE(waitForGame());
        solveWithHints();
    }
    // The interstitial due a second after a solve, shown and closed.
    void closeAd() {
        headless().wait(1.5);
        if (ads_->presented()) ads_->closePresented();
        headless().frames(2);
    }
    // Back from the game screen to the one under it.
    void leaveGame() {
        closeAd();
        headless().stroke({Key::Back});
        settle();
        ASSERT_EQ(game(), nullptr);
    }
    void openStats(shelltest::Day day) {
        openMyPuzzles(day);
        tapText("Daily statistics");
        settle();
        ASSERT_NE(stats(), nullptr);
    }
};

TEST_F(StatsScreenTest, ThreeDaysInARowThenOneSkippedAndAPastDayPlayedLate) {
    for (int d : {21, 22, 23}) {
        playToday({2026, 12, d});
        // The result dialog of a day's puzzle leads to its statistics.
        SolvedLayer* dialog = game()->solvedLayer();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->statisticsButton(), nullptr);
        if (d == 23) {
            closeAd();
            tapNode(*dialog->statisticsButton());
            settle();
            ASSERT_NE(stats(), nullptr);
            EXPECT_EQ(stats()->stats().currentStreak, 3);
        }
    }
    openStats({2026, 12, 25});
    StatsLayer& screen = *stats();
    EXPECT_EQ(screen.stats().daysPlayed, 3);
    EXPECT_EQ(screen.stats().daysSolved, 3);
    EXPECT_EQ(screen.stats().currentStreak, 0) << "the 24th was skipped";
    EXPECT_EQ(screen.stats().bestStreak, 3);
    EXPECT_EQ(screen.stats().bars[static_cast<int>(MovesBar::WithHints)], 3);
    EXPECT_NE(label("3 days"), nullptr) << "the best streak is shown";
    EXPECT_EQ(screen.shownMonth(), 12);
    for (int d : {21, 22, 23}) EXPECT_EQ(screen.dayState(d), 's') << d;
    EXPECT_EQ(screen.dayState(24), '-');
    EXPECT_EQ(screen.dayState(25), '-');

    // The skipped day, opened from the calendar, played and solved: solved later, no streak.
    tapNode(*screen.dayCell(24));
    ASSERT_TRUE(waitForGame());
    EXPECT_TRUE(g.puzzle.daily);
    EXPECT_FALSE(g.puzzle.onItsDay);
    solveWithHints();
    leaveGame();
    ASSERT_NE(stats(), nullptr);
    EXPECT_EQ(stats()->dayState(24), 'l');
    EXPECT_EQ(stats()->stats().daysSolved, 4);
    EXPECT_EQ(stats()->stats().bestStreak, 3) << "a late solve joins no streak";
    EXPECT_EQ(stats()->stats().currentStreak, 0);
    EXPECT_NE(label("later, no streak"), nullptr) << "the screen says so";

    // The calendar turns back by key to the first day's month and no further.
    for (int i = 0; i < 30; ++i) headless().stroke({Key::PageUp});
    EXPECT_EQ(stats()->shownYear(), 2026);
    EXPECT_EQ(stats()->shownMonth(), 1);
    headless().stroke({Key::PageDown});
    EXPECT_EQ(stats()->shownMonth(), 2);
}

TEST_F(StatsScreenTest, ADayNotYetComeIsRefusedAndShareReachesTheClipboard) {
    playToday({2027, 1, 4});
    openStats({2027, 1, 4});
    StatsLayer& screen = *stats();
    tapNode(*screen.dayCell(5));
    EXPECT_EQ(game(), nullptr);
    EXPECT_EQ(screen.messageText()->text(), "2027-01-05 has not come yet");

    ASSERT_FALSE(screen.shareLine().empty());
    EXPECT_EQ(screen.shareLine().rfind("Quilvane 2027-01-04: ", 0), 0u) << screen.shareLine();
    SDL_SetClipboardText("");
    tapNode(*screen.shareButton());
    headless().frames(1);
    char* pasted = SDL_GetClipboardText();
    const std::string clip = pasted ? pasted : "";
    SDL_free(pasted);
    // A video driver without a clipboard says so rather than claiming a copy.
    if (clip == screen.shareLine())
        EXPECT_EQ(screen.messageText()->text(), "(copied)");
    else
        EXPECT_EQ(screen.messageText()->text(), "Could not share");
}

TEST_F(StatsScreenTest, APuzzleOpenAtMidnightRecordsUnderItsOwnDayAndTheScreensFollowTheDate) {
    openMyPuzzles({2027, 1, 4});
    headless().clock().setMicros((23LL * 3600 + 59 * 60) * 1'000'000);
    tapText("Today's puzzle");
    ASSERT_TRUE(waitForGame());
    headless().wait(90);
    EXPECT_EQ(g.puzzle.day, (CalendarDate{2027, 1, 4})) << "the puzzle open stays that day's";
    solveWithHints();
    const DailyHistory h = loadDailyHistory();
    ASSERT_EQ(h.rows.size(), 1u);
    EXPECT_EQ(h.rows[0].date, (CalendarDate{2027, 1, 4}));
    EXPECT_EQ(h.rows[0].state, DayState::Solved) << "opened on its day, solved after midnight";

    // Back on My puzzles the new day shows, and the statistics follow the clock on screen.
    leaveGame();
    ASSERT_NE(puzzles(), nullptr);
    EXPECT_NE(label("2027-01-05"), nullptr);
    tapText("Daily statistics");
    settle();
    ASSERT_NE(stats(), nullptr);
    EXPECT_EQ(stats()->today(), (CalendarDate{2027, 1, 5}));
    EXPECT_EQ(stats()->stats().currentStreak, 1) << "yesterday solved still runs";
    headless().clock().setMicros((2LL * 24 * 3600 - 10) * 1'000'000);
    headless().wait(20);
    EXPECT_EQ(stats()->today(), (CalendarDate{2027, 1, 6}));
    EXPECT_EQ(stats()->stats().currentStreak, 0);
}

} // namespace
