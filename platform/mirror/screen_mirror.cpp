/*
 * Turns the running scene into a plain description for a screen reader and carries the reader's
 * presses back to the nodes. refresh() walks the scene, builds a new mirror, keeps references to
 * the buttons and grids in the mirror's order, and raises the revision if the content differs.
 * press(), pressCell() and focusCell() take indices together with a revision, refuse any but the
 * current one, check the control against the scene as it now stands, and mark the mirror stale so
 * that the next refresh() looks again.
 */
#include "platform/mirror/screen_mirror.h"

#include "platform/menu/focus_ring.h"
#include "platform/menu/menu.h"
#include "platform/nodes/label.h"
#include "platform/scene/stage.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

// What stands on the screen for the reader, walked in drawing order: a node that holds the
// input covers all drawn before it, as it does for touches and keys.
struct Walk {
    std::vector<Node*> grids;
    Node* box = nullptr;
    const Menu* trap = nullptr;
};

// A hidden or removed node leaves out its whole subtree. When several menus trap the focus, the
// last one met wins.
void walk(Node& node, Walk& out) {
    if (!node.isVisible() || node.isRemoved()) return;
    // Starting over drops the grids and the trapping menu found so far, since this node covers
    // them. Its own grid and its children are still collected below.
    if (node.holdsInput()) out = Walk{{}, &node, nullptr};
    if (node.accessibleGrid()) out.grids.push_back(&node);
    if (const auto* menu = dynamic_cast<const Menu*>(&node); menu && menu->trapsFocus())
        out.trap = menu;
    for (Node* child : node.children()) walk(*child, out);
}

// The shown labels under `node`, leaving out those of buttons and grids, which say their own.
void labelTexts(const Node& node, const std::vector<std::string>& names,
                std::vector<std::string>& out) {
    if (!node.isVisible() || node.isRemoved() || dynamic_cast<const Button*>(&node) ||
        node.accessibleGrid())
        return;
    if (const auto* label = dynamic_cast<const Label*>(&node); label && !label->text().empty()) {
        std::string line = label->text();
        std::replace(line.begin(), line.end(), '\n', ' ');
        // A label that reads the same as a button's name is left out, so it is not told twice.
        // Line breaks became spaces first, so a two-line label is compared as one line.
        if (std::find(names.begin(), names.end(), line) == names.end())
            out.push_back(std::move(line));
    }
    for (const Node* child : node.children()) labelTexts(*child, names, out);
}

bool listedIn(const std::vector<Button*>& all, const Button* b) {
    return std::find(all.begin(), all.end(), b) != all.end();
}

// Appends `text` as a JSON string. Bytes from 0x80 up pass unchanged, which keeps UTF-8 intact;
// the cast to unsigned matters there, because with a signed char a byte such as 0xE3 would be
// negative and count as a control character.
void quoted(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void quotedList(std::string& out, const std::vector<std::string>& texts) {
    out += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i) out += ',';
        quoted(out, texts[i]);
    }
    out += ']';
}

} // namespace

std::string describeMirror(const ScreenMirror& m, std::uint64_t revision) {
    std::string out = "{\"revision\":" + std::to_string(revision) + ",\"language\":";
    quoted(out, m.language);
    out += ",\"screen\":" + std::to_string(m.screen) + ",\"dialog\":";
    out += m.dialog ? "true" : "false";
    out += ",\"texts\":";
    quotedList(out, m.texts);
    out += ",\"buttons\":";
    quotedList(out, m.buttons);
    out += ",\"grids\":[";
    for (std::size_t i = 0; i < m.grids.size(); ++i) {
        const ScreenMirror::Grid& g = m.grids[i];
        if (i) out += ',';
        out += "{\"name\":";
        quoted(out, g.name);
        out += ",\"rows\":" + std::to_string(g.rows) + ",\"columns\":" + std::to_string(g.columns) +
               ",\"cursor\":" + std::to_string(g.cursor) + ",\"cells\":";
        quotedList(out, g.cells);
        out += '}';
    }
    out += "]}";
    return out;
}

