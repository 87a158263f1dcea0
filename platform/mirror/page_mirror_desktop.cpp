#include "platform/mirror/screen_mirror.h"

namespace platform {

// The desktop has no page: it speaks the announcements instead.
void attachPageMirror(Stage&, std::function<std::string()>) {}

} // namespace platform
