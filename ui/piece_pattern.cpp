/*
 * Draws the high-contrast marking of a piece: a dark outline along its outer sides plus a pattern
 * that differs by shape. makePiecePattern turns the shape's offsets into cells, outlines them one
 * by one and then adds the pattern, some cell by cell and some across the whole piece. Everything
 * is placed about the centre of the piece's bounding box with y growing upwards, so the node is to
 * be put at the piece's centre.
 */
#include "ui/piece_pattern.h"

#include "core/shape.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace platform;

namespace {

constexpr Color kOutline{0, 0, 0, 255};
// Dark enough to read on every block colour, light enough to leave the silhouette seen.
constexpr Color kPattern{0, 0, 0, 120};

struct Box {
    float x0, y0, x1, y1;
};

// Boxes with no width or height, or turned inside out by their insets, are skipped and add no
// polygon.
void fill(PolygonNode& node, Box b, Color c) {
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    node.addPolygon({{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}, c);
}

// Bands of `width` every `pitch` across the box, along x (horizontal) or along y.
void stripes(PolygonNode& node, Box b, bool horizontal, float width, float pitch) {
    const float from = horizontal ? b.y0 : b.x0, to = horizontal ? b.y1 : b.x1;
    const float span = to - from;
    // The pitch only fixes how many bands fit; the gap is then evened out, ends included. A span
    // of 172 with pitch 20 and width 5.6 gets 8 bands and gaps of about 14.1. A span shorter than
    // the pitch still gets one band, in the middle.
    const int n = std::max(1, static_cast<int>(span / pitch));
    const float gap = (span - static_cast<float>(n) * width) / static_cast<float>(n + 1);
    for (int i = 0; i < n; ++i) {
        const float s = from + gap + static_cast<float>(i) * (gap + width);
        fill(node, horizontal ? Box{b.x0, s, b.x1, s + width} : Box{s, b.y0, s + width, b.y1},
             kPattern);
    }
}

// Each row starts one square further along than the row before, by i % 2, so filled squares touch
// only at corners; 4 squares a side fill 8 of 16.
void checks(PolygonNode& node, Box b, int squares) {
    const float w = (b.x1 - b.x0) / static_cast<float>(squares);
    const float h = (b.y1 - b.y0) / static_cast<float>(squares);
    for (int i = 0; i < squares; ++i)
        for (int j = (i % 2); j < squares; j += 2)
            fill(node,
                 {b.x0 + static_cast<float>(j) * w, b.y0 + static_cast<float>(i) * h,
                  b.x0 + static_cast<float>(j + 1) * w, b.y0 + static_cast<float>(i + 1) * h},
                 kPattern);
}

void crosses(PolygonNode& node, Box b) {
    const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    // Both sizes come from the width, so the arms stay equal. In a box 100 wide each cross is 30
    // across with bars 12 thick, and its centre lies a quarter of the box away from the middle.
    const float arm = (b.x1 - b.x0) * 0.3f, half = (b.x1 - b.x0) * 0.06f;
    for (float dx : {-1.0f, 1.0f})
        for (float dy : {-1.0f, 1.0f}) {
            const float x = cx + dx * (b.x1 - b.x0) / 4, y = cy + dy * (b.y1 - b.y0) / 4;
            fill(node, {x - arm / 2, y - half, x + arm / 2, y + half}, kPattern);
            fill(node, {x - half, y - arm / 2, x + half, y + arm / 2}, kPattern);
        }
}

// Four small dots, one in each corner, clear of the silhouette in the middle.
void cornerDots(PolygonNode& node, Box b) {
    // The factor is the square root of 2 less 1, which makes all eight sides equal. The centres
    // are set in by r, so each dot touches the box's edges without crossing them.
    const float r = (b.x1 - b.x0) * 0.07f, k = r * 0.41421356f; // an octagon's half side
    for (float cx : {b.x0 + r, b.x1 - r})
        for (float cy : {b.y0 + r, b.y1 - r})
            node.addPolygon({{cx - k, cy - r},
                             {cx + k, cy - r},
                             {cx + r, cy - k},
                             {cx + r, cy + k},
                             {cx + k, cy + r},
                             {cx - k, cy + r},
                             {cx - r, cy + k},
                             {cx - r, cy - k}},
                            kOutline);
}

} // namespace

std::unique_ptr<PolygonNode> makePiecePattern(std::uint8_t shape, float cell) {
    // Checked before the shape is used as an index into kShapeTails; callers get nullptr for
    // anything else.
    if (!isShape(shape)) return nullptr;
    // The cells of the shape as (row, column) from its head, rows going down.
    std::vector<std::array<int, 2>> cells{{0, 0}};
    for (int k = 0; k < kShapeTails[shape].count; ++k) {
        // An offset counts cells on a grid five wide: 1 is the cell to the right of the head, 5
        // the one below and 6 the one diagonally below. This can't express a tail to the left of
        // the head's column.
        const int o = kShapeTails[shape].offsets[k];
        cells.push_back({o / 5, o % 5});
    }
    int rows = 0, cols = 0;
    for (const auto& rc : cells) {
        rows = std::max(rows, rc[0] + 1);
        cols = std::max(cols, rc[1] + 1);
    }
    auto has = [&](int r, int c) {
        return std::find(cells.begin(), cells.end(), std::array<int, 2>{r, c}) != cells.end();
    };
    auto node = PolygonNode::create();
    node->setHighContrastOnly(true);
    const float t = cell * 0.07f;
    const float h = cell / 2;
    for (const auto& [r, c] : cells) {
        // Row 0 is at the top, so y falls as the row grows. In a piece of 2 by 2 with cells of
        // 100, cell (0, 1) is centred at (50, 50) and cell (1, 1) at (50, -50).
        const float cx = (static_cast<float>(c) + 0.5f - static_cast<float>(cols) / 2) * cell;
        const float cy = (static_cast<float>(rows) / 2 - static_cast<float>(r) - 0.5f) * cell;
        const Box whole{cx - h, cy - h, cx + h, cy + h};
        // The inset is twice the outline's thickness, leaving one thickness clear between outline
        // and pattern: for a cell of 100, t is 7 and the pattern starts 14 in.
        const Box inside{whole.x0 + 2 * t, whole.y0 + 2 * t, whole.x1 - 2 * t, whole.y1 - 2 * t};
        // The Ls' patterns go cell by cell; the bars' run along the whole piece, below.
        if (shape == 5) checks(*node, inside, 4);
        if (shape == 6) crosses(*node, inside);
        // The outline (and the girl's second rim inside it) on the sides with no cell of the
        // piece beyond them.
        const int rims = shape == 1 ? 2 : 1;
        for (int k = 0; k < rims; ++k) {
            // With cells of 100 the outline covers the outer 7 units and the second rim those from
            // 14 to 21.
            const float in = static_cast<float>(k) * 2 * t;
            const Color ink = k == 0 ? kOutline : kPattern;
            const Box b{whole.x0 + in, whole.y0 + in, whole.x1 - in, whole.y1 - in};
            const bool left = has(r, c - 1), right = has(r, c + 1);
            const bool above = has(r - 1, c), below = has(r + 1, c);
            // Towards a neighbouring cell a strip runs on to the full cell edge; otherwise it
            // stops at the inset corner. Without this the second rim would break at every join
            // between cells.
            const float y0 = below ? whole.y0 : b.y0, y1 = above ? whole.y1 : b.y1;
            const float x0 = left ? whole.x0 : b.x0, x1 = right ? whole.x1 : b.x1;
            if (!left) fill(*node, {b.x0, y0, b.x0 + t, y1}, ink);
            if (!right) fill(*node, {b.x1 - t, y0, b.x1, y1}, ink);
            if (!above) fill(*node, {x0, b.y1 - t, x1, b.y1}, ink);
            if (!below) fill(*node, {x0, b.y0, x1, b.y0 + t}, ink);
        }
    }
    const float hw = static_cast<float>(cols) * cell / 2, hh = static_cast<float>(rows) * cell / 2;
    // The bounding box of the whole piece, with the same inset as a single cell. A pattern laid
    // over it suits only pieces that fill their rectangle, since it would also cover cells the
    // piece lacks.
    const Box inside{-hw + 2 * t, -hh + 2 * t, hw - 2 * t, hh - 2 * t};
    switch (shape) {
    case 2:
        stripes(*node, inside, true, t * 0.8f, cell * 0.2f);
        break;
    case 3:
        stripes(*node, inside, false, t * 0.8f, cell * 0.2f);
        break;
    case 4:
        cornerDots(*node, inside);
        break;
    case 7:
        // The two passes cross to form a grid. Its lines are thinner and further apart than in
        // shapes 2 and 3: 4.2 wide at a pitch of 25 for cells of 100.
        stripes(*node, inside, true, t * 0.6f, cell * 0.25f);
        stripes(*node, inside, false, t * 0.6f, cell * 0.25f);
        break;
    // Shapes 1, 5 and 6 already got their marks in the loop over the cells.
    default:
        break;
    }
    return node;
}
