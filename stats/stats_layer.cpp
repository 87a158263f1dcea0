/*
 * Shows the stored daily history as figures, bars and a month calendar, and opens a chosen day for
 * play. showHistory is the hub: it reads the store, works out the statistics and the line to
 * share, and has the three parts redrawn; turning the month redraws the calendar alone. A pressed
 * day goes through doOpenDay, which plays a stored puzzle at once or starts a generator that
 * update steps frame by frame until playDay can open the game. update also follows the device's
 * date and picks up the outcome of a share.
 */
#include "stats/stats_layer.h"

#include "core/share_code.h"
#include "levels/puzzle_in_play.h"
#include "levels/saved_state.h"
#include "play/daily_share.h"
#include "stats/day_cell.h"
#include "stats/stats_texts.h"
#include "ui/screen_frame.h"
#include "ui/ui_kit.h"
#include "ui/visible_area.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr Color kGrey{140, 130, 120, 255};
constexpr Color kFaultColour{180, 20, 20, 255};
// The days' states, in the paper's warm colours.
constexpr Color kPerfectColour{232, 184, 60, 255};
constexpr Color kSolvedColour{126, 178, 104, 255};
constexpr Color kLateColour{132, 170, 214, 255};
constexpr Color kOpenedColour{196, 170, 150, 255};
constexpr Color kBarColour{70, 88, 140, 255};
constexpr Color kLatestBarColour{214, 96, 60, 255};

// The figures: two rows of numbers over their captions.
constexpr float kFigureTop = 1250, kFigureRow = 130;
// The bars: one row each under their caption.
constexpr float kBarsCaptionY = 1000, kBarTop = 950, kBarRow = 50;
constexpr float kBarLeft = 230, kBarLongest = 340;
// The calendar: the month and its arrows, the weekdays, six weeks of cells.
constexpr float kMonthY = 675, kWeekdaysY = 625, kWeeksTop = 595;
constexpr float kCell = 56, kCellWidth = 100, kCalendarLeft = 50;
constexpr float kKeyY = 232, kShareY = 170;
constexpr float kArrowWidth = 60;

std::string numberText(int n) {
    return std::to_string(n);
}

// Only 1 takes the singular text; 0 goes through the plural one like the rest.
std::string daysText(int n) {
    if (n == 1) return statstext::kOneDay.shown();
    return statstext::filled(statstext::kDays, "{n}", numberText(n));
}

std::unique_ptr<ImageButton> arrowButton(const char* normal, const char* pressed, Vec2 centre,
                                         Button::Callback cb) {
    auto button = ImageButton::create(normal, pressed, "", std::move(cb));
    const float own = button->contentSize().width;
    // One scale for both directions keeps the arrow's shape; a picture without a width keeps its
    // own size.
    if (own > 0) button->setScale(kArrowWidth / own);
    button->setPosition(centre);
    return button;
}

// A white plate with its caption, as the game's small buttons are.
std::unique_ptr<ImageButton> plateButton(const std::string& caption, Vec2 centre, Size size,
                                         Button::Callback cb) {
    auto button = ImageButton::create("button-white.png", "button-gray.png", "button-gray.png",
                                      std::move(cb));
    auto label = addCaption(*button, caption, kGameFont, 34, kTextBlack);
    const Size own = button->contentSize();
    if (own.width > 0 && own.height > 0) {
        button->setScaleX(size.width / own.width);
        button->setScaleY(size.height / own.height);
        if (label) {
            // Undoes the plate's uneven stretch, leaving the caption scaled by the plate's height
            // in both directions. A picture of 120 by 70 on a plate of 240 by 70 is scaled by 2
            // and 1, so the caption gets 0.5 and 1.
            label->setScaleX(button->scaleY() / button->scaleX());
            label->setScaleY(1);
        }
    }
    button->setPosition(centre);
    return button;
}

