#include "platform/menu/button.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Button::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled_) pressed_ = false;
    onEnabledChanged();
}

Rect Button::hitRect() const {
    const Vec2 a = toWorld({0, 0});
    const Vec2 b = toWorld({contentSize().width, contentSize().height});
    Rect r{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}};
    const Vec2 centre{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    r.size.width = std::max(r.size.width, minimumHit_.width);
    r.size.height = std::max(r.size.height, minimumHit_.height);
    r.origin = {centre.x - r.size.width / 2, centre.y - r.size.height / 2};
    return r;
}

bool Button::hitsWorldPoint(Vec2 world) const {
    if (minimumHit_.width <= 0 && minimumHit_.height <= 0) return containsWorldPoint(world);
    return hitRect().contains(world);
}

void Button::activate() {
    if (!enabled_) return;
    // Copy first: the callback may remove this button (and so its callback) from the tree.
    Callback cb = callback_;
    if (cb) cb(*this);
}

} // namespace platform
