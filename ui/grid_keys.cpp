/*
 * Decides whether a key belongs to a screen's grid or to the focus ring over its buttons. Each
 * function looks up the running scene afresh and asks the stage's ring about it, so no state is
 * kept here.
 */
#include "ui/grid_keys.h"

#include "platform/scene/stage.h"

using namespace platform;

namespace {

// A non-null result also proves that Stage::current() is non-null, which is why the callers below
// use the stage without checking it again.
Scene* runningScene() {
    Stage* stage = Stage::current();
    return stage ? stage->runningScene() : nullptr;
}

} // namespace

bool gridClaimsKey(const KeyPress& k) {
    Scene* scene = runningScene();
    if (k.ctrl || k.alt || !scene) return false;
    FocusRing& ring = Stage::current()->focusRing();
    // Tab is settled by the ring alone, before the test for grid keys, because its answer depends
    // on where the ring stands and not just on whether it shows.
    if (k.key == Key::Tab) return ring.leavesByTab(*scene, k);
    const bool gridKey = k.key == Key::Left || k.key == Key::Right || k.key == Key::Up ||
                         k.key == Key::Down || k.key == Key::Enter || k.key == Key::Space;
    return gridKey && !ring.showsIn(*scene);
}

bool focusRingShown() {
    Scene* scene = runningScene();
    return scene && Stage::current()->focusRing().showsIn(*scene);
}

Button* focusedButton() {
    Scene* scene = runningScene();
    return scene ? Stage::current()->focusRing().focusedIn(*scene) : nullptr;
}

void hideFocusRing() {
    if (Stage* stage = Stage::current()) stage->focusRing().clear();
}
