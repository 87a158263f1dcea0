#pragma once

#include <string>

namespace platform {

// Tells a player who cannot see the screen what just happened: the speech service says it
// while speech is on, and in a browser the page's polite live region reads it out. A passing
// line (a move) may be cut short by the next one.
void announce(const std::string& text, const std::string& language, bool passing = false);

} // namespace platform
