#include "levels/daily_history.h"

#include "core/share_code.h"
#include "levels/store_keys.h"
#include "platform/store/settings_store.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace {

platform::SettingsStore& store() {
    return platform::settingsStore();
}

// A count of 0 to kMaxRowCount in plain decimal digits.
bool readCount(std::string_view field, int& value) {
    if (field.empty() || field.size() > 7) return false;
    for (char c : field)
        if (c < '0' || c > '9') return false;
    int n = 0;
    std::from_chars(field.data(), field.data() + field.size(), n);
    if (n > kMaxRowCount) return false;
    value = n;
    return true;
}

int rank(DayState s) {
    return s == DayState::Solved ? 2 : s == DayState::SolvedLate ? 1 : 0;
}

// The better of two solves: fewer moves, then fewer hints.
bool betterSolve(const DayRow& a, const DayRow& b) {
    if (a.moves != b.moves) return a.moves < b.moves;
    return a.hints < b.hints;
}

// Joins `from` into `into`, both of one date.
void join(DayRow& into, const DayRow& from) {
    if (from.solved() && (!into.solved() || betterSolve(from, into))) {
        into.moves = from.moves;
        into.hints = from.hints;
        into.stars = from.stars;
    }
    if (rank(from.state) > rank(into.state)) into.state = from.state;
    // The smaller known minimum stays no larger than either row's moves.
    if (into.minSteps == 0 || (from.minSteps > 0 && from.minSteps < into.minSteps))
        into.minSteps = from.minSteps;
    into.seconds = std::max(into.seconds, from.seconds);
    if (into.code.empty()) into.code = from.code;
}

// The stored text last read or written, and its rows. The statistics, the result dialog and
// every write read the history, ten years of rows take milliseconds to parse, and the text
// stays the same until something writes it. Kept by the text itself, so that a write past
// these functions (an import, a test, another store) is never missed.
struct KnownHistory {
    std::string text;
    std::shared_ptr<const DailyHistory> history;
};

KnownHistory& known() {
    static KnownHistory k;
    return k;
}

void storeHistory(std::vector<DayRow> rows) {
    std::string text = formatDailyHistory(rows);
    if (!store().setText(key::kDailyHistory, text)) return;
    auto history = std::make_shared<DailyHistory>();
    history->rows = std::move(rows);
    known() = {std::move(text), std::move(history)};
}

} // namespace

bool parseDayRow(std::string_view line, DayRow& row) {
    std::string_view fields[8];
    int n = 0;
    std::size_t at = 0;
    while (at <= line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (n == 8) return false;
        fields[n++] = line.substr(at, end - at);
        at = end + 1;
    }
    if (n != 7 && n != 8) return false;
    DayRow r;
    if (!parseDate(fields[0], r.date)) return false;
    if (fields[1].size() != 1) return false;
    const char state = fields[1][0];
    if (state != 'o' && state != 's' && state != 'l') return false;
    r.state = static_cast<DayState>(state);
    if (!readCount(fields[2], r.moves) || !readCount(fields[3], r.minSteps) ||
        !readCount(fields[4], r.hints) || !readCount(fields[5], r.stars) ||
        !readCount(fields[6], r.seconds))
        return false;
    if (r.stars > 3) return false;
    // A solve has moves and an unsolved day none; the game never writes otherwise.
    if (r.solved() != (r.moves > 0)) return false;
    if (r.solved() && r.minSteps > r.moves) return false;
    if (n == 8) {
        const DecodedCode decoded = decodeShareCode(fields[7]);
        if (decoded.ok() && fields[7].size() == kShareCodeLength) {
            // A code that decodes is its position's own code in capitals: ten years of rows
            // are read without encoding each again.
            r.code.assign(fields[7]);
            for (char& c : r.code)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        } else if (decoded.ok()) {
            r.code = encodeShareCode(decoded.board);
        }
    }
    row = r;
    return true;
}

std::string formatDayRow(const DayRow& row) {
    std::string text = formatDate(row.date);
    text += ' ';
    text += static_cast<char>(row.state);
    for (int v : {row.moves, row.minSteps, row.hints, row.stars, row.seconds}) {
        text += ' ';
        text += std::to_string(v);
    }
    if (!row.code.empty()) {
        text += ' ';
        text += row.code;
    }
    return text;
}

