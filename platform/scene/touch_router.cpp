/*
 * Delivers touches to listeners and remembers who has each one until it ends or is cancelled. A
 * touch that begins goes to the first claimer that accepts it, and its later phases go to that
 * listener alone. If none accepts it, its id goes into observed_ and its phases go to the
 * observers passed with each call. cancelAll closes whatever is open by sending a cancelled phase
 * through the same dispatch.
 */
#include "platform/scene/touch_router.h"

#include <functional>

namespace platform {
namespace {

using Handler = std::function<void(const Touches&)> TouchListener::*;

Handler handlerFor(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return &TouchListener::began;
    case TouchPhase::Moved:
        return &TouchListener::moved;
    case TouchPhase::Ended:
        return &TouchListener::ended;
    case TouchPhase::Cancelled:
        return &TouchListener::cancelled;
    }
    return &TouchListener::cancelled;
}

void call(const std::weak_ptr<TouchListener>& weak, Handler h, const Touches& touches) {
    // Held for the call: a handler may remove its own node.
    if (auto l = weak.lock(); l && (*l).*h) ((*l).*h)(touches);
}

} // namespace

void TouchRouter::dispatch(TouchPhase phase, const Touches& touches, const Listeners& listeners) {
    Handler h = handlerFor(phase);
    Touches unclaimed;
    if (phase == TouchPhase::Began) {
        for (const Touch& t : touches) {
            if (owner_.count(t.id) || observed_.count(t.id)) continue; // a repeat: ignore
            bool taken = false;
            for (const auto& weak : listeners.claimers) {
                auto l = weak.lock();
                if (!l || !l->claims || !l->claims(t)) continue;
                owner_[t.id] = weak;
                call(weak, h, Touches{t});
                taken = true;
                break;
            }
            if (!taken) {
                observed_.insert(t.id);
                unclaimed.push_back(t);
            }
        }
    } else {
        std::map<const TouchListener*, std::pair<std::weak_ptr<TouchListener>, Touches>> owned;
        for (const Touch& t : touches) {
            if (auto it = owner_.find(t.id); it != owner_.end()) {
                // Groups the touches by owner, so a listener with two fingers down gets both in
                // one call. Owners that are gone share the null key, which is skipped below.
                auto& slot = owned[it->second.lock().get()];
                slot.first = it->second;
                slot.second.push_back(t);
            } else if (observed_.count(t.id)) {
                unclaimed.push_back(t);
            }
        }
        // The ids are forgotten before any handler runs, so a handler that calls back into the
        // router finds these touches closed; owned still knows whom to tell.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            for (const Touch& t : touches) {
                owner_.erase(t.id);
                observed_.erase(t.id);
            }
        }
        for (auto& [key, slot] : owned)
            if (key) call(slot.first, h, slot.second);
    }
    if (unclaimed.empty()) return;
    for (const auto& weak : listeners.observers) call(weak, h, unclaimed);
}

void TouchRouter::cancelAll(const Listeners& listeners) {
    Touches open;
    // Only the ids count here; the locations are left at their defaults, so a cancelled handler
    // should not read them.
    for (auto& [id, weak] : owner_) open.push_back(Touch{id, {}, {}, {}});
    for (int id : observed_) open.push_back(Touch{id, {}, {}, {}});
    if (!open.empty()) dispatch(TouchPhase::Cancelled, open, listeners);
    owner_.clear();
    observed_.clear();
}

} // namespace platform
