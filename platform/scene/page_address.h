#pragma once

#include <string>

namespace platform {

// The part of the page's address after '#' (without it), at most a few hundred characters of
// it; empty outside a browser.
std::string pageFragment();

// The page's own address without its '#' part, to link back to it; empty outside a browser.
std::string pageAddress();

// False while the page still fetches the pictures of the screens after the title (it then shows
// that the game waits for them); always true outside a browser.
bool laterScreensReady();

} // namespace platform
