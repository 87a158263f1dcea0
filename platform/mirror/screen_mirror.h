#pragma once

#include "platform/menu/button.h"
#include "platform/nodes/node.h"
#include "platform/nodes/ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Stage;

// What a screen reader is told of the running screen: its texts, the buttons the focus ring
// can reach, by name in the ring's order, and the grids the screen draws, cell by cell. While
// a box or a dialog holds the focus, only its texts and buttons are there.
struct ScreenMirror {
    struct Grid {
        std::string name;
        int rows = 0, columns = 0;
        std::vector<std::string> cells; // row by row
        int cursor = -1;
        bool operator==(const Grid&) const = default;
    };
    std::vector<std::string> buttons;
    std::vector<Grid> grids;
    bool dialog = false;
    // The texts shown (of the box or dialog while one is up), one line each, in drawing
    // order; the captions that name a button and the labels of a grid are left to those.
    std::vector<std::string> texts;
    // Grows with each screen that comes on top: the page then starts the reader on it.
    std::uint64_t screen = 0;
    // The language the screen's texts are in ("en", "ja").
    std::string language;
    bool operator==(const ScreenMirror&) const = default;
};

// The mirror as the page reads it: one JSON object with the revision it belongs to.
std::string describeMirror(const ScreenMirror& mirror, std::uint64_t revision);

// Keeps the mirror of a stage's running screen with a revision that grows each time it
// changed, and presses what it names as a tap would. It looks at the screen again only after
// a frame was drawn anew (or a press through it), so a still screen costs a comparison.
class MirrorKeeper {
public:
    // Where the mirror learns the language of the screens' texts; "en" unless set.
    void setLanguageSource(std::function<std::string()> language) {
        language_ = std::move(language);
    }
    // True when the screen's mirror changed since the last call (a new revision).
    bool refresh(Stage& stage);
    const ScreenMirror& mirror() const { return mirror_; }
    std::uint64_t revision() const { return revision_; }

    // Button `index` of mirror `revision`, cell (`row`, `column`) of its grid `grid`: pressed,
    // or the reader's focus come to it. Nothing (false) when the screen has changed since,
    // while screens change, or for a control that can no longer take a tap.
    bool press(Stage& stage, std::uint64_t revision, int index);
    bool pressCell(Stage& stage, std::uint64_t revision, int grid, int row, int column);
    bool focusCell(Stage& stage, std::uint64_t revision, int grid, int row, int column);

private:
    const AccessibleGrid* liveGrid(Stage& stage, std::uint64_t revision, int grid, int row,
                                   int column);

    ScreenMirror mirror_;
    std::vector<Ref<Button>> buttons_;
    std::vector<Ref<Node>> grids_;
    std::uint64_t revision_ = 0;
    std::uint64_t seenFrames_ = 0;
    const void* shownScene_ = nullptr;
    std::uint64_t screens_ = 0;
    bool stale_ = true;
    std::function<std::string()> language_;
};

// In a browser: builds the mirror into the page after each frame it changed on, and takes
// the page's presses. Nothing on the desktop, which speaks instead.
void attachPageMirror(Stage& stage, std::function<std::string()> language);

} // namespace platform
