/*
 * Small string helpers that split text at a separator and format numbers and today's date.
 */
#include "util/text.h"

#include "platform/base/clock.h"

#include <ctime>

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    // An empty s never enters the loop, so it gives no entries rather than one empty one.
    while (begin < s.size()) {
        std::size_t end = s.find(sep, begin);
        if (end == std::string::npos) {
            parts.push_back(s.substr(begin));
            break;
        }
        parts.push_back(s.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

namespace {

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    if (value < 10) text.insert(text.begin(), '0');
    return text;
}

} // namespace

std::string todayStr(const std::string& sep) {
    std::tm now = platform::clock().localTime();
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become 2024 and 03.
    return std::to_string(now.tm_year + 1900) + sep + twoDigits(now.tm_mon + 1) + sep +
           twoDigits(now.tm_mday);
}

std::string tostr(const int& value) {
    return std::to_string(value);
}
