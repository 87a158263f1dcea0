/*
 * Drives PuzzleEditor through its edits and compares the draft and the verdict each sequence
 * leaves. choose() sets the shape for later taps and places, load() replaces the whole draft, and
 * a complete draft is searched for its distance to the exit. A small search has finished by the
 * time the edit returns, while a large one leaves Checking until advance() has been called often
 * enough. Cells are numbered five to a row, with 6 to 9 the first playable row and 26 to 29 the
 * last.
 */
#include "core/position_check.h"
#include "levels/level_pack.h"
#include "play/puzzle_editor.h"
#include "tests/core/plain_group.h"

#include <gtest/gtest.h>

namespace {

// The index counts from zero, so level(0) is level 1 of the pack.
Board level(int index) {
    Board b;
    loadQuestion(b, index);
    return b;
}

Verdict v(VerdictKind kind, int number = 0) {
    return {kind, number};
}

// A missing girl is reported before a wrong number of empty cells. Four small squares leave 16 of
// the 20 cells empty, yet the verdict is still PlaceGirl; the girl then covers four more and the
// verdict becomes EmptyCells with 12.
TEST(PuzzleEditor, BuildingLevelOneByTapsGivesEachVerdictOnTheWay) {
    PuzzleEditor e;
    EXPECT_EQ(e.verdict(), v(VerdictKind::PlaceGirl));
    e.choose(4);
    for (int cell : {6, 7, 8, 9}) EXPECT_EQ(e.tap(cell), EditResult::Done);
    EXPECT_EQ(e.verdict(), v(VerdictKind::PlaceGirl)) << "the girl first, whatever else is there";
    e.choose(kGirl);
    EXPECT_EQ(e.tap(12), EditResult::Done);
    EXPECT_EQ(e.verdict(), v(VerdictKind::EmptyCells, 12));
    e.choose(4);
    for (int cell : {11, 14, 22, 23}) e.tap(cell);
    // Each tall bar fills three cells: 16, 21, 26 and 19, 24, 29. With eight small squares and the
    // girl that makes 18 cells, and the two left empty allow the search.
    e.choose(7);
    e.tap(16);
    e.tap(19);
    EXPECT_EQ(e.draft(), level(0));
    EXPECT_EQ(e.verdict(), v(VerdictKind::Solvable, 9)) << "searched within the edit";
}

// A piece may cover the tapped cell with a cell other than its head. The head goes on the tapped
// cell if it fits there. For a tall bar tapped at 16 with 21 taken, heads 16 and 11 would both
// cover 21, so head 6 is used, filling 6, 11 and 16.
TEST(PuzzleEditor, TheChosenShapeGoesWhereItFitsOverTheTappedCell) {
    struct Case {
        const char* what;
        std::uint8_t shape;
        std::vector<int> taken; // small squares placed first
        int tap;
        int head; // -1: no room
    };
    // In the equally near case, heads 6, 7 and 11 all let the girl cover 12 without touching 18,
    // and the lowest wins. In the boxed in case, shape 3 needs 12 together with 7 or 17, and both
    // are taken.
    const Case cases[] = {
        {"head on the tapped cell", kGirl, {}, 12, 12},
        {"girl at the right edge moves left", kGirl, {}, 9, 8},
        {"girl in the bottom corner", kGirl, {}, 29, 23},
        {"tall bar at the bottom", 7, {}, 26, 16},
        {"tall bar below a taken cell", 7, {21}, 16, 6},
        {"lying bar against a taken cell", 2, {8}, 7, 6},
        {"L with no room off the edge", 5, {}, 9, -1},
        {"mirrored L fits to the left", 6, {}, 9, 8},
        {"equally near: the smaller head", kGirl, {18}, 12, 6},
        {"boxed in", 3, {7, 11, 17}, 12, -1},
    };
    for (const Case& c : cases) {
        PuzzleEditor e;
        e.choose(4);
        // place() adds a piece, whereas tap() on a covered cell would remove the one there.
        for (int t : c.taken) e.place(t);
        e.choose(c.shape);
        const EditResult r = e.place(c.tap);
        // A head of -1 must not reach the checks below, which use it as an index.
        if (c.head < 0) {
            EXPECT_EQ(r, EditResult::NoRoom) << c.what;
            continue;
        }
        ASSERT_EQ(r, EditResult::Done) << c.what;
        EXPECT_EQ(e.draft().cells[c.head], c.shape) << c.what;
        EXPECT_EQ(e.headAt(c.tap), c.head) << c.what;
    }
}

TEST(PuzzleEditor, RemoveUndoClearAndTheOneGirl) {
    PuzzleEditor e;
    EXPECT_EQ(e.undo(), EditResult::Nothing);
    EXPECT_EQ(e.clear(), EditResult::Nothing);
    EXPECT_EQ(e.remove(12), EditResult::Nothing);
    // Multiples of five are border cells, and 40 lies past 29, the last cell.
    EXPECT_EQ(e.tap(10), EditResult::NotACell) << "a border cell";
    EXPECT_EQ(e.tap(40), EditResult::NotACell);
    e.load(level(0));
    EXPECT_EQ(e.verdict(), v(VerdictKind::Solvable, 9));
    e.choose(kGirl);
    // The girl would not fit over 27 either, since 22 and 23 are taken, so the rule of one girl is
    // checked before the room.
    EXPECT_EQ(e.place(27), EditResult::OneGirlOnly);
    EXPECT_EQ(e.tap(18), EditResult::Done) << "a tap on the girl's last cell removes her";
    EXPECT_EQ(e.headAt(12), -1);
    EXPECT_EQ(e.verdict(), v(VerdictKind::PlaceGirl));
    // The girl is still the chosen shape, but a tap on a covered cell ignores the choice and
    // removes the piece, here the bar with its head at 16.
    EXPECT_EQ(e.tap(21), EditResult::Done) << "the tall bar's middle";
    EXPECT_EQ(e.draft().cells[16], kEmpty);
    // One undo for each removal: the bar comes back first, then the girl.
    EXPECT_EQ(e.undo(), EditResult::Done);
    EXPECT_EQ(e.undo(), EditResult::Done);
    EXPECT_EQ(e.draft(), level(0));
    EXPECT_EQ(e.verdict(), v(VerdictKind::Solvable, 9));
    EXPECT_EQ(e.clear(), EditResult::Done);
    EXPECT_EQ(e.verdict(), v(VerdictKind::PlaceGirl));
    EXPECT_EQ(e.undo(), EditResult::Done);
    EXPECT_EQ(e.draft(), level(0));
}

TEST(PuzzleEditor, HardestStartReplacesTheDraftAndUndoNeedsNoNewSearch) {
    PuzzleEditor e;
    EXPECT_EQ(e.takeHardestStart(), EditResult::Nothing) << "no verdict yet";
    e.load(level(49));
    ASSERT_EQ(e.verdict(), v(VerdictKind::Solvable, 34));
    const PlainGroup plain = plainGroup(level(49));
    EXPECT_EQ(e.takeHardestStart(), EditResult::Done);
    EXPECT_EQ(e.verdict(), v(VerdictKind::Solvable, plain.hardest));
    // The hardest start must come from the draft's own group: at() throws if the editor picked a
    // board outside it.
    EXPECT_EQ(plain.distance.at(e.draft().hash()), plain.hardest);
    EXPECT_EQ(e.takeHardestStart(), EditResult::Nothing) << "there already";
    e.undo();
    // Both drafts belong to one group, so the old distance is there at once, with no advance() in
    // between.
    EXPECT_EQ(e.verdict(), v(VerdictKind::Solvable, 34));
}

TEST(PuzzleEditor, NoWayOutAndTheGirlAtTheExit) {
    PuzzleEditor e;
    e.load(boardFromHex("04 04 00 03 01 11 05 13 11 11 15 15 02 12 06 16 00 02 12 16"));
    EXPECT_EQ(e.verdict(), v(VerdictKind::NoWayOut));
    EXPECT_EQ(e.takeHardestStart(), EditResult::Nothing);
    e.load(boardFromHex("00 00 04 04 04 04 04 04 04 04 04 04 04 01 11 04 04 11 11 04"));
    EXPECT_EQ(e.verdict(), v(VerdictKind::AtExit));
    EXPECT_EQ(e.takeHardestStart(), EditResult::Done) << "a solved draft has a hardest start too";
    EXPECT_EQ(e.verdict().kind, VerdictKind::Solvable);
}

TEST(PuzzleEditor, ALargeGroupIsCheckedOverSeveralAdvances) {
    // The largest group known (175,580 positions); its start has the girl at the exit, so
    // the draft is a position of it one move away.
    const PlainGroup plain =
        plainGroup(boardFromHex("04 00 02 12 03 02 12 04 13 04 04 04 04 01 11 03 00 11 11 13"));
    Board draft;
    // One position at distance 1 is as good as another, so the order of the map does not matter.
    for (const auto& [hash, d] : plain.distance) {
        if (d == 1) {
            draft = plain.board(hash);
            break;
        }
    }
    PuzzleEditor e;
    e.load(draft);
    ASSERT_EQ(e.verdict().kind, VerdictKind::Checking);
    int advances = 0, last = -1;
    while (e.verdict().kind == VerdictKind::Checking) {
        // The progress number may stand still between steps but must not fall. Starting last at -1
        // lets a first value of 0 pass.
        EXPECT_GE(e.verdict().number, last);
        last = e.verdict().number;
        e.advance();
        ++advances;
    }
    EXPECT_GT(advances, 3);
    EXPECT_EQ(e.verdict(), v(VerdictKind::Solvable, 1));
    EXPECT_FALSE(e.advance()) << "nothing left to do";
    EXPECT_EQ(e.group().distance(draft), 1) << "the group serves hints";
    EXPECT_EQ(e.takeHardestStart(), EditResult::Done);
    EXPECT_EQ(e.verdict(), v(VerdictKind::Solvable, plain.hardest));
}

TEST(PuzzleEditor, LoadKeepsOnlyWholePiecesThatFit) {
    // Overwriting 12 takes away the girl's head, so 13, 17 and 18 belong to nothing. A bar head at
    // 21 breaks the bar from 16 and would itself need 31, below the board.
    Board damaged = level(0);
    damaged.cells[12] = 0x13; // the girl's right top cell turned into a stray bar cell
    damaged.cells[21] = 0x07; // a second tall bar head inside the first
    damaged.cells[6] = 0x09;  // no shape
    PuzzleEditor e;
    e.load(damaged);
    const PositionCheck check = checkPosition(e.draft());
    // Only the faults of damaged pieces are ruled out, because a draft without the girl may still
    // fail the check in another way.
    EXPECT_NE(check.fault, PositionFault::BadCode);
    EXPECT_NE(check.fault, PositionFault::BrokenPiece);
    EXPECT_NE(check.fault, PositionFault::StrayCell);
    EXPECT_EQ(e.draft().cells[12], kEmpty);
    EXPECT_EQ(e.verdict(), v(VerdictKind::PlaceGirl));
}

TEST(PuzzleEditor, VerdictTextsInBothLanguages) {
    struct Case {
        Verdict verdict;
        const char* english;
        const char* japanese;
    };
    // The number is printed for EmptyCells and Solvable alone, so the 300 given with Checking is
    // dropped. A count of 1 takes the singular in English.
    const Case cases[] = {
        {v(VerdictKind::PlaceGirl), "Place the girl", "女の子を置いてください"},
        {v(VerdictKind::EmptyCells, 4), "Two cells must stay empty: now 4",
         "空きマスは2つにしてください（いま4つ）"},
        {v(VerdictKind::Checking, 300), "Checking...", "調べています…"},
        {v(VerdictKind::NoWayOut), "No way out", "出口まで行けません"},
        {v(VerdictKind::Solvable, 81), "Solvable in 81 moves", "81手で解けます"},
        {v(VerdictKind::Solvable, 1), "Solvable in 1 move", "1手で解けます"},
        {v(VerdictKind::AtExit), "The girl is at the exit already", "女の子はもう出口にいます"},
        {v(VerdictKind::TooLarge), "Too many positions to check", "局面が多すぎて調べられません"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(verdictText(c.verdict, false), c.english);
        EXPECT_EQ(verdictText(c.verdict, true), c.japanese);
    }
}

} // namespace