// The order matters: a day solved late is 'l' however few moves it took, and the moves are looked
// at only for the remaining solved days.
char stateLetter(const DayRow& row) {
    if (row.state == DayState::Opened) return 'o';
    if (row.state == DayState::SolvedLate) return 'l';
    return movesBarOf(row) == MovesBar::Perfect ? 'p' : 's';
}

Color stateColour(char state) {
    switch (state) {
    case 'p':
        return kPerfectColour;
    case 's':
        return kSolvedColour;
    case 'l':
        return kLateColour;
    default:
        return kOpenedColour;
    }
}

// Numbers the months without a gap across the years, so that they compare as plain integers:
// December 2024 is 24299 and January 2025 is 24300.
int monthIndex(int year, int month) {
    return year * 12 + (month - 1);
}

} // namespace

std::unique_ptr<Scene> StatsLayer::createScene(const ScreenContext& context) {
    return sceneWith<StatsLayer>(context);
}

bool StatsLayer::init() {
    if (!Layer::init()) return false;
    // Made first because the buttons below, and later the day cells, are added to it.
    menu_ = addChild(Menu::create(), 1);
    menu_->setPosition(0, 0);
    addPaperBackground(*this);
    menu_->addButton(makeBackArrow([this](Button& b) { menuBackCallback(b); }));
    const Size vis = visibleDesignSize();
    auto title = Label::createWithFont(statstext::kTitle.shown(), kGameFont, vis.width * 25 / 400);
    title->setPosition(visibleDesignOrigin().x + vis.width / 2, kTopBarY);
    addChild(std::move(title), 1);

    figures_ = addChild(Node::create(), 1);
    bars_ = addChild(Node::create(), 1);
    calendar_ = addChild(Node::create(), 1);
    addText(*this, statstext::kBarsCaption.shown(), {400, kBarsCaptionY}, 36, kTextBlack);

    prevMonth_ = menu_->addButton(arrowButton("arrow_left_black.png", "arrow_left_gray.png",
                                              {90, kMonthY}, [this](Button&) { doPrevMonth(); }));
    nextMonth_ = menu_->addButton(arrowButton("arrow_right_black.png", "arrow_right_gray.png",
                                              {710, kMonthY}, [this](Button&) { doNextMonth(); }));
    monthLabel_ = addText(*this, "", {400, kMonthY}, 40, kTextBlack);
    for (int d = 0; d < 7; ++d)
        addText(*this, statstext::kWeekdays[d].shown(),
                {kCalendarLeft + kCellWidth * (static_cast<float>(d) + 0.5f), kWeekdaysY}, 28,
                kGrey);

    // The calendar's key: a swatch and a word for each state a day is drawn in.
    const std::pair<Color, const Text*> key[] = {{kPerfectColour, &statstext::kKeyPerfect},
                                                 {kSolvedColour, &statstext::kKeySolved},
                                                 {kLateColour, &statstext::kKeyLate},
                                                 {kOpenedColour, &statstext::kKeyOpened}};
    // Laid out by the words' own widths, centred, so that either language fits.
    constexpr float kSwatch = 24, kSwatchGap = 8, kItemGap = 26;
    std::vector<std::unique_ptr<Label>> words;
    float total = 0;
    for (const auto& item : key) {
        auto word = Label::createWithFont(item.second->shown(), kGameFont, 26);
        word->setColor(kTextBlack);
        word->setAnchor({0, 0.5f});
        total += kSwatch + kSwatchGap + word->contentSize().width;
        words.push_back(std::move(word));
    }
    // Four items have three gaps between them. With words 60 wide the items take 4 * 92 = 368 and
    // the gaps 78, 446 in all, so the first swatch starts at 400 - 223 = 177 and the second at
    // 295.
    total += kItemGap * 3;
    float x = 400 - total / 2;
    for (std::size_t k = 0; k < words.size(); ++k) {
        auto swatch = RectNode::create(key[k].first, kSwatch, kSwatch);
        swatch->setPosition(x, kKeyY - kSwatch / 2);
        addChild(std::move(swatch), 1);
        // Read before the label is moved into the layer, since words[k] is empty after that.
        const float width = words[k]->contentSize().width;
        words[k]->setPosition(x + kSwatch + kSwatchGap, kKeyY);
        addChild(std::move(words[k]), 1);
        x += kSwatch + kSwatchGap + width + kItemGap;
    }

    share_ = menu_->addButton(plateButton(statstext::kShare.shown(), {190, kShareY}, {240, 70},
                                          [this](Button& b) { menuShareCallback(b); }));
    message_ = addText(*this, "", {540, kShareY}, 28, kTextBlack);

    // The date and the month to show have to be set before showHistory, which counts from today_
    // and draws year_ and month_.
    today_ = todayDate();
    year_ = today_.year;
    month_ = today_.month;
    showHistory();
    enableKeys();
    scheduleUpdate();
    return true;
}

