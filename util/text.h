#pragma once

#include <string>
#include <vector>

// Cuts s at every sep. Separators at the start or side by side give empty entries; one at
// the very end does not, so "9,0,12," is three entries.
std::vector<std::string> split(const std::string& s, char sep);

// Today's local date as year, month and day joined by sep, month and day two digits wide.
std::string todayStr(const std::string& sep);

// The value in decimal.
std::string tostr(const int& value);
