#pragma once

namespace platform {

// The sound and display libraries SDL loads print to standard error when there is no sound
// card (ALSA, a dozen lines) or no Wayland session ("XDG_RUNTIME_DIR is invalid"). SDL reports
// the failure itself, so their lines go to the debug log instead. Call before SDL starts the
// audio or the video subsystem; a library that is not installed is left alone.
void routeAlsaMessagesToDebugLog();
void routeWaylandMessagesToDebugLog();

} // namespace platform
