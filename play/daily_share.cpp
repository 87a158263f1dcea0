/*
 * Builds one line of text from a day's record and the streak, appending the parts in the same
 * order in both languages. The words for hints depend on the count, while the late-solve note and
 * the code are left out when they do not apply.
 */
#include "play/daily_share.h"

namespace {

// One, or many: the English counts are singular for 1.
std::string count(int n, const char* one, const char* many) {
    // Zero takes the plural too: 0 gives "0 stars", 1 gives "1 star".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::string dailyShareLine(const DayRow& row, int streak, bool isJapanese) {
    const std::string date = formatDate(row.date);
    const std::string moves = std::to_string(row.moves);
    const std::string best = std::to_string(row.minSteps);
    std::string line;
    if (isJapanese) {
        line = "Quilvane " + date + "：" + moves + "手（最少" + best + "手）、";
        line += row.hints == 0 ? std::string("ヒントなし")
                               : "ヒント" + std::to_string(row.hints) + "回";
        line += "、星" + std::to_string(row.stars) + "つ";
        if (row.state == DayState::SolvedLate) line += "、後日クリア";
        line += "、連続" + std::to_string(streak) + "日";
        if (!row.code.empty()) line += "、コード " + row.code;
        return line;
    }
    line = "Quilvane " + date + ": " + count(row.moves, "move", "moves") + " (best " + best + "), ";
    line += row.hints == 0 ? std::string("no hints") : count(row.hints, "hint", "hints");
    line += ", " + count(row.stars, "star", "stars");
    if (row.state == DayState::SolvedLate) line += ", solved later";
    line += ", streak " + std::to_string(streak);
    // With an empty code the line ends at the streak, with no dangling label.
    if (!row.code.empty()) line += ", code " + row.code;
    return line;
}
