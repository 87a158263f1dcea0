#pragma once

#include <optional>

namespace platform {

// Some browsers erase a site's storage after a while without a visit, or when the device runs
// short, unless the site asked to keep it (the Storage API's persistence request) and was
// granted that. The desktop's files stay: there is nothing to ask there.

// Whether the page runs as an installed app (its own window, from the home screen), where a
// browser is most willing to keep its storage. False on the desktop.
bool runsAsInstalledApp();

// Asks the browser to keep the page's storage; it answers later (it may ask the player first):
// poll takeLastingStorageAnswer. False where there is nothing to ask.
bool requestLastingStorage();
// The answer once it has come (true: kept); nothing while it is on its way or none was asked.
std::optional<bool> takeLastingStorageAnswer();

} // namespace platform