// Reads the store again and redraws only if something differs from the last drawing. The history
// is compared by pointer, not row by row. The month shown is not part of the comparison, so
// turning the month calls showCalendar directly.
void StatsLayer::showHistory() {
    std::shared_ptr<const DailyHistory> history = storedDailyHistory();
    CalendarDate latest;
    // Without a stored latest solve an empty date is used, so that the comparison and dailyStats
    // still get a defined value.
    if (!loadLatestSolve(latest)) latest = {};
    const bool japanese = storedJapanese();
    // Coming back on top with nothing changed shows what is there already.
    if (history == history_ && latest == latestSolve_ && today_ == shownToday_ &&
        japanese == shownJapanese_)
        return;
    history_ = std::move(history);
    latestSolve_ = latest;
    shownToday_ = today_;
    shownJapanese_ = japanese;
    // Comes before the share line and the three parts below, which take their numbers from stats_.
    stats_ = dailyStats(history_->rows, today_, latestSolve_);
    // The line shares today's solve, else the latest counted one.
    shareLine_.clear();
    // Walks the rows in date order and keeps the last that is solved and has a code. With today
    // the 10th and rows for the 8th solved, the 9th only opened and the 11th solved, the 8th is
    // shared. If none fits, the line stays empty and the share button says so.
    const DayRow* shared = nullptr;
    for (const DayRow& row : history_->rows) {
        if (today_ < row.date) break;
        if (row.solved() && !row.code.empty()) shared = &row;
    }
    if (shared) shareLine_ = dailyShareLine(*shared, stats_.currentStreak, japanese);
    showFigures();
    showBars();
    showCalendar();
}

void StatsLayer::showFigures() {
    figures_->removeAllChildren();
    struct Figure {
        std::string value;
        const Text* caption;
    };
    const Figure top[] = {
        {numberText(stats_.daysPlayed), &statstext::kPlayed},
        {numberText(stats_.daysSolved), &statstext::kSolved},
        {statstext::filled(statstext::kPercent, "{n}", numberText(stats_.percentSolved)),
         &statstext::kShareSolved}};
    const Figure bottom[] = {{daysText(stats_.currentStreak), &statstext::kCurrentStreak},
                             {daysText(stats_.bestStreak), &statstext::kBestStreak}};
    for (int i = 0; i < 3; ++i) {
        // Puts the three columns at 150, 400 and 650, centred on 400; the two below stand at 235
        // and 565.
        const float x = 400 + static_cast<float>(i - 1) * 250;
        addText(*figures_, top[i].value, {x, kFigureTop}, 56, kTextBlack);
        addText(*figures_, top[i].caption->shown(), {x, kFigureTop - 50}, 28, kGrey);
    }
    for (int i = 0; i < 2; ++i) {
        const float x = 400 + (static_cast<float>(i) - 0.5f) * 330;
        addText(*figures_, bottom[i].value, {x, kFigureTop - kFigureRow}, 48, kTextBlack);
        addText(*figures_, bottom[i].caption->shown(), {x, kFigureTop - kFigureRow - 46}, 28,
                kGrey);
    }
}

