/*
 * Decides who hears each touch and remembers it from begin to end. A new touch gets either one
 * owner or the set of observers present at that moment, and later phases go by that record, not by
 * asking again. Each dispatch compares the record with the current listeners, cancels what has
 * been covered, and groups the rest so that a listener gets its touches in one call. The records
 * are updated before the later phases' callbacks run, as handlers may change the scene.
 */
#include "platform/scene/touch_router.h"

#include <algorithm>
#include <functional>

namespace platform {
namespace {

using Handler = std::function<void(const Touches&)> TouchListener::*;
using Weak = std::weak_ptr<TouchListener>;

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

// An expired listener or an unset handler is passed over silently.
void call(const Weak& weak, Handler h, const Touches& touches) {
    // Held for the call: a handler may remove its own node.
    if (auto l = weak.lock(); l && (*l).*h) ((*l).*h)(touches);
}

// Null never matches; otherwise an expired listener would equal any expired entry in the list.
bool among(const std::vector<Weak>& list, const TouchListener* l) {
    return l && std::any_of(list.begin(), list.end(),
                            [l](const Weak& w) { return w.lock().get() == l; });
}

// Touches gathered per listener, in the order the listeners were first met.
struct Batches {
    std::vector<std::pair<Weak, Touches>> list;
    void add(const Weak& weak, const Touch& t) {
        // Compared by address, so touches 1 and 2 of one listener become a single call with both.
        const TouchListener* key = weak.lock().get();
        if (!key) return;
        for (auto& [w, touches] : list)
            if (w.lock().get() == key) {
                touches.push_back(t);
                return;
            }
        list.push_back({weak, Touches{t}});
    }
    void send(Handler h) const {
        for (const auto& [w, touches] : list) call(w, h, touches);
    }
};

} // namespace

void TouchRouter::dispatch(TouchPhase phase, const Touches& touches, const Listeners& listeners) {
    Handler h = handlerFor(phase);
    if (phase == TouchPhase::Began) {
        Touches unclaimed;
        for (const Touch& t : touches) {
            // Covers observed touches too, so a second begin cannot change who follows a touch.
            if (owner_.count(t.id) || observed_.count(t.id)) continue; // a repeat: ignore
            bool taken = false;
            for (const auto& weak : listeners.claimers) {
                auto l = weak.lock();
                if (!l || !l->claims || !l->claims(t)) continue;
                // Recorded before the call, so tracking() is already true inside the handler.
                owner_[t.id] = weak;
                call(weak, h, Touches{t});
                taken = true;
                break;
            }
            if (!taken) {
                // Stored even if there are no observers, so the touch counts as known until it
                // ends.
                observed_[t.id] = listeners.observers;
                unclaimed.push_back(t);
            }
        }
        if (unclaimed.empty()) return;
        for (const auto& weak : listeners.observers) call(weak, h, unclaimed);
        return;
    }
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    Batches owned, cut, followed;
    for (const Touch& t : touches) {
        if (auto it = owner_.find(t.id); it != owner_.end()) {
            if (among(listeners.covered, it->second.lock().get())) {
                cut.add(it->second, t);
                // Forgetting the owner here means the rest of this touch reaches nobody.
                owner_.erase(it);
            } else {
                owned.add(it->second, t);
            }
        } else if (auto seen = observed_.find(t.id); seen != observed_.end()) {
            auto& following = seen->second;
            for (auto w = following.begin(); w != following.end();) {
                if (among(listeners.covered, w->lock().get())) {
                    cut.add(*w, t);
                    w = following.erase(w);
                } else {
                    ++w;
                }
            }
        }
    }
    // In the observers' order of now; one that is hidden for the moment hears nothing.
    for (const auto& weak : listeners.observers)
        for (const Touch& t : touches)
            if (auto seen = observed_.find(t.id);
                seen != observed_.end() && among(seen->second, weak.lock().get()))
                followed.add(weak, t);
    // Done before sending, so a handler that calls cancelAll() does not cancel touches that have
    // just ended.
    if (ends)
        for (const Touch& t : touches) {
            owner_.erase(t.id);
            observed_.erase(t.id);
        }
    cut.send(&TouchListener::cancelled);
    owned.send(h);
    followed.send(h);
}

// Gathers everything and clears the records before calling out. The touches sent carry only their
// id; their points are empty.
void TouchRouter::cancelAll() {
    Batches open;
    for (auto& [id, weak] : owner_) open.add(weak, Touch{id, {}, {}, {}});
    for (auto& [id, following] : observed_)
        for (const Weak& weak : following) open.add(weak, Touch{id, {}, {}, {}});
    owner_.clear();
    observed_.clear();
    open.send(&TouchListener::cancelled);
}

} // namespace platform
