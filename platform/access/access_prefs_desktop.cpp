#include "platform/access/access_prefs.h"

namespace platform {

// The desktop has no preference the game could read for all its desktops alike: the keys and
// the command line set them.
void followSystemAccessPrefs() {}

} // namespace platform
