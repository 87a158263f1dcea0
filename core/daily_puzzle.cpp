/*
 * Turns a calendar date into a reproducible puzzle start. Text is checked and split into a date,
 * whose day count gives the weekday and so the difficulty, while its digits give the seed. No
 * clock is read and no state is kept, so equal dates give equal seeds and difficulties.
 */
#include "core/daily_puzzle.h"

#include <cstdio>

namespace {

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long daysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, so a leap day comes last and
    // shifts no later month.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Days since 1 March: 1 May gives (153 * 2 + 2) / 5 = 61, the lengths of March and April.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long long>(era) * 146097 + doe - 719468;
}

int number(std::string_view digits) {
    int n = 0;
    for (char c : digits) {
        // The -1 fails parseDate's lower bounds, so signs and spaces are refused too.
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Monday, Tuesday easy; Wednesday, Thursday medium; Friday, Saturday hard; Sunday expert.
constexpr Difficulty kByWeekday[7] = {Difficulty::Easy,   Difficulty::Easy, Difficulty::Medium,
                                      Difficulty::Medium, Difficulty::Hard, Difficulty::Hard,
                                      Difficulty::Expert};

} // namespace

bool parseDate(std::string_view text, CalendarDate& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const int y = number(text.substr(0, 4));
    const int m = number(text.substr(5, 2));
    const int d = number(text.substr(8, 2));
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return false;
    date = {y, m, d};
    return true;
}

int daysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

long long dayNumber(const CalendarDate& date) {
    return daysFromCivil(date.year, date.month, date.day);
}

CalendarDate dateOfDayNumber(long long z) {
    z += 719468;
    // Rounds down for negative z as well, keeping doe within 0 to 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes the leap days out before dividing: the last day, 146096, becomes 145999 and gives year
    // 399, not 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

std::string formatDate(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100,
                  date.day % 100);
    return text;
}

int weekdayOf(const CalendarDate& date) {
    // 1970-01-01 was a Thursday (3 counting from Monday).
    const long long days = daysFromCivil(date.year, date.month, date.day);
    // Before 1970 the remainder can be negative; day -1 gives (-1 + 7 + 3) % 7 = 2, a Wednesday.
    return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

Difficulty dailyDifficulty(const CalendarDate& date) {
    return kByWeekday[weekdayOf(date)];
}

// Dates parseDate accepts stay below 2^32, so the xor leaves the constant's high bits intact and
// distinct dates get distinct seeds.
std::uint64_t dailySeed(const CalendarDate& date) {
    // The date as the number YYYYMMDD, set apart from the small seeds of --seed.
    return 0xDA11'0000'0000'0000ull ^
           static_cast<std::uint64_t>(date.year * 10000 + date.month * 100 + date.day);
}

void startDailyPuzzle(PuzzleGenerator& generator, const CalendarDate& date) {
    generator.start(dailySeed(date), dailyDifficulty(date));
}
