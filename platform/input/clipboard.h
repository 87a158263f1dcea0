#pragma once

#include <string>

namespace platform {

// Puts `text` on the system clipboard; false where the platform has none or refuses.
bool copyToClipboard(const std::string& text);

} // namespace platform
