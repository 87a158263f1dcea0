#pragma once

#include "platform/input/key.h"
#include "platform/menu/button.h"
#include "platform/render/display_list.h"

#include <set>
#include <vector>

namespace platform {

// Keyboard focus over the buttons of the menus of one scene, drawn as a ring around the
// focused button. Arrows move to the nearest button in their direction, Tab and Shift+Tab go
// through the buttons in reading order, Enter and Space press the focused one. Only enabled
// buttons of visible menus take focus; a menu that traps focus (a dialog) keeps it among its
// own buttons while it shows, and a node that holds the input keeps it among the buttons in
// and in front of it. The ring hides when a pointer is used and comes back, where it
// was, at the next key.
class FocusRing {
public:
    // A key going down that no listener claimed. True if the ring used it; the release of a
    // used key then belongs to the ring too.
    bool keyPressed(Node& scene, const KeyPress& press);
    // True (once) if the release of `key` ends a press the ring used.
    bool takeRelease(Key key);
    void pointerUsed() { shown_ = false; }
    // Hides the ring and forgets its button: the next key starts again from the first.
    void clear();
    // True when the ring shows and Tab (Shift+Tab) would wrap past the last (first) button.
    // A screen with a keyboard area of its own beside its menus (a board, a grid) claims that
    // key to go back to its area, so Tab goes round the area and the buttons alike.
    bool leavesByTab(Node& scene, const KeyPress& press) const;

    bool isShown() const { return shown_; }
    // Shown on a button of `scene`: not the case on a scene just pushed, where the ring
    // stays on the screen below until the next key.
    bool showsIn(Node& scene) const { return shown_ && focusedIn(scene); }
    // The focused button, if it can still take focus in `scene`.
    Button* focusedIn(Node& scene) const;
    void draw(Canvas& canvas, Node& scene) const;

    // The buttons that can take focus in `scene`, by focus rank and each rank in reading
    // order (top to bottom, left to right).
    static std::vector<Button*> candidates(Node& scene);

private:
    void move(const std::vector<Button*>& all, Button* from, const KeyPress& press);

    Ref<Button> focused_;
    bool shown_ = false;
    std::set<Key> used_;
};

} // namespace platform
