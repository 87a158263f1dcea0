#pragma once

#include <cstddef>

namespace platform {

// A browser keeps the player's folders to itself: a file reaches the game through the page, by
// its file chooser or dropped on it, copied into the program's own files and handed to the
// stage as a file dropped on a desktop window is (Stage::setFileDropHandler). A folder dropped
// there arrives as a folder, a file the browser could not read as one that cannot be read, so
// that the reader refuses them as it refuses them on the desktop.
//
// From this call on the page takes files, each copied up to `largest` + 1 bytes: a reader with
// the limit `largest` still sees that a larger one is too large, and the page never holds
// more. Nothing on the desktop.
void acceptPageFiles(std::size_t largest);

// Whether files come through the page (a browser) rather than dropped on a window.
bool pageHasFileChooser();

// Opens the page's file chooser (it needs the player's tap of a moment ago, which a button
// press is); the file chosen arrives later as a dropped one. False where there is none.
bool choosePageFile();

} // namespace platform
