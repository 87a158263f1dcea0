// In a browser the page asks for the Web Lock before the program starts
// (web/browser_storage.js); while another tab holds it, Module.settingsHeldElsewhere is set,
// and it is cleared once the lock comes and the folder has been read again.
#include "platform/store/settings_folder_claim.h"

#include <emscripten.h>

namespace platform {

FolderClaim claimSettingsFolder() {
    const int state = EM_ASM_INT({
        if (Module.settingsHeldElsewhere) return 1;
        return Module.settingsLockHeld ? 0 : 2;
    });
    if (state == 1) return FolderClaim::HeldElsewhere;
    return state == 0 ? FolderClaim::Ours : FolderClaim::Unguarded;
}

bool canAskHolderToShow() {
    return EM_ASM_INT({ return typeof BroadcastChannel == 'undefined' ? 0 : 1; }) != 0;
}

bool askHolderToShow() {
    return EM_ASM_INT({ return Module.askHolderToShow ? Module.askHolderToShow() : 0; }) != 0;
}

bool holderHasShown() {
    return EM_ASM_INT({ return Module.holderHasShown ? 1 : 0; }) != 0;
}

} // namespace platform