bool MirrorKeeper::refresh(Stage& stage) {
    // Only a frame drawn anew can show a changed screen.
    if (!stale_ && stage.framesDrawn() == seenFrames_) return false;
    Scene* scene = stage.runningScene();
    // Leaves seenFrames_ and stale_ as they are, so a frame drawn while the stage takes no input
    // is still looked at once it does.
    if (!scene || !stage.takesInput()) return false;
    seenFrames_ = stage.framesDrawn();
    stale_ = false;

    // Only the address is compared; shownScene_ is never followed, so the old scene may be gone.
    // Coming back to an earlier scene counts as a new screen too.
    if (scene != shownScene_) {
        shownScene_ = scene;
        ++screens_;
    }
    ScreenMirror now;
    now.screen = screens_;
    now.language = language_ ? language_() : "en";
    Walk seen;
    walk(*scene, seen);
    std::vector<Ref<Button>> buttons;
    for (Button* b : FocusRing::candidates(*scene)) {
        now.buttons.push_back(b->accessibleName());
        buttons.push_back(refOf(b));
    }
    now.dialog = seen.box || seen.trap;
    // A trapping menu holds just the buttons, so the texts are taken from its parent, where labels
    // beside the menu are found as well.
    const Node* shown = seen.box ? seen.box : seen.trap ? seen.trap->parent() : scene;
    if (shown) labelTexts(*shown, now.buttons, now.texts);
    std::vector<Ref<Node>> grids;
    // A dialog that keeps the focus to itself keeps the reader there too.
    if (!seen.trap)
        for (Node* node : seen.grids) {
            const AccessibleGrid& grid = *node->accessibleGrid();
            ScreenMirror::Grid g{grid.name, grid.rows, grid.columns, {}, -1};
            // Cell (1, 2) of a grid with 5 columns lands at 1 * 5 + 2 = 7, the same numbering the
            // cursor uses.
            for (int r = 0; r < grid.rows; ++r)
                for (int c = 0; c < grid.columns; ++c)
                    g.cells.push_back(grid.cellName ? grid.cellName(r, c) : std::string());
            if (grid.cursor) g.cursor = grid.cursor();
            now.grids.push_back(std::move(g));
            grids.push_back(refOf(node));
        }
    // Replaced even when the mirror turns out equal: a rebuilt screen can read the same yet
    // consist of new nodes, and presses under the unchanged revision must reach those.
    buttons_ = std::move(buttons);
    grids_ = std::move(grids);
    // At revision 0 nothing has been handed out yet, so the first mirror counts as a change
    // whatever it holds.
    if (revision_ > 0 && now == mirror_) return false;
    mirror_ = std::move(now);
    ++revision_;
    return true;
}

bool MirrorKeeper::press(Stage& stage, std::uint64_t revision, int index) {
    if (revision != revision_ || !stage.takesInput() || index < 0 ||
        index >= static_cast<int>(buttons_.size()))
        return false;
    Button* button = buttons_[static_cast<std::size_t>(index)].get();
    // Only a button a tap or the ring could press now: a box that came since covers it.
    if (!button || !listedIn(FocusRing::candidates(*stage.runningScene()), button)) return false;
    // Removed nodes are freed after the frame: the button outlives its own callback.
    button->activate();
    stale_ = true;
    stage.invalidate();
    return true;
}

// Finds the grid that a caller's indices name, or null if it cannot be acted on. The scene is
// walked again because it may have changed since the last refresh(): the grid may now be hidden,
// covered by a box or shut out by a trapping menu. The cell is checked against the grid's present
// size, not the mirrored one.
const AccessibleGrid* MirrorKeeper::liveGrid(Stage& stage, std::uint64_t revision, int grid,
                                             int row, int column) {
    if (revision != revision_ || !stage.takesInput() || grid < 0 ||
        grid >= static_cast<int>(grids_.size()))
        return nullptr;
    Node* node = grids_[static_cast<std::size_t>(grid)].get();
    if (!node) return nullptr;
    Walk seen;
    walk(*stage.runningScene(), seen);
    if (seen.trap || std::find(seen.grids.begin(), seen.grids.end(), node) == seen.grids.end())
        return nullptr;
    // Not null here, since walk() lists only nodes that have a grid.
    const AccessibleGrid* g = node->accessibleGrid();
    if (row < 0 || row >= g->rows || column < 0 || column >= g->columns) return nullptr;
    return g;
}

bool MirrorKeeper::pressCell(Stage& stage, std::uint64_t revision, int grid, int row, int column) {
    const AccessibleGrid* g = liveGrid(stage, revision, grid, row, column);
    if (!g || !g->press) return false;
    // A copy: pressing may rebuild the screen, and the grid with it.
    auto press = g->press;
    press(row, column);
    stale_ = true;
    stage.invalidate();
    return true;
}

bool MirrorKeeper::focusCell(Stage& stage, std::uint64_t revision, int grid, int row, int column) {
    const AccessibleGrid* g = liveGrid(stage, revision, grid, row, column);
    if (!g || !g->focus) return false;
    // Copied as in pressCell(), so the function survives if the call replaces the grid.
    auto focus = g->focus;
    focus(row, column);
    stale_ = true;
    stage.invalidate();
    return true;
}

} // namespace platform
