/*
 * Keeps a draft board and a verdict on it in step with each other. Edits that change the draft
 * copy it first, then pass the copy to edited(), which stores it for undo and calls judge(). That
 * either settles the verdict at once or starts a group search, which advance() carries on in
 * slices until settleVerdict() reads the result. The verdict decides whether advance() and
 * takeHardestStart() do anything, so it must be refreshed after every change of the draft.
 */
#include "play/puzzle_editor.h"

#include "core/position_check.h"
#include "core/shape.h"
#include "play/creator_texts.h"

namespace {

// Width and height of each shape's box, in cells.
constexpr int kWidth[8] = {0, 2, 2, 1, 1, 2, 2, 1};
constexpr int kHeight[8] = {0, 2, 1, 2, 1, 2, 2, 3};

// The cell at head must already hold a valid shape code, because it indexes the tail table;
// callers test isShape first or compare with a known shape. A tail cell holds the same code with
// kTailBit set. The bound on t keeps a head near the end of the board from reading past the cells.
bool isWholePiece(const Board& b, int head) {
    const std::uint8_t s = b.cells[head];
    const ShapeTail& tail = kShapeTails[s];
    for (int k = 0; k < tail.count; ++k) {
        const int t = head + tail.offsets[k];
        if (t >= kCellCount || b.cells[t] != (kTailBit | s)) return false;
    }
    return true;
}

bool isEmptyDraft(const Board& b) {
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        if (isPlayingCell(i) && b.cells[i] != kEmpty) return false;
    }
    return true;
}

} // namespace

std::string verdictText(const Verdict& v, bool isJapanese) {
    using namespace creatortext;
    switch (v.kind) {
    case VerdictKind::PlaceGirl:
        return kPlaceGirl.in(isJapanese);
    case VerdictKind::EmptyCells:
        return withNumber(kEmptyCells, isJapanese, v.number);
    case VerdictKind::Checking:
        return kChecking.in(isJapanese);
    case VerdictKind::NoWayOut:
        return kNoWayOut.in(isJapanese);
    case VerdictKind::Solvable:
        // One move has a text of its own, without a number; from two moves on the number is filled
        // in.
        return v.number == 1 ? kSolvableInOne.in(isJapanese)
                             : withNumber(kSolvable, isJapanese, v.number);
    case VerdictKind::AtExit:
        return kAtExit.in(isJapanese);
    case VerdictKind::TooLarge:
        return kTooLarge.in(isJapanese);
    }
    return {};
}

PuzzleEditor::PuzzleEditor() {
    draft_.setFromHash(0, 0);
    judge();
}

// Other codes are ignored, so chosen_ can index the shape tables without a further check.
void PuzzleEditor::choose(std::uint8_t shape) {
    if (isShape(shape)) chosen_ = shape;
}

int PuzzleEditor::headAt(int cell) const {
    if (!isPlayingCell(cell)) return -1;
    const std::uint8_t code = draft_.cells[cell];
    if (isShape(code)) return cell;
    if (!(code & kTailBit)) return -1;
    const std::uint8_t s = code & 0x0F;
    if (!isShape(s)) return -1;
    const ShapeTail& tail = kShapeTails[s];
    // A tail cell tells its shape but not which tail of the piece it is. Each offset is therefore
    // tried backwards, and a candidate counts only if a complete piece of that shape starts there.
    for (int k = 0; k < tail.count; ++k) {
        const int head = cell - tail.offsets[k];
        if (head >= kFirstCell && draft_.cells[head] == s && isWholePiece(draft_, head))
            return head;
    }
    return -1;
}

EditResult PuzzleEditor::tap(int cell) {
    if (!isPlayingCell(cell)) return EditResult::NotACell;
    return draft_.cells[cell] == kEmpty ? place(cell) : remove(cell);
}

EditResult PuzzleEditor::place(int cell) {
    if (!isPlayingCell(cell)) return EditResult::NotACell;
    if (draft_.cells[cell] != kEmpty) return EditResult::NoRoom;
    if (chosen_ == kGirl && girlCount(draft_) > 0) return EditResult::OneGirlOnly;
    const ShapeTail& tail = kShapeTails[chosen_];
    // Twice the coordinates, so that a box's centre stays whole.
    const int row2 = 2 * ((cell - kFirstCell) / 5), col2 = 2 * ((cell - kFirstCell) % 5);
    int best = -1, bestDistance = 0;
    // Round -1 tries the tapped cell itself as the head and ends the search if that fits; the
    // other rounds put each tail on the tapped cell in turn.
    for (int k = -1; k < tail.count; ++k) {
        const int head = k < 0 ? cell : cell - tail.offsets[k];
        if (head < kFirstCell || !isPlayingCell(head) || !draft_.canPutPieace(head, chosen_))
            continue;
        if (k < 0) {
            best = head;
            break;
        }
        // In doubled units a box's centre is twice its first row or column plus its size minus 1.
        // For the tall bar, 1 wide and 3 high, a head one row above the tapped cell gives dr = -2
        // + 3 - 1 = 0, and a head two rows above gives -4 + 3 - 1 = -2. The distances are 0 and 4,
        // so the bar centred on the cell wins.
        const int dr = 2 * ((head - kFirstCell) / 5) + kHeight[chosen_] - 1 - row2;
        const int dc = 2 * ((head - kFirstCell) % 5) + kWidth[chosen_] - 1 - col2;
        const int distance = dr * dr + dc * dc;
        if (best < 0 || distance < bestDistance || (distance == bestDistance && head < best)) {
            best = head;
            bestDistance = distance;
        }
    }
    if (best < 0) return EditResult::NoRoom;
    const Board before = draft_;
    draft_.putPiece(best, chosen_);
    edited(before);
    return EditResult::Done;
}

