#pragma once

#include <functional>
#include <string>

namespace platform {

// A grid a screen draws itself (a board, a grid of levels), as a screen reader is told it:
// rows of cells, what each holds, and what pressing or focusing one does. The screen keeps
// it in step with what it draws; the page's mirror asks it whenever a frame was drawn anew.
struct AccessibleGrid {
    std::string name;
    int rows = 0, columns = 0;
    std::function<std::string(int row, int column)> cellName;
    // A press on the cell: what a tap on it (or Enter with the screen's own cursor there) does.
    std::function<void(int row, int column)> press;
    // The reader's focus came to the cell: the screen's own cursor follows it, so that the
    // screen's keys go on from there.
    std::function<void(int row, int column)> focus;
    // The cell the screen's own cursor is on, as row * columns + column; -1 for none.
    std::function<int()> cursor;
};

} // namespace platform
