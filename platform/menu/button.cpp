#include "platform/menu/button.h"

namespace platform {

void Button::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled_) pressed_ = false;
    onEnabledChanged();
}

void Button::activate() {
    if (!enabled_) return;
    // Copy first: the callback may remove this button (and so its callback) from the tree.
    Callback cb = callback_;
    if (cb) cb(*this);
}

} // namespace platform
