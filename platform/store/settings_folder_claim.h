#pragma once

namespace platform {

// One copy of the game at a time on a settings folder: two copies writing one file would each
// write back what they read before the other's changes, and one player's progress would be
// lost. The claim is an advisory lock held until the process ends, so a crash or a kill gives
// it back: flock on "settings.lock" beside the file on the desktop, a Web Lock that every tab
// of the page asks for in a browser.
enum class FolderClaim {
    Ours,          // this process holds the folder
    HeldElsewhere, // another copy of the game holds it
    Unguarded,     // no lock can be had here (no folder, a file system without locks): go on
};

// Claims the folder settingsStore() uses. Cheap to call again: a claim held stays held, and
// one held elsewhere is tried again, so a copy that waits can ask once a second.
FolderClaim claimSettingsFolder();

// A copy that waits may ask the copy that holds the folder to show itself: in a browser the
// other tab is asked, over the page's channel between its tabs, to come forward (where the
// browser lets a page do so) and to mark its name in the tab strip. No such call can be made
// on the desktop or in a browser without the channel: there askHolderToShow() asks nothing and
// is false.
bool canAskHolderToShow();
bool askHolderToShow();
// True once the holder has answered the last call to show itself.
bool holderHasShown();

// The lock file beside the settings file.
inline constexpr const char* kSettingsLockName = "settings.lock";

// Where "settings.lock" is something no lock can be taken on (a folder, a FIFO, a socket, a
// link, a file this user may not open), the lock is the first of "settings-2.lock",
// "settings-3.lock", ... up to this number that can be locked: every copy tries them in the
// same order, so all of them meet on the same file.
inline constexpr int kSettingsLockCandidates = 8;

} // namespace platform
