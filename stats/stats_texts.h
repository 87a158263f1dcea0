/*
 * Holds the screen's wording as compile-time pairs, Japanese first and English second, and turns
 * them into finished strings. A pair with a placeholder goes through filled, which works on
 * whatever wording Text::shown() gives. monthName is told the language by its caller instead,
 * because the order of year and month changes with it.
 */
#pragma once

#include "levels/text.h"

#include <string>

// Every text of the statistics screen, both languages side by side. "{n}" stands for the
// number the text is about.
namespace statstext {

inline constexpr Text kTitle{"今日のパズルの成績", "Daily statistics"};
inline constexpr Text kPlayed{"遊んだ日", "Played"};
inline constexpr Text kSolved{"解いた日", "Solved"};
inline constexpr Text kShareSolved{"解いた割合", "Solve rate"};
inline constexpr Text kCurrentStreak{"いまの連続", "Streak"};
inline constexpr Text kBestStreak{"最長の連続", "Best streak"};
inline constexpr Text kPercent{"{n}%", "{n}%"};
inline constexpr Text kDays{"{n}日", "{n} days"};
// Kept apart from kDays because "{n} days" would read "1 days" in English.
inline constexpr Text kOneDay{"1日", "1 day"};
inline constexpr Text kBarsCaption{"最少手数との差", "Moves over the minimum"};
// The first four ranges meet without gap or overlap: 0, 1 to 5, 6 to 20, 21 and up. The last entry
// is not a range.
inline constexpr Text kBars[5] = {{"最少", "Perfect"},
                                  {"1-5", "1-5"},
                                  {"6-20", "6-20"},
                                  {"21以上", "Over 20"},
                                  {"ヒント", "Hints"}};
inline constexpr Text kLatest{"最新", "latest"};
// The calendar's key, and its month and weekdays (Monday first).
inline constexpr Text kKeyPerfect{"最少", "perfect"};
inline constexpr Text kKeySolved{"クリア", "solved"};
inline constexpr Text kKeyLate{"後日(連続外)", "later, no streak"};
inline constexpr Text kKeyOpened{"未クリア", "unsolved"};
inline constexpr Text kMonths[12] = {
    {"1月", "January"},   {"2月", "February"}, {"3月", "March"},     {"4月", "April"},
    {"5月", "May"},       {"6月", "June"},     {"7月", "July"},      {"8月", "August"},
    {"9月", "September"}, {"10月", "October"}, {"11月", "November"}, {"12月", "December"}};
inline constexpr Text kWeekdays[7] = {{"月", "Mo"}, {"火", "Tu"}, {"水", "We"}, {"木", "Th"},
                                      {"金", "Fr"}, {"土", "Sa"}, {"日", "Su"}};
inline constexpr Text kShare{"シェア", "Share"};
inline constexpr Text kCopied{"（コピーしました）", "(copied)"};
inline constexpr Text kShared{"（シェアしました）", "(shared)"};
inline constexpr Text kNotShared{"シェアできませんでした", "Could not share"};
inline constexpr Text kNothingToShare{"まだ解いた日がありません", "No day solved yet"};
// The field to pass to filled here is "{date}"; with "{n}" nothing would match and the braces
// would stay.
inline constexpr Text kNotYet{"{date}のパズルはまだありません", "{date} has not come yet"};
inline constexpr Text kTooEarly{"パズルは{date}からです", "Puzzles begin on {date}"};
// "{n}" is the per mille done, shown as a percentage.
inline constexpr Text kMaking{"作っています… {n}%", "Making the puzzle... {n}%"};
inline constexpr Text kGaveUp{"パズルを作れませんでした", "No puzzle could be made"};

// The text with `value` in place of `field` ("{n}", "{date}").
inline std::string filled(const Text& text, const std::string& field, const std::string& value) {
    std::string s = text.shown();
    // Only the first match is replaced, and a text without the field comes back unchanged. "{n}
    // days" with "12" becomes "12 days".
    const std::size_t at = s.find(field);
    if (at != std::string::npos) s.replace(at, field.size(), value);
    return s;
}

// "January 2027", "2027年1月".
inline std::string monthName(int year, int month, bool isJapanese) {
    // Maps 1 to 12 % 12 = 0 and 12 to 23 % 12 = 11. Month 0 also lands on 11, but the year is
    // printed as passed.
    const Text& name = kMonths[(month + 11) % 12];
    if (isJapanese) return std::to_string(year) + "年" + name.japanese;
    return std::string(name.english) + " " + std::to_string(year);
}

} // namespace statstext