void StatsLayer::showBars() {
    bars_->removeAllChildren();
    // The fullest bar gets the whole length and the others their part of it: 3 against a most of
    // 12 gives 340 * 3 / 12 = 85. The lower limit of 1 avoids dividing by zero when every count is
    // 0.
    const int most = std::max(1, *std::max_element(stats_.bars.begin(), stats_.bars.end()));
    for (int b = 0; b < static_cast<int>(MovesBar::Count); ++b) {
        const float y = kBarTop - kBarRow * static_cast<float>(b);
        auto name = Label::createWithFont(statstext::kBars[b].shown(), kGameFont, 30);
        name->setColor(kTextBlack);
        // Anchored at its right end, so that names of any length stop 16 short of the bars.
        name->setAnchor({1, 0.5f});
        name->setPosition(kBarLeft - 16, y);
        bars_->addChild(std::move(name), 1);
        const int count = stats_.bars[static_cast<std::size_t>(b)];
        const bool latest = b == stats_.latestBar;
        // Even an empty bar keeps a sliver, so that its row reads as a bar.
        const float length =
            std::max(6.0f, kBarLongest * static_cast<float>(count) / static_cast<float>(most));
        auto bar = RectNode::create(latest ? kLatestBarColour : kBarColour, length, kBarRow - 14);
        bar->setPosition(kBarLeft, y - (kBarRow - 14) / 2);
        bars_->addChild(std::move(bar), 1);
        std::string shown = numberText(count);
        if (latest) shown += "  " + std::string(statstext::kLatest.shown());
        auto number = Label::createWithFont(shown, kGameFont, 28);
        number->setColor(latest ? kLatestBarColour : kTextBlack);
        number->setAnchor({0, 0.5f});
        number->setPosition(kBarLeft + length + 12, y);
        bars_->addChild(std::move(number), 1);
    }
}

// Rebuilds the whole month from history_, year_, month_ and today_, so these have to be up to date
// before the call. dayCells_ and dayStates_ are filled side by side, one entry for each day.
void StatsLayer::showCalendar() {
    calendar_->removeAllChildren();
    // The cells are children of the menu, not of calendar_, so emptying calendar_ leaves them in
    // place; they have to be taken out before the references to them are dropped.
    for (auto& cell : dayCells_)
        if (cell) cell->removeFromParent();
    dayCells_.clear();
    dayStates_.clear();
    if (monthLabel_) monthLabel_->setText(statstext::monthName(year_, month_, storedJapanese()));
    // Back to the first day's month; forward to today's, or a later row's (a clock moved back).
    const std::vector<DayRow>& rows = history_->rows;
    int last = monthIndex(today_.year, today_.month);
    if (!rows.empty()) {
        const CalendarDate& latest = rows.back().date;
        last = std::max(last, monthIndex(latest.year, latest.month));
    }
    const int shown = monthIndex(year_, month_);
    // These two settings are also the limits of the paging: doPrevMonth and doNextMonth refuse to
    // move while their arrow is hidden, which holds for the page keys too.
    prevMonth_->setVisible(shown > monthIndex(kFirstDailyDate.year, kFirstDailyDate.month));
    nextMonth_->setVisible(shown < last);

    const CalendarDate first{year_, month_, 1};
    // The number of empty cells before the 1st, as the weekday counts from the first column.
    const int lead = weekdayOf(first);
    const int days = daysInMonth(year_, month_);
    // The search needs the rows in ascending order of date. From the month's first row on, the row
    // moves forward only when its day is drawn, so one pass serves the month as long as a date has
    // a single row.
    auto row = std::lower_bound(rows.begin(), rows.end(), first,
                                [](const DayRow& r, const CalendarDate& d) { return r.date < d; });
    for (int d = 1; d <= days; ++d) {
        const CalendarDate date{year_, month_, d};
        char state = '-';
        if (row != rows.end() && row->date == date) {
            // A row later than today gets 'f' whatever it records, so it is never coloured as
            // solved.
            state = today_ < date ? 'f' : stateLetter(*row);
            ++row;
        }
        dayStates_.push_back(state);
        // Counts cells from the top left. With three empty cells before the 1st, the 5th is cell
        // 7: column 0 of the second week, centred at x 100 and y 595 - 56 - 28 = 511.
        const int at = lead + d - 1;
        const Vec2 centre{kCalendarLeft + kCellWidth * (static_cast<float>(at % 7) + 0.5f),
                          kWeeksTop - kCell * static_cast<float>(at / 7) - kCell / 2};
        // Only greys the number: the cell can still be pressed, and doOpenDay then tells the
        // player why a day outside the range does not open.
        const bool offered = dayOffered(date, today_);
        // A row dated after today is shown in its colour, but greyed like every day to come.
        const bool filled = state != '-';
        Color fill = state == 'f' ? kOpenedColour : stateColour(state);
        auto cell = DayCell::create(d, {kCellWidth - 6, kCell - 4}, fill, filled,
                                    offered ? kTextBlack : kGrey, date == today_);
        cell->setPosition(centre);
        // The date is captured by value, since the loop's own is gone by the time the cell is
        // pressed.
        cell->setCallback([this, date](Button&) { doOpenDay(date); });
        dayCells_.push_back(menu_->addButton(std::move(cell)));
    }
}

