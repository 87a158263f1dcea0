#pragma once

#include <cstddef>
#include <string>

namespace platform {

enum class FileFault {
    None,
    Missing,    // nothing at the path
    NotAFile,   // a folder, FIFO, socket or device: see `what`
    Unreadable, // no permission, or a read that failed
    TooLarge,   // more than the limit
};

struct FileText {
    FileFault fault = FileFault::None;
    const char* what = ""; // NotAFile: "a folder", "a FIFO", ...
    std::string text;

    bool ok() const { return fault == FileFault::None; }
};

// A regular file of at most `limit` bytes, whole. The path is opened without blocking and
// checked before any read, so a FIFO never makes the game wait for a writer.
FileText readTextFile(const std::string& path, std::size_t limit);

// Standard input to its end, refused past `limit` bytes (what came is dropped).
FileText readStandardInput(std::size_t limit);

// Writes `text` to `path` whole: into a new file beside it, synced, then renamed over it, so
// the path never holds half a text. False with `why` when it failed; nothing is left behind.
// Refuses a path where a folder, FIFO or device stands.
bool writeTextFile(const std::string& path, const std::string& text, std::string& why);

} // namespace platform
