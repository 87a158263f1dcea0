#pragma once

namespace platform {
class Stage;
}

// In a browser, asks it to keep the game's storage at the moment it is most likely to agree
// (levels/lasting_storage.h), keeps its answer, and after a refusal says once, in a message box
// over the first calm screen (not the game screen, no flip, no other box), that an export keeps
// progress safe. Nothing happens on the desktop, whose files stay.
void askToKeepStorage(platform::Stage& stage);