// Days count from 1 within the month shown; a number outside it gives null.
Button* StatsLayer::dayCell(int day) const {
    if (day < 1 || day > static_cast<int>(dayCells_.size())) return nullptr;
    return dayCells_[static_cast<std::size_t>(day - 1)].get();
}

// A day outside the month gives 0, which differs from '-', the state of a day without a row.
char StatsLayer::dayState(int day) const {
    if (day < 1 || day > static_cast<int>(dayStates_.size())) return 0;
    return dayStates_[static_cast<std::size_t>(day - 1)];
}

void StatsLayer::showMessage(const std::string& text) {
    if (message_) message_->setText(text);
}

void StatsLayer::doPrevMonth() {
    if (working() || !prevMonth_->isVisible()) return;
    // From January the count falls to 0 and wraps to December of the year before.
    if (--month_ < 1) {
        month_ = 12;
        --year_;
    }
    showMessage("");
    showCalendar();
}

void StatsLayer::doNextMonth() {
    if (working() || !nextMonth_->isVisible()) return;
    if (++month_ > 12) {
        month_ = 1;
        ++year_;
    }
    showMessage("");
    showCalendar();
}

// Settles the cases in order: a day still to come and one before the first daily puzzle only get a
// message, a day with a usable stored code is played at once, and any other has its puzzle
// generated.
void StatsLayer::doOpenDay(const CalendarDate& date) {
    if (working()) return;
    if (today_ < date) {
        showMessage(statstext::filled(statstext::kNotYet, "{date}", formatDate(date)));
        return;
    }
    if (date < kFirstDailyDate) {
        showMessage(statstext::filled(statstext::kTooEarly, "{date}", formatDate(kFirstDailyDate)));
        return;
    }
    // A day played before has its code: it opens at once and its group is searched in play.
    for (const DayRow& row : history_->rows) {
        // A row without a code or without a positive step count cannot be played from the store.
        // Such a row, or a code that does not decode, leaves the day to the generator below.
        if (!(row.date == date) || row.code.empty() || row.minSteps <= 0) continue;
        const DecodedCode decoded = decodeShareCode(row.code);
        if (decoded.ok()) {
            playDay(date, decoded.board, row.minSteps, nullptr);
            return;
        }
    }
    generator_ = std::make_shared<PuzzleGenerator>();
    startDailyPuzzle(*generator_, date);
    // The search runs over many frames, so the date is kept here for playDay to use when it is
    // done.
    making_ = date;
    showMessage(statstext::filled(statstext::kMaking, "{n}", "0"));
}

