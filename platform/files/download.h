#pragma once

#include <string>

namespace platform {

// Hands `text` to the browser as a download named `name` (into its downloads folder, or its
// save dialog where the player asked for one). False where there are no downloads: the
// desktop, which writes files itself.
bool offerDownload(const std::string& name, const std::string& text);

} // namespace platform
