#pragma once

#include <string>

namespace platform {

// The part of the page's address after '#' (without it), at most a few hundred characters of
// it; empty outside a browser.
std::string pageFragment();

} // namespace platform
