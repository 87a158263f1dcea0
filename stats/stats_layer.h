#pragma once

#include "core/puzzle_generator.h"
#include "levels/daily_history.h"
#include "levels/daily_stats.h"
#include "levels/puzzle_in_play.h"
#include "platform/engine/engine.h"
#include "platform/input/share_text.h"
#include "ui/screen_context.h"

#include <memory>
#include <string>
#include <vector>

// The statistics of today's puzzle: the figures, the bars of moves over the minimum, a month
// calendar of the days' states, and the share line. Everything shown is worked out from the
// stored history whenever it (or the date) has changed, so it cannot drift from the rows. A tap on
// a past day (or today) opens that day's puzzle on the game screen; a day not yet come is refused
// with a message. The screen follows the device's date: a new day shows when it comes back on top
// and at the first frame after midnight.
class StatsLayer : public platform::Layer {
public:
    static std::unique_ptr<platform::Scene> createScene(const ScreenContext& context);

    explicit StatsLayer(const ScreenContext& context)
        : ctx_(context.play), navigation_(context.navigation) {}
    bool init() override;
    void update(float dt) override;
    void onEnterTransitionFinished() override;
    void onKeyReleased(platform::Key key) override;
    // Page Up and Page Down turn the calendar's month.
    void onKeyPressed(const platform::KeyPress& press) override;

    void menuBackCallback(platform::Button& sender);
    void menuShareCallback(platform::Button& sender);
    void doPrevMonth();
    void doNextMonth();
    // A day of the calendar: opens its puzzle, or says why not.
    void doOpenDay(const CalendarDate& date);

    // What tests read.
    const DailyStats& stats() const { return stats_; }
    const CalendarDate& today() const { return today_; }
    int shownYear() const { return year_; }
    int shownMonth() const { return month_; }
    // The calendar's cell of day `day` of the month shown, if it is there.
    platform::Button* dayCell(int day) const;
    // The state a day of the month shown is drawn in: 'p' perfect, 's' solved, 'l' solved
    // later, 'o' opened and unsolved, '-' not played, 'f' a row after today.
    char dayState(int day) const;
    platform::Label* messageText() const { return message_.get(); }
    platform::Label* monthText() const { return monthLabel_.get(); }
    platform::Button* shareButton() const { return share_.get(); }
    // The line Share hands on; empty when no day is solved.
    const std::string& shareLine() const { return shareLine_; }
    bool working() const { return static_cast<bool>(generator_); }

    const char* kind() const override { return "statistics"; }

private:
    // Reads the history and shows it all again.
    void showHistory();
    void showFigures();
    void showBars();
    void showCalendar();
    void showMessage(const std::string& text);
    // The day's puzzle is known: plays it.
    void playDay(const CalendarDate& date, const Board& start, int minSteps,
                 std::shared_ptr<const PuzzleGroup> group);

    Global& ctx_;
    ScreenNavigation& navigation_;
    platform::Ref<platform::Menu> menu_;
    platform::Ref<platform::Node> figures_, bars_, calendar_;
    platform::Ref<platform::Label> monthLabel_, message_;
    platform::Ref<platform::ImageButton> prevMonth_, nextMonth_;
    platform::Ref<platform::ImageButton> share_;
    std::vector<platform::Ref<platform::Button>> dayCells_;
    std::vector<char> dayStates_;

    // What the screen shows, to tell when it must show it again.
    std::shared_ptr<const DailyHistory> history_;
    CalendarDate shownToday_;
    bool shownJapanese_ = false;
    DailyStats stats_;
    CalendarDate today_;
    CalendarDate latestSolve_;
    int year_ = 0, month_ = 0;
    std::string shareLine_;
    std::shared_ptr<platform::ShareAttempt> sharing_;

    // A past day's puzzle made a slice a frame when its row has no code.
    std::shared_ptr<PuzzleGenerator> generator_;
    CalendarDate making_;
    // The puzzle of the screen below, put back when a day played from here is over.
    PuzzleInPlay puzzleBelow_;
    bool playedDay_ = false;
};