DailyHistory parseDailyHistory(std::string_view text) {
    DailyHistory history;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        DayRow row;
        if (parseDayRow(line, row))
            history.rows.push_back(row);
        else
            ++history.badRows;
    }
    // Rows may come in any order; the game's own writes are already in order.
    std::stable_sort(history.rows.begin(), history.rows.end(),
                     [](const DayRow& a, const DayRow& b) { return a.date < b.date; });
    std::vector<DayRow> joined;
    joined.reserve(history.rows.size());
    for (const DayRow& row : history.rows) {
        if (!joined.empty() && joined.back().date == row.date)
            join(joined.back(), row);
        else
            joined.push_back(row);
    }
    history.rows = std::move(joined);
    return history;
}

std::string formatDailyHistory(const std::vector<DayRow>& rows) {
    std::string text;
    text.reserve(rows.size() * 32);
    for (const DayRow& row : rows) {
        text += formatDayRow(row);
        text += '\n';
    }
    return text;
}

std::shared_ptr<const DailyHistory> storedDailyHistory() {
    std::string text = store().getText(key::kDailyHistory, "");
    KnownHistory& k = known();
    if (!k.history || text != k.text) {
        k.history = std::make_shared<const DailyHistory>(parseDailyHistory(text));
        k.text = std::move(text);
    }
    return k.history;
}

DailyHistory loadDailyHistory() {
    return *storedDailyHistory();
}

bool loadLatestSolve(CalendarDate& date) {
    return parseDate(store().getText(key::kDailyLatestSolve, ""), date);
}

void mergeDayRow(std::vector<DayRow>& rows, const DayRow& row) {
    auto it = std::lower_bound(rows.begin(), rows.end(), row.date,
                               [](const DayRow& r, const CalendarDate& d) { return r.date < d; });
    if (it != rows.end() && it->date == row.date)
        join(*it, row);
    else
        rows.insert(it, row);
}

bool recordDayOpened(const CalendarDate& date, int minSteps, const std::string& code) {
    DailyHistory history = loadDailyHistory();
    auto it = std::find_if(history.rows.begin(), history.rows.end(),
                           [&](const DayRow& r) { return r.date == date; });
    if (it != history.rows.end()) return false;
    DayRow row;
    row.date = date;
    row.minSteps = std::clamp(minSteps, 0, kMaxRowCount);
    row.code = code;
    mergeDayRow(history.rows, row);
    storeHistory(std::move(history.rows));
    store().flush();
    return true;
}

DayRow recordDaySolve(const DaySolve& solve) {
    DailyHistory history = loadDailyHistory();
    DayRow row;
    row.date = solve.date;
    row.state = solve.onItsDay ? DayState::Solved : DayState::SolvedLate;
    row.minSteps = std::clamp(solve.minSteps, 0, kMaxRowCount);
    row.moves = std::clamp(solve.moves, std::max(1, row.minSteps), kMaxRowCount);
    row.hints = std::clamp(solve.hints, 0, kMaxRowCount);
    row.stars = std::clamp(solve.stars, 0, 3);
    row.code = solve.code;
    auto it = std::lower_bound(history.rows.begin(), history.rows.end(), row.date,
                               [](const DayRow& r, const CalendarDate& d) { return r.date < d; });
    const bool known = it != history.rows.end() && it->date == row.date;
    // The time to the first solve: what earlier openings spent, and this one's.
    const int before = known ? it->seconds : 0;
    const bool firstSolve = !known || !it->solved();
    if (firstSolve)
        row.seconds = static_cast<int>(std::min<long long>(
            static_cast<long long>(before) + std::max(0, solve.seconds), kMaxRowCount));
    else
        row.seconds = before;
    mergeDayRow(history.rows, row);
    const DayRow stored =
        *std::lower_bound(history.rows.begin(), history.rows.end(), row.date,
                          [](const DayRow& r, const CalendarDate& d) { return r.date < d; });
    {
        // The row and the latest solve's date reach the file together or not at all.
        platform::SettingsStore::WriteGroup together(store());
        storeHistory(std::move(history.rows));
        store().setText(key::kDailyLatestSolve, formatDate(row.date));
    }
    store().flush();
    return stored;
}

void recordDayTime(const CalendarDate& date, int seconds) {
    if (seconds <= 0) return;
    DailyHistory history = loadDailyHistory();
    auto it = std::lower_bound(history.rows.begin(), history.rows.end(), date,
                               [](const DayRow& r, const CalendarDate& d) { return r.date < d; });
    // Only an unsolved day counts on: the time to the first solve is settled by it.
    if (it == history.rows.end() || !(it->date == date) || it->solved()) return;
    it->seconds = static_cast<int>(
        std::min<long long>(static_cast<long long>(it->seconds) + seconds, kMaxRowCount));
    storeHistory(std::move(history.rows));
    store().flush();
}
