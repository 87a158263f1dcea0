#pragma once

#include <string>

namespace platform {

// What stands at `path` (links followed) when it is something other than a regular file: "a
// FIFO", "a socket", "a character device", "a block device", "a folder"; nullptr when there is
// a regular file or nothing at all. Opening a FIFO waits for a writer forever, and a device or
// socket is nothing to keep settings in, so such a path is never opened.
const char* notARegularFile(const std::string& path);

} // namespace platform
