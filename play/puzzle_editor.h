#pragma once

#include "core/board.h"
#include "core/puzzle_group.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The puzzle editor without a screen: a draft board, the shape chosen from the palette,
// edits by tapped cell, undo, clear, and a verdict on the draft after every edit. A screen
// calls an edit on a tap and advance() once a frame, and shows verdict() under the board
// (verdictText gives its words).

// The palette, in the order it is shown: girl, small square, lying bar, standing bar, tall
// bar, the two Ls.
inline constexpr std::uint8_t kEditorShapes[7] = {1, 4, 2, 3, 7, 5, 6};

enum class VerdictKind {
    PlaceGirl,  // no girl yet
    EmptyCells, // number: how many cells are empty (a puzzle has exactly 2)
    Checking,   // number: progress, 0 to 1000; the group is being searched
    NoWayOut,   // the girl can never reach the exit
    Solvable,   // number: the fewest moves
    AtExit,     // the girl stands at the exit already: there is nothing to solve
    TooLarge,   // the group has more positions than the search allows
};

struct Verdict {
    VerdictKind kind = VerdictKind::PlaceGirl;
    int number = 0;
    bool operator==(const Verdict&) const = default;
};

// The verdict in words, as the editor shows it.
std::string verdictText(const Verdict& v, bool isJapanese);

// The verdict on `position` once the search of its group has ended: its fewest moves, at the
// exit already, no way out, or a group too large to search.
Verdict groupVerdict(const PuzzleGroup& group, const Board& position);

enum class EditResult {
    Done,        // the draft changed
    NoRoom,      // the chosen shape fits nowhere over the tapped cell
    OneGirlOnly, // a second girl was refused
    NotACell,    // the index is not a playing cell
    Nothing,     // nothing to remove, undo or clear; or no hardest start known yet
};

class PuzzleEditor {
public:
    // The most edits undo goes back through.
    static constexpr std::size_t kUndoDepth = 500;

    // An empty draft with the girl chosen.
    PuzzleEditor();

    const Board& draft() const { return draft_; }
    void choose(std::uint8_t shape);
    std::uint8_t chosen() const { return chosen_; }

    // A tap on a playing cell: removes the piece there, or places the chosen shape over it.
    EditResult tap(int cell);
    // Places the chosen shape over a free cell: with its head there if it fits, else the
    // fitting placement covering the cell whose centre is nearest the cell's centre (of
    // equally near ones, the one with the smaller head index).
    EditResult place(int cell);
    EditResult remove(int cell);
    EditResult undo();
    bool canUndo() const { return !undo_.empty(); }
    EditResult clear();
    // Replaces the draft by the hardest start of its group; Nothing until the verdict is
    // known to be Solvable or AtExit.
    EditResult takeHardestStart();
    // Starts over from b (a saved or shared puzzle): its pieces are taken one by one as
    // placements, so only whole pieces that fit survive. Undo goes back to the last draft.
    EditResult load(const Board& b);

    Verdict verdict() const { return verdict_; }
    // Works on the verdict for at most `budget` positions of group search; true when the
    // verdict changed.
    bool advance(std::size_t budget = PuzzleGroup::kFrameBudget);
    // The head index of the piece covering cell, or -1 when it is empty or no playing cell.
    int headAt(int cell) const;
    // The searched group of the draft, once the verdict is Solvable: hints for playing it.
    const PuzzleGroup& group() const { return group_; }

private:
    void edited(const Board& before);
    void judge();
    void settleVerdict();

    Board draft_;
    std::uint8_t chosen_ = 1;
    std::vector<Board> undo_;
    PuzzleGroup group_;
    Verdict verdict_;
};
