/*
 * Draws a board position from plain rectangles: the frame, the wood and the exit gap first, then
 * the pieces as blocks, and last up to two outlines. show() stores the position and the two heads,
 * and draw() reads them afresh each time, so nothing is prepared in between. Pieces and outlines
 * find their cells the same way, from the head through the offsets of its shape, and both ask
 * whether a neighbouring cell belongs to the same piece.
 */
#include "review/mini_board.h"

#include "core/shape.h"
#include "platform/render/display_list.h"

using namespace platform;

namespace {

constexpr Color kWood{148, 122, 90, 255};
constexpr Color kFrame{222, 184, 135, 255};
constexpr Color kShapeColours[8] = {
    {0, 0, 0, 0},         {236, 150, 170, 255}, {150, 195, 130, 255}, {140, 180, 220, 255},
    {240, 205, 120, 255}, {165, 200, 140, 255}, {165, 200, 140, 255}, {140, 180, 220, 255},
};
constexpr Color kRed{200, 40, 40, 255};
constexpr Color kGreen{40, 150, 60, 255};
constexpr float kGap = 3;
constexpr float kFrameWidth = 8;

// Cells are stored five to a row, with a border row above and a border column on the left. Index
// 13 gives row 13 / 5 - 1 = 1 and column 13 % 5 - 1 = 2, both counted from the top left.
int rowOf(int index) {
    return index / 5 - 1;
}
int columnOf(int index) {
    return index % 5 - 1;
}

} // namespace

std::unique_ptr<MiniBoard> MiniBoard::create(float cell) {
    auto board = std::make_unique<MiniBoard>();
    board->cell_ = cell;
    // The size covers the wood only; the frame is drawn kFrameWidth outside it.
    board->setContentSize({4 * cell, 5 * cell});
    board->setAnchor({0, 0});
    return board;
}

void MiniBoard::show(const Board& board, int redHead, int greenHead) {
    board_ = board;
    red_ = redHead;
    green_ = greenHead;
}

void MiniBoard::draw(Canvas& canvas, const Affine& world) {
    const float w = 4 * cell_, h = 5 * cell_;
    canvas.rect(world, {-kFrameWidth, -kFrameWidth}, {w + kFrameWidth, h + kFrameWidth}, kFrame);
    canvas.rect(world, {0, 0}, {w, h}, kWood);
    // The exit gap below the middle two columns.
    canvas.rect(world, {cell_, -kFrameWidth}, {3 * cell_, 0}, kWood);
    // Each piece's cells in its colour, joined across the gaps between them.
    for (int head = kFirstCell; head <= kLastCell; ++head) {
        const std::uint8_t shape = board_.cells[head];
        if (!isShape(shape)) continue;
        const ShapeTail& tail = kShapeTails[shape];
        // Room for a head and three tail cells, so a shape's tail.count must not exceed 3.
        int cells[4] = {head, 0, 0, 0};
        for (int k = 0; k < tail.count; ++k) cells[k + 1] = head + tail.offsets[k];
        const int count = tail.count + 1;
        auto inPiece = [&](int index) {
            for (int k = 0; k < count; ++k)
                if (cells[k] == index) return true;
            return false;
        };
        for (int k = 0; k < count; ++k) {
            const int i = cells[k];
            const float x = static_cast<float>(columnOf(i)) * cell_;
            // Rows count downwards and y grows upwards: row 0 starts at 4 cells, row 4 at 0.
            const float y = static_cast<float>(4 - rowOf(i)) * cell_;
            // With a cell of 80, a block joined on its right ends at x + 83, just where the
            // neighbour's block starts; otherwise it ends at x + 77, leaving 6 units to the next
            // piece.
            const float right = inPiece(i + 1) ? cell_ + kGap : cell_ - kGap;
            const float bottom = inPiece(i + 5) ? -kGap : kGap;
            canvas.rect(world, {x + kGap, y + bottom}, {x + right, y + cell_ - kGap},
                        kShapeColours[shape]);
        }
    }
    // Red goes last, so it covers green when both rings are on the same piece.
    ring(canvas, world, green_, kGreen);
    ring(canvas, world, red_, kRed);
}

void MiniBoard::ring(Canvas& canvas, const Affine& world, int head, Color color) const {
    // A head of -1 stops at the range test, before it can index the cells.
    if (head < kFirstCell || head > kLastCell || !isShape(board_.cells[head])) return;
    const ShapeTail& tail = kShapeTails[board_.cells[head]];
    int cells[4] = {head, 0, 0, 0};
    for (int k = 0; k < tail.count; ++k) cells[k + 1] = head + tail.offsets[k];
    const int count = tail.count + 1;
    auto inPiece = [&](int index) {
        for (int k = 0; k < count; ++k)
            if (cells[k] == index) return true;
        return false;
    };
    // Only the piece's outline: the sides of its cells that no other cell of it shares.
    constexpr float t = 5;
    for (int k = 0; k < count; ++k) {
        const int i = cells[k];
        const float x0 = static_cast<float>(columnOf(i)) * cell_;
        const float y0 = static_cast<float>(4 - rowOf(i)) * cell_;
        const float x1 = x0 + cell_, y1 = y0 + cell_;
        // An index five lower is the cell above, so this is the top side; five higher is the one
        // below. The border column keeps i + 1 in the last column from meeting the next row's
        // first cell.
        if (!inPiece(i - 5)) canvas.rect(world, {x0, y1 - t}, {x1, y1}, color);
        if (!inPiece(i + 5)) canvas.rect(world, {x0, y0}, {x1, y0 + t}, color);
        if (!inPiece(i - 1)) canvas.rect(world, {x0, y0}, {x0 + t, y1}, color);
        if (!inPiece(i + 1)) canvas.rect(world, {x1 - t, y0}, {x1, y1}, color);
    }
}
