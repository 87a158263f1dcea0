/*
 * Picks the button the keyboard works on and draws the ring round it. keyPressed, focusedIn and
 * leavesByTab work from candidates, which walks the scene afresh, so the remembered button counts
 * only while it is still in that list. A key first shows the ring, and later ones move it or
 * activate its button. Keys the ring used are noted in used_ until takeRelease is asked about
 * their release.
 */
#include "platform/menu/focus_ring.h"

#include "platform/menu/menu.h"
#include "platform/render/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr float kPadding = 2;
constexpr float kOuter = 3, kInner = 4;
constexpr Color kOuterColour{20, 20, 20, 230};
constexpr Color kInnerColour{255, 190, 0, 255};

// Visible menus in drawing order (back to front). A node that holds the input covers all
// drawn before it.
void gatherMenus(Node& node, std::vector<Menu*>& out) {
    // Leaving here skips the whole subtree, so a hidden overlay that holds the input does not
    // clear the menus behind it.
    if (!node.isVisible() || node.isRemoved()) return;
    // Clearing comes before the push below, so a menu that itself holds the input stays in the
    // list.
    if (node.holdsInput()) out.clear();
    if (auto* menu = dynamic_cast<Menu*>(&node)) out.push_back(menu);
    for (Node* child : node.children()) gatherMenus(*child, out);
}

struct Box {
    Vec2 low, high;
    Vec2 centre() const { return (low + high) * 0.5f; }
};

// All four corners are looked at, because under a rotation any of them can be the outermost.
Box worldBox(const Node& n) {
    const Size s = n.contentSize();
    const Vec2 corners[4] = {n.toWorld({0, 0}), n.toWorld({s.width, 0}), n.toWorld({0, s.height}),
                             n.toWorld({s.width, s.height})};
    Box b{corners[0], corners[0]};
    for (const Vec2& c : corners) {
        b.low = {std::min(b.low.x, c.x), std::min(b.low.y, c.y)};
        b.high = {std::max(b.high.x, c.x), std::max(b.high.y, c.y)};
    }
    return b;
}

bool isNavigation(Key k) {
    return k == Key::Tab || k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down;
}

} // namespace

std::vector<Button*> FocusRing::candidates(Node& scene) {
    std::vector<Menu*> menus;
    gatherMenus(scene, menus);
    // Searched from the back of the list, so of several menus that trap focus the one drawn last
    // wins.
    auto trap =
        std::find_if(menus.rbegin(), menus.rend(), [](const Menu* m) { return m->trapsFocus(); });
    if (trap != menus.rend()) menus = {*trap};
    std::vector<Button*> out;
    for (Menu* menu : menus)
        for (Node* child : menu->children()) {
            auto* b = dynamic_cast<Button*>(child);
            if (b && b->isVisible() && b->isEnabled() && !b->isRemoved()) out.push_back(b);
        }
    std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) {
        if (a->focusRank() != b->focusRank()) return a->focusRank() < b->focusRank();
        const Vec2 ca = worldBox(*a).centre(), cb = worldBox(*b).centre();
        // Y grows upwards, so the larger centre comes first. Rounding makes one row of centres
        // that differ by a fraction: 100.2 and 99.8 both give 100 and are then ordered by x.
        // Comparing rounded values, rather than allowing a tolerance, keeps the order consistent,
        // as the sort requires.
        const long ya = std::lround(ca.y), yb = std::lround(cb.y);
        if (ya != yb) return ya > yb;
        return ca.x < cb.x;
    });
    return out;
}

Button* FocusRing::focusedIn(Node& scene) const {
    Button* f = focused_.get();
    if (!f) return nullptr;
    std::vector<Button*> all = candidates(scene);
    return std::find(all.begin(), all.end(), f) != all.end() ? f : nullptr;
}

bool FocusRing::keyPressed(Node& scene, const KeyPress& press) {
    // Shift is let through, since it turns Tab round.
    if (press.ctrl || press.alt) return false;
    const bool activates = press.key == Key::Enter || press.key == Key::Space;
    if (!isNavigation(press.key) && !activates) return false;
    std::vector<Button*> all = candidates(scene);
    if (all.empty()) return false;
    Button* current = focused_.get();
    // The remembered button may have been hidden, disabled or left on another scene; it then
    // counts as no focus.
    if (std::find(all.begin(), all.end(), current) == all.end()) current = nullptr;

    if (activates) {
        // A hidden ring presses nothing: the key goes on to the screen.
        if (!shown_ || !current) return false;
        used_.insert(press.key);
        // The key is noted before the callback runs, so its release stays the ring's whatever the
        // callback does to the scene. Repeats are used up without effect: holding Enter presses
        // once.
        if (!press.repeat) current->activate();
        return true;
    }
    used_.insert(press.key);
    if (!shown_ || !current) {
        // The first key only shows where the focus is.
        shown_ = true;
        focused_ = refOf(current ? current : all.front());
        return true;
    }
    move(all, current, press);
    return true;
}