void StatsLayer::playDay(const CalendarDate& date, const Board& start, int minSteps,
                         std::shared_ptr<const PuzzleGroup> group) {
    showMessage("");
    // The screen under this one may be a game of its own puzzle: it gets it back after.
    if (!playedDay_) puzzleBelow_ = ctx_.puzzle;
    // Raised after the test above, so that a further day opened before this screen is entered
    // again does not overwrite the puzzle put aside. onEnterTransitionFinished gives that puzzle
    // back and lowers the flag.
    playedDay_ = true;
    // The puzzle has to be in the shared context before the game screen is opened.
    chooseDailyPuzzle(ctx_, start, minSteps, formatDate(date), std::move(group), date, today_);
    navigation_.open(Destination::Game);
}

void StatsLayer::update(float) {
    // "Today" is the device's date: a new day shows at the first frame after midnight, and on
    // a page shown again after a night hidden.
    const CalendarDate now = todayDate();
    if (!(now == today_)) {
        // Worked out before today_ changes. A player looking at January on the 31st is taken on to
        // February at midnight; one looking at December stays there.
        const bool followed = year_ == today_.year && month_ == today_.month;
        today_ = now;
        if (followed) {
            year_ = today_.year;
            month_ = today_.month;
        }
        showHistory();
    }
    if (sharing_ && sharing_->outcome != ShareOutcome::Pending) {
        const ShareOutcome outcome = sharing_->outcome;
        // Dropped as soon as the outcome is read, so that it is announced once and not in each
        // frame.
        sharing_.reset();
        showMessage(outcome == ShareOutcome::Shared   ? statstext::kShared.shown()
                    : outcome == ShareOutcome::Copied ? statstext::kCopied.shown()
                                                      : statstext::kNotShared.shown());
        if (message_)
            message_->setColor(outcome == ShareOutcome::Failed ? kFaultColour : kTextBlack);
    }
    if (!generator_) return;
    // Does one frame's share of the search, so that the screen keeps drawing in between.
    const GeneratorState s = generator_->step(PuzzleGroup::kFrameBudget);
    if (s == GeneratorState::Done) {
        // Points at the group inside the generator but shares ownership of the whole generator.
        // The group therefore stays valid after the reset below, for as long as someone holds this
        // pointer.
        std::shared_ptr<const PuzzleGroup> group(generator_, &generator_->group());
        const GeneratedPuzzle made = generator_->result();
        // Let go before playDay, so that the next frame does not step a finished generator or open
        // the day again.
        generator_.reset();
        playDay(making_, made.board, made.minSteps, std::move(group));
        return;
    }
    if (s == GeneratorState::GaveUp) {
        // Ends the attempt; pressing the day again starts with a new generator.
        generator_.reset();
        showMessage(statstext::kGaveUp.shown());
        return;
    }
    const int permille = generator_->group().progress().permille;
    // Thousandths are cut down to whole percent: 437 shows as 43.
    showMessage(statstext::filled(statstext::kMaking, "{n}", numberText(permille / 10)));
}

void StatsLayer::onEnterTransitionFinished() {
    // Back from a day played: its row, and maybe a new day, show at once.
    if (playedDay_) ctx_.puzzle = puzzleBelow_;
    // Lowered so that the next day played puts the puzzle below aside afresh.
    playedDay_ = false;
    // Read again before showHistory, because the date may have changed while another screen was on
    // top.
    today_ = todayDate();
    showHistory();
}

void StatsLayer::menuShareCallback(Button&) {
    if (working()) return;
    // Empty when no row up to today is solved and has a code.
    if (shareLine_.empty()) {
        showMessage(statstext::kNothingToShare.shown());
        return;
    }
    showMessage("");
    // The outcome may come later: update looks at it in each frame until it is no longer pending.
    sharing_ = shareText(shareLine_);
}

void StatsLayer::onKeyPressed(const KeyPress& press) {
    // Goes through the same methods as the arrows, so the keys stop at the same first and last
    // month.
    if (press.key == Key::PageUp) doPrevMonth();
    if (press.key == Key::PageDown) doNextMonth();
}

void StatsLayer::onKeyReleased(Key key) {
    if (key != Key::Back) return;
    navigation_.back();
}

void StatsLayer::menuBackCallback(Button&) {
    navigation_.back();
}
