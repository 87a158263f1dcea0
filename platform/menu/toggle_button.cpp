/*
 * Holds several buttons as children at one spot and shows just the selected one. Each change of
 * selection goes through showSelected(), which resizes the toggle, hides the other items and
 * recentres them all. activate() moves the selection first and only then lets the base button act,
 * so a callback sees the new index.
 */
#include "platform/menu/toggle_button.h"

#include <cmath>

namespace platform {

std::unique_ptr<ToggleButton> ToggleButton::create(std::vector<std::unique_ptr<Button>> items,
                                                   Callback callback) {
    auto toggle = std::make_unique<ToggleButton>();
    // Null entries are skipped and later items move up: {a, null, b} gives b index 1.
    for (auto& item : items)
        if (item) toggle->items_.push_back(toggle->addChild(std::move(item)));
    toggle->setCallback(std::move(callback));
    toggle->showSelected();
    return toggle;
}

Button* ToggleButton::item(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

void ToggleButton::setSelectedIndex(std::size_t index) {
    if (index >= items_.size()) return;
    selected_ = index;
    showSelected();
}

void ToggleButton::showSelected() {
    Size box;
    if (Button* shown = item(selected_)) {
        Size s = shown->contentSize();
        // A flipped item has a negative scale; the absolute value keeps the box positive, so width
        // 100 at scale -0.5 gives 50.
        box = {s.width * std::fabs(shown->scaleX()), s.height * std::fabs(shown->scaleY())};
    }
    setContentSize(box);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]) continue;
        items_[i]->setVisible(i == selected_);
        items_[i]->setPressed(false);
        items_[i]->setPosition(box.width / 2, box.height / 2);
    }
}

void ToggleButton::setPressed(bool pressed) {
    Button::setPressed(pressed);
    if (Button* shown = item(selected_)) shown->setPressed(pressed);
}

void ToggleButton::activate() {
    // The empty check also keeps the modulo below from dividing by zero. With three items, index 2
    // goes to (2 + 1) % 3 = 0.
    if (!isEnabled() || items_.empty()) return;
    setSelectedIndex((selected_ + 1) % items_.size());
    Button::activate();
}

std::string ToggleButton::detail() const {
    return "item " + std::to_string(selected_);
}

std::string ToggleButton::accessibleName() const {
    if (!givenName().empty()) return givenName();
    const Button* shown = item(selected_);
    return shown ? shown->accessibleName() : Button::accessibleName();
}

} // namespace platform