// `from` must be one of `all`, which keyPressed has checked; the Tab step relies on its index.
void FocusRing::move(const std::vector<Button*>& all, Button* from, const KeyPress& press) {
    if (press.key == Key::Tab) {
        const auto n = static_cast<std::ptrdiff_t>(all.size());
        std::ptrdiff_t i = std::find(all.begin(), all.end(), from) - all.begin();
        // Adding n - 1 steps back without going negative: with 4 buttons, Shift+Tab from 0 gives 3
        // % 4 = 3, and from 2 gives 5 % 4 = 1.
        i = (i + (press.shift ? n - 1 : 1)) % n;
        focused_ = refOf(all[static_cast<std::size_t>(i)]);
        return;
    }
    const Vec2 c = worldBox(*from).centre();
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : all) {
        if (b == from) continue;
        const Vec2 d = worldBox(*b).centre() - c;
        float along = 0, across = 0;
        switch (press.key) {
        case Key::Right:
            along = d.x, across = d.y;
            break;
        case Key::Left:
            along = -d.x, across = d.y;
            break;
        case Key::Up:
            along = d.y, across = d.x;
            break;
        // Down is the only key left here: keyPressed passes on just Tab and the arrows.
        default:
            along = -d.y, across = d.x;
            break;
        }
        // Buttons beside or behind are no targets; with none ahead, the focus stays put.
        if (along < 1) continue;
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2 * std::fabs(across);
        if (score < bestScore) bestScore = score, best = b;
    }
    if (best) focused_ = refOf(best);
}

// used_ is kept, so a key still down now has its release taken by the ring all the same.
void FocusRing::clear() {
    shown_ = false;
    focused_ = {};
}

// Ask before keyPressed gets the same key, which would already have wrapped the focus round.
bool FocusRing::leavesByTab(Node& scene, const KeyPress& press) const {
    if (press.key != Key::Tab || press.ctrl || press.alt || !shown_) return false;
    Button* current = focusedIn(scene);
    if (!current) return false;
    std::vector<Button*> all = candidates(scene);
    return current == (press.shift ? all.front() : all.back());
}

bool FocusRing::takeRelease(Key key) {
    auto it = used_.find(key);
    if (it == used_.end()) return false;
    used_.erase(it);
    return true;
}

void FocusRing::draw(Canvas& canvas, Node& scene) const {
    if (!shown_) return;
    Button* f = focusedIn(scene);
    if (!f) return;
    Box b = worldBox(*f);
    if (Node* caption = f->captionBeside(); caption && caption->isVisible()) {
        const Box c = worldBox(*caption);
        b.low = {std::min(b.low.x, c.low.x), std::min(b.low.y, c.low.y)};
        b.high = {std::max(b.high.x, c.high.x), std::max(b.high.y, c.high.y)};
    }
    b.low = b.low - Vec2{kPadding, kPadding};
    b.high = b.high + Vec2{kPadding, kPadding};
    // A button at the edge of the design area (the page arrows) keeps its whole ring inside
    // it: the design area is what every window shape shows.
    const float ring = kInner + kOuter;
    // The bands reach 4 + 3 = 7 units outside the box: a low x of 1 becomes 7, and the outer band
    // then starts at 0.
    b.low = {std::max(b.low.x, ring), std::max(b.low.y, ring)};
    b.high = {std::min(b.high.x, kDesignWidth - ring), std::min(b.high.y, kDesignHeight - ring)};
    // Two strips span the full width and the side strips fit between them, so no corner is painted
    // twice, which would show in the translucent outer colour.
    auto frame = [&canvas](Vec2 lo, Vec2 hi, float t, Color colour) {
        canvas.rect(Affine{}, {lo.x - t, lo.y - t}, {hi.x + t, lo.y}, colour);
        canvas.rect(Affine{}, {lo.x - t, hi.y}, {hi.x + t, hi.y + t}, colour);
        canvas.rect(Affine{}, {lo.x - t, lo.y}, {lo.x, hi.y}, colour);
        canvas.rect(Affine{}, {hi.x, lo.y}, {hi.x + t, hi.y}, colour);
    };
    frame(b.low - Vec2{kInner, kInner}, b.high + Vec2{kInner, kInner}, kOuter, kOuterColour);
    frame(b.low, b.high, kInner, kInnerColour);
}

} // namespace platform
