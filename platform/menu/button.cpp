/*
 * Settles where a button can be hit, whether a press reaches its callback and what name a screen
 * reader gets. The hit tests work in world units from the node's transform, and the name is worked
 * out afresh at each call, so a changed caption needs no update here.
 */
#include "platform/menu/button.h"

#include "platform/nodes/label.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Button::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The flag is cleared directly, without a call to the virtual setPressed; a button disabled in
    // mid-press thus stops reporting itself pressed.
    if (!enabled_) pressed_ = false;
    onEnabledChanged();
}

Rect Button::hitRect() const {
    const Vec2 a = toWorld({0, 0});
    const Vec2 b = toWorld({contentSize().width, contentSize().height});
    // A negative scale swaps the corners, hence min and fabs.
    Rect r{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}};
    const Vec2 centre{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    r.size.width = std::max(r.size.width, minimumHit_.width);
    r.size.height = std::max(r.size.height, minimumHit_.height);
    // Growth goes both ways from the centre: a 20 x 60 picture at (100, 100) with a minimum of 44
    // x 44 becomes 44 x 60 at (88, 100).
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

namespace {

// Depth first, in child order. An invisible child hides all below it, while an empty label is
// passed over but its children are still searched.
const Label* firstLabel(const Node& node) {
    for (const Node* child : node.children()) {
        if (!child->isVisible()) continue;
        if (const auto* label = dynamic_cast<const Label*>(child); label && !label->text().empty())
            return label;
        if (const Label* below = firstLabel(*child)) return below;
    }
    return nullptr;
}

// A caption broken over lines is one name.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// "images/arrow_back_white.png" -> "arrow back": the ink words only say how it is drawn.
std::string pictureWords(std::string name) {
    if (const auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    // The strict size test spares a name that is nothing but an ink word, which would otherwise
    // end up empty.
    for (const std::string ink : {"_black", "_white", "_gray", "-white", "-gray", "-black"})
        if (name.size() > ink.size() &&
            name.compare(name.size() - ink.size(), ink.size(), ink) == 0)
            name.erase(name.size() - ink.size());
    for (char& c : name)
        if (c == '_' || c == '-') c = ' ';
    return name;
}

} // namespace

std::string Button::accessibleName() const {
    if (!accessibleName_.empty()) return accessibleName_;
    if (const Label* caption = firstLabel(*this)) return oneLine(caption->text());
    return pictureWords(detail());
}

} // namespace platform
