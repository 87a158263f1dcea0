// Input for the stage: SDL events translated to touches and keys in design units, and
// their delivery to the overlay and the running scene.
#include "platform/access/access_prefs.h"
#include "platform/scene/stage.h"

namespace platform {
namespace {

// Visible nodes front to back (the reverse of drawing order), split where a node that holds
// the input stands: it and what is in front of it reach the input, the rest is covered.
struct InputOrder {
    // These are plain pointers into the live trees, so callers copy the listeners out before
    // running a handler that might remove a node.
    std::vector<Node*> reached, covered;
    bool held = false;
};

// Relies on children() being sorted by ascending zOrder. Children at -1, 0 and 2 are visited as 2,
// 0, the node itself, then -1. An invisible or removed node hides its whole subtree from input.
void frontToBack(Node& node, InputOrder& out) {
    if (!node.isVisible() || node.isRemoved()) return;
    std::vector<Node*> kids = node.children();
    auto it = kids.rbegin();
    for (; it != kids.rend() && (*it)->zOrder() >= 0; ++it) frontToBack(**it, out);
    (out.held ? out.covered : out.reached).push_back(&node);
    for (; it != kids.rend(); ++it) frontToBack(**it, out);
    // Set only after the node's whole subtree, so a box's own children, even those drawn behind
    // it, still get input. Whatever is visited later counts as covered.
    if (node.holdsInput()) out.held = true;
}

// The overlay goes first and `held` carries over, so an overlay node that holds the input covers
// the entire scene.
InputOrder inputOrder(Node* overlay, Node* scene) {
    InputOrder order;
    if (overlay) frontToBack(*overlay, order);
    if (scene) frontToBack(*scene, order);
    return order;
}

// F7 speech, F8 high contrast, F9 reduced motion: the player's, in every screen alike.
bool toggledAccessPref(const KeyPress& press) {
    if (press.key != Key::F7 && press.key != Key::F8 && press.key != Key::F9) return false;
    // A repeat is swallowed without toggling; otherwise holding the key down would flip the
    // setting back and forth.
    if (press.repeat) return true;
    AccessPrefs prefs = accessPrefs();
    if (press.key == Key::F7) prefs.speech = !prefs.speech;
    if (press.key == Key::F8) prefs.highContrast = !prefs.highContrast;
    if (press.key == Key::F9) prefs.reducedMotion = !prefs.reducedMotion;
    setAccessPrefs(prefs);
    return true;
}

} // namespace

// A waiting End does not count, since it brings no other scene up.
bool Stage::sceneChanging() const {
    for (const PendingChange& change : pending_)
        if (change.kind != PendingChange::Kind::End) return true;
    return false;
}

// Null while a flip runs or a scene change is queued, which leaves the overlay as the only
// receiver of input.
Node* Stage::inputScene() const {
    return inTransition() || sceneChanging() ? nullptr : runningScene();
}

// A listener with a `claims` function is asked for each new touch, one without merely observes.
// Covered listeners of both kinds share one list, which the router needs to cancel touches they
// already had.
TouchRouter::Listeners Stage::touchListeners() const {
    const InputOrder order = inputOrder(overlay_.get(), inputScene());
    TouchRouter::Listeners all;
    for (Node* n : order.reached)
        for (const auto& l : n->touchListeners())
            (l->claims ? all.claimers : all.observers).push_back(l);
    for (Node* n : order.covered)
        for (const auto& l : n->touchListeners()) all.covered.push_back(l);
    return all;
}

// Fills in each touch's start and previous point by its id. Began at (0,0), moved to (10,5), then
// to (12,5): the last event carries start (0,0) and previous (10,5).
void Stage::touch(TouchPhase phase, const Touches& touches) {
    Touches filled = touches;
    if (phase == TouchPhase::Began) focus_.pointerUsed();
    for (Touch& t : filled) {
        if (phase == TouchPhase::Began) touchStarts_[t.id] = touchLast_[t.id] = t.location;
        auto start = touchStarts_.find(t.id);
        // An id with no recorded start falls back to its own location, so it shows no movement.
        t.startLocation = start != touchStarts_.end() ? start->second : t.location;
        auto last = touchLast_.find(t.id);
        t.previous = last != touchLast_.end() ? last->second : t.location;
        touchLast_[t.id] = t.location;
        // The touch already carries its copies, so the records can go before the handlers run, and
        // the id is free for a new touch.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            touchStarts_.erase(t.id);
            touchLast_.erase(t.id);
        }
    }
    router_.dispatch(phase, filled, touchListeners());
}

// Weak pointers, because a handler run for one listener may destroy another further down the list.
// Covered nodes are left out altogether.
std::vector<std::weak_ptr<KeyListener>> Stage::keyListeners() const {
    std::vector<std::weak_ptr<KeyListener>> listeners;
    for (Node* n : inputOrder(overlay_.get(), inputScene()).reached)
        for (const auto& l : n->keyListeners()) listeners.push_back(l);
    return listeners;
}