EditResult PuzzleEditor::remove(int cell) {
    if (!isPlayingCell(cell)) return EditResult::NotACell;
    const int head = headAt(cell);
    if (head < 0) return EditResult::Nothing;
    const Board before = draft_;
    draft_.removePiece(head);
    edited(before);
    return EditResult::Done;
}

// This calls judge() and not edited(), since storing the draft being left would make the next undo
// return to it.
EditResult PuzzleEditor::undo() {
    if (undo_.empty()) return EditResult::Nothing;
    draft_ = undo_.back();
    undo_.pop_back();
    judge();
    return EditResult::Done;
}

EditResult PuzzleEditor::clear() {
    if (isEmptyDraft(draft_)) return EditResult::Nothing;
    const Board before = draft_;
    draft_.setFromHash(0, 0);
    edited(before);
    return EditResult::Done;
}

// The group is finished and holds the draft only under these two verdicts. A draft that is the
// hardest start already is left alone, so no undo step is spent on a change that shows nothing.
EditResult PuzzleEditor::takeHardestStart() {
    if (verdict_.kind != VerdictKind::Solvable && verdict_.kind != VerdictKind::AtExit)
        return EditResult::Nothing;
    const Board hardest = group_.hardestStart();
    if (hardest == draft_) return EditResult::Nothing;
    const Board before = draft_;
    draft_ = hardest;
    edited(before);
    return EditResult::Done;
}

// isShape must come before isWholePiece, which uses the code as an index. Pieces are taken in
// rising head order, so where two overlap the one with the smaller head stays, and only the first
// girl is kept. The whole load is a single undo step.
EditResult PuzzleEditor::load(const Board& b) {
    const Board before = draft_;
    draft_.setFromHash(0, 0);
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        if (!isPlayingCell(i)) continue;
        const std::uint8_t s = b.cells[i];
        if (!isShape(s) || !isWholePiece(b, i) || !draft_.canPutPieace(i, s)) continue;
        if (s == kGirl && girlCount(draft_) > 0) continue;
        draft_.putPiece(i, s);
    }
    edited(before);
    return EditResult::Done;
}

// At the depth limit the oldest draft is dropped, so the latest edits stay undoable.
void PuzzleEditor::edited(const Board& before) {
    if (undo_.size() == kUndoDepth) undo_.erase(undo_.begin());
    undo_.push_back(before);
    judge();
}

// A search starts only for a draft with a girl and exactly two empty cells. The early returns
// leave group_ untouched, so taking a piece off and putting it back finds the finished search
// again and needs no new one.
void PuzzleEditor::judge() {
    const int girls = girlCount(draft_);
    const int empty = emptyCount(draft_);
    if (girls == 0) {
        verdict_ = {VerdictKind::PlaceGirl, 0};
        return;
    }
    if (empty != 2) {
        verdict_ = {VerdictKind::EmptyCells, empty};
        return;
    }
    // Undo and the hardest start stay within the group already searched.
    if (group_.state() == GroupState::Done && group_.distance(draft_) != PuzzleGroup::kNotInGroup) {
        settleVerdict();
        return;
    }
    group_.start(draft_);
    verdict_ = {VerdictKind::Checking, 0};
    // The first slice runs at once, so a group that fits in one budget gets its final verdict
    // within the edit itself.
    advance();
}

bool PuzzleEditor::advance(std::size_t budget) {
    if (verdict_.kind != VerdictKind::Checking) return false;
    const Verdict before = verdict_;
    if (group_.step(budget) == GroupState::Searching)
        verdict_ = {VerdictKind::Checking, group_.progress().permille};
    else
        settleVerdict();
    return !(verdict_ == before);
}

void PuzzleEditor::settleVerdict() {
    verdict_ = groupVerdict(group_, draft_);
}

// The search must have ended, since a group still searching would fall into the default case. The
// position must also belong to the group: a distance other than 0 and kNoWayOut is taken as a
// number of moves.
Verdict groupVerdict(const PuzzleGroup& group, const Board& position) {
    switch (group.state()) {
    case GroupState::Done: {
        const int d = group.distance(position);
        return d == 0                        ? Verdict{VerdictKind::AtExit, 0}
               : d == PuzzleGroup::kNoWayOut ? Verdict{VerdictKind::NoWayOut, 0}
                                             : Verdict{VerdictKind::Solvable, d};
    }
    case GroupState::TooLarge:
        return {VerdictKind::TooLarge, 0};
    default:
        // A board of whole pieces only is never refused as no position.
        return {VerdictKind::NoWayOut, 0};
    }
}
