/*
 * Fixed answers for the desktop: no request is ever started, so polling stays empty.
 */
#include "platform/store/lasting_storage.h"

namespace platform {

bool runsAsInstalledApp() {
    return false;
}

bool requestLastingStorage() {
    return false;
}

std::optional<bool> takeLastingStorageAnswer() {
    return std::nullopt;
}

} // namespace platform
