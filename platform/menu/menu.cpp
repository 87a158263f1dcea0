/*
 * Turns touches into button presses and stacks a menu's children in a column. One touch is
 * followed at a time: a claim needs a pressable button under it and no button tracked, the start
 * remembers that button, moves update its pressed state, and the end or a cancel lets it go. Only
 * an end over the button activates it.
 */
#include "platform/menu/menu.h"

#include <cmath>

namespace platform {

Menu::Menu() {
    TouchListener l;
    l.claims = [this](const Touch& t) { return !tracked_ && buttonAt(t.location) != nullptr; };
    l.began = [this](const Touches& touches) {
        const Touch& t = touches.front();
        tracked_ = refOf(buttonAt(t.location));
        trackedTouch_ = t.id;
        if (tracked_) tracked_->setPressed(true);
    };
    l.moved = [this](const Touches& touches) {
        for (const Touch& t : touches)
            if (t.id == trackedTouch_ && tracked_)
                tracked_->setPressed(tracked_->hitsWorldPoint(t.location));
    };
    l.ended = [this](const Touches& touches) {
        for (const Touch& t : touches) {
            if (t.id != trackedTouch_) continue;
            Ref<Button> button = tracked_;
            // Tracking is reset before activate, so the callback finds the menu ready for a new
            // touch.
            tracked_.reset();
            trackedTouch_ = -1;
            if (!button) continue;
            bool over = button->hitsWorldPoint(t.location);
            button->setPressed(false);
            if (over && button->isEnabled()) button->activate();
        }
    };
    l.cancelled = [this](const Touches&) {
        if (tracked_) tracked_->setPressed(false);
        tracked_.reset();
        trackedTouch_ = -1;
    };
    addTouchListener(std::move(l));
}

Button* Menu::buttonAt(Vec2 world) const {
    // The last child is tried first, so it wins where hit areas overlap.
    std::vector<Node*> kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* button = dynamic_cast<Button*>(*it);
        if (button && button->isVisible() && button->isEnabled() && button->hitsWorldPoint(world))
            return button;
    }
    return nullptr;
}

void Menu::alignVertically(float spacing) {
    std::vector<Node*> kids = children();
    float total = 0;
    for (Node* k : kids) total += k->contentSize().height * std::fabs(k->scaleY());
    // Without the test, size() - 1 would wrap round for an empty menu.
    if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    // The column is centred on y = 0: heights 40 and 20 with spacing 10 total 70, so top starts at
    // 35 and the centres land at 15 and -25.
    float top = total / 2;
    for (Node* k : kids) {
        float h = k->contentSize().height * std::fabs(k->scaleY());
        k->setPosition(0, top - h / 2);
        top -= h + spacing;
    }
}

} // namespace platform