// A press goes to the access keys, then to the claiming listeners front to back, then to the
// focus, and last to the listeners that claim nothing. The first taker ends it, even a claimer
// that has no `pressed` handler.
void Stage::keyPressed(const KeyPress& press) {
    if (toggledAccessPref(press)) {
        invalidate();
        return;
    }
    const auto listeners = keyListeners();
    for (const auto& weak : listeners) {
        auto l = weak.lock();
        if (!l || !l->claimsPress || !l->claimsPress(press)) continue;
        if (l->pressed) l->pressed(press);
        return;
    }
    // Checked again here because the focus works on the running scene directly, not through
    // inputScene().
    if (!inTransition() && !sceneChanging() && runningScene() &&
        focus_.keyPressed(*runningScene(), press))
        return;
    // A listener that has claimsPress but declined this press is skipped, so it does not hear it
    // after all.
    for (const auto& weak : listeners)
        if (auto l = weak.lock(); l && !l->claimsPress && l->pressed) l->pressed(press);
}

// The access keys are dropped here as their presses were. Unlike with presses, the focus is asked
// before the claiming listeners, and those are asked through `claims`, not claimsPress.
void Stage::keyReleased(Key key) {
    if (key == Key::F7 || key == Key::F8 || key == Key::F9) return;
    if (focus_.takeRelease(key)) return;
    const auto listeners = keyListeners();
    // Held for the call: a handler may remove its own node.
    for (const auto& weak : listeners) {
        auto l = weak.lock();
        if (!l || !l->claims || !l->claims(key)) continue;
        if (l->released) l->released(key);
        return;
    }
    for (const auto& weak : listeners)
        if (auto l = weak.lock(); l && !l->claims && l->released) l->released(key);
}

// Goes by way of pixels, because on a high-density display window units and pixels differ.
Vec2 Stage::designPoint(float windowX, float windowY) const {
    Vec2 px = view_->windowToPixel({windowX, windowY});
    return view_->fit().pixelToDesign(px);
}

// Both the app events and minimising the window lead here, so the flag keeps the callback to one
// run per real change.
void Stage::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    if (onBackground_) onBackground_();
}

void Stage::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (onForeground_) onForeground_();
}

void Stage::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        end();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // After a device reset SDL's old textures are no longer valid, so they must be dropped
        // before the next draw.
        view_->renderer().forgetTextures();
        invalidate();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground();
            invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            invalidate();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports fingers as mouse events under SDL_TOUCH_MOUSEID. Without this test a
        // tap would arrive twice, as the mouse's touch 0 and as a finger.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        touch(TouchPhase::Began,
              {Touch{0,
                     designPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                     {},
                     {}}});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Told even with no button down, as moving the mouse already counts as using the pointer.
        focus_.pointerUsed();
        if (!mouseDown_) break;
        touch(TouchPhase::Moved,
              {Touch{0,
                     designPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                     {},
                     {}}});
        break;
    case SDL_MOUSEBUTTONUP:
        // A release whose press was never taken here is ignored, so each Ended has a Began before
        // it.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            !mouseDown_)
            break;
        mouseDown_ = false;
        touch(TouchPhase::Ended,
              {Touch{0,
                     designPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                     {},
                     {}}});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto it = fingers_.find(e.tfinger.fingerId);
        if (it == fingers_.end()) {
            // Motion or lifting of a finger that was never seen to go down is dropped.
            if (e.type != SDL_FINGERDOWN) break;
            // Picks the smallest free id from 1 up, as 0 is the mouse's. With 1 and 3 in use, 1 is
            // found taken and the loop stops at 2.
            int id = 1;
            for (bool taken = true; taken; ++id) {
                taken = false;
                for (auto& [f, used] : fingers_) taken = taken || used == id;
                if (!taken) break;
            }
            it = fingers_.emplace(e.tfinger.fingerId, id).first;
        }
        DesignFit fit = view_->fit();
        // SDL gives finger positions as fractions of the window, so 0.5 across 1280 pixels becomes
        // 640.
        Vec2 px{e.tfinger.x * static_cast<float>(fit.pixelWidth),
                e.tfinger.y * static_cast<float>(fit.pixelHeight)};
        Touch t{it->second, fit.pixelToDesign(px), {}, {}};
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        // `t` holds the id by now, so the entry can go before the handlers run.
        if (e.type == SDL_FINGERUP) fingers_.erase(it);
        touch(phase, {t});
        break;
    }
    case SDL_KEYDOWN:
        // F11 belongs to the window: it switches full screen in every app.
        if (e.key.keysym.sym == SDLK_F11) {
            // Only the first press switches; key repeat would toggle the window over and over.
            if (!e.key.repeat) view_->setFullscreen(!view_->isFullscreen());
            invalidate();
            break;
        }
        keyPressed(keyPressFromSdl(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0));
        break;
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_F11) break;
        keyReleased(keyFromSdl(e.key.keysym.sym));
        break;
    case SDL_DROPFILE:
        if (e.drop.file) {
            // Copied first, since the path is read after SDL's buffer has been freed.
            const std::string path = e.drop.file;
            // SDL hands the path over: it is ours to free.
            SDL_free(e.drop.file);
            fileDropped(path);
        }
        break;
    default:
        break;
    }
}

} // namespace platform
