#include "core/board.h"
#include "levels/level_pack.h"
#include "levels/store_keys.h"
#include "play/board_geometry.h"
#include "play/drag_input.h"
#include "tests/platform_services/log_capture.h"
#include "tests/play/play_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using platform::Vec2;

namespace {

// The centre of playing cell (row from the top, column) in design units.
Vec2 cellCentre(int row, int column) {
    return {50 + 87.5f + 175.0f * static_cast<float>(column),
            328.333f + 175.0f * static_cast<float>(4 - row) + 87.5f};
}

// Piece pictures as positions in slots, with what the drag asked of them.
class FakePieces : public DragPieces {
public:
    void fill(const Board& board) {
        slots.fill(std::nullopt);
        for (int i = kFirstCell; i <= kLastCell; ++i)
            if (isPlayingCell(i) && board.cells[i] >= 1 && board.cells[i] <= 7)
                slots[i] = pieceCentre(i, board.cells[i]);
    }
    std::optional<Vec2> pickUp(int ix) override {
        std::optional<Vec2> at = slots[ix];
        slots[ix].reset();
        if (at) held = *at;
        return at;
    }
    void follow(Vec2 p) override {
        held = p;
        follows.push_back(p);
    }
    void drop(int head, Vec2 centre) override {
        slots[head] = centre;
        drops.emplace_back(head, centre);
    }

    std::array<std::optional<Vec2>, kCellCount> slots;
    Vec2 held;
    std::vector<Vec2> follows;
    std::vector<std::pair<int, Vec2>> drops;
};

class DragInputTest : public PlayTest {
protected:
    DragInput& begin(int qix) {
        LevelPlay& p = start(PlayMode::Relax, qix);
        pieces.fill(p.board());
        drag = std::make_unique<DragInput>(p, pieces);
        play = &p;
        return *drag;
    }
    // A whole drag of the piece under `from` by the offsets given, released at the last.
    void dragBy(Vec2 from, std::initializer_list<Vec2> offsets) {
        drag->touchBegan(0, from);
        Vec2 last = from;
        for (Vec2 o : offsets) drag->touchMoved(0, last = from + o);
        drag->touchEnded(0, last);
    }

    FakePieces pieces;
    std::unique_ptr<DragInput> drag;
    LevelPlay* play = nullptr;
};

TEST(DragDirTest, FirstMovementPicksTheDirectionTiesGoHorizontal) {
    struct Case {
        Vec2 v;
        DragDir want;
    };
    const Case cases[] = {
        {{0, 0}, DragDir::None},   {{1, 0}, DragDir::Right},  {{-1, 0}, DragDir::Left},
        {{0, 1}, DragDir::Up},     {{0, -1}, DragDir::Down},  {{5, 5}, DragDir::Right},
        {{-5, 5}, DragDir::Left},  {{-5, -5}, DragDir::Left}, {{3, -4}, DragDir::Down},
        {{0.1f, 90}, DragDir::Up},
    };
    for (const Case& c : cases) EXPECT_EQ(DragInput::dragDir(c.v), c.want) << c.v.x << "," << c.v.y;
}

TEST(XyToVec2Test, CentresAreWholeUnitsFromTheHeadCell) {
    EXPECT_EQ(xyToVec2(1, 1, 1, 1), (Vec2{137, 1115}));     // small square, top left
    EXPECT_EQ(pieceCentre(kExitHead, 1), (Vec2{400, 503})); // the girl at the exit
    EXPECT_EQ(pieceCentre(16, 7), (Vec2{137, 590}));        // tall bar, rows 2 to 4
    EXPECT_EQ(pieceCentre(8, 2), (Vec2{575, 1115}));        // lying bar
    EXPECT_EQ(pieceCentre(29, 4), (Vec2{662, 415}));        // bottom right square
}

TEST_F(DragInputTest, TouchedCellMapsToTheHeadOfItsPiece) {
    struct Case {
        int level, row, column, want;
    };
    // Level 1: girl at 12, tall bars at 16 and 19. Level 3: lying bar at 6, L at 8 (8, 9, 14).
    // Level 5: L at 13 (13, 18, 19), girl at 21, standing bar at 9 (9, 14).
    const Case cases[] = {
        {0, 1, 1, 12}, {0, 1, 2, 12}, {0, 2, 1, 12}, {0, 2, 2, 12}, {0, 4, 0, 16},
        {0, 3, 3, 19}, {0, 4, 1, 27}, {2, 0, 1, 6},  {2, 0, 3, 8},  {2, 1, 3, 8},
        {4, 2, 2, 13}, {4, 2, 3, 13}, {4, 4, 1, 21}, {4, 1, 3, 9},  {4, 0, 2, 8},
    };
    for (const Case& c : cases) {
        begin(c.level);
        EXPECT_EQ(drag->locToPieceIX(cellCentre(c.row, c.column)), c.want)
            << "level " << c.level + 1 << " row " << c.row << " column " << c.column;
    }
    begin(0);
    // Truncation towards zero: less than a cell left of the board is still column 0.
    EXPECT_EQ(drag->locToPieceIX({30, 700}), 16);
    EXPECT_EQ(drag->locToPieceIX({-130, 700}), 0);
    EXPECT_EQ(drag->locToPieceIX({400, 1250}), 0);
    EXPECT_EQ(drag->locToPieceIX({400, 200}), 28);
    EXPECT_EQ(drag->locToPieceIX({760, 700}), 0);
}

TEST_F(DragInputTest, TapPlaysTheSoundAndPutsThePieceBack) {
    begin(0);
    LogCapture log;
    const Vec2 p = cellCentre(3, 1); // the square at 22
    drag->touchBegan(0, p);
    EXPECT_TRUE(drag->holding());
    EXPECT_FALSE(pieces.slots[22].has_value());
    drag->touchEnded(0, p);
    EXPECT_FALSE(drag->holding());
    ASSERT_EQ(pieces.drops.size(), 1u);
    EXPECT_EQ(pieces.drops[0].first, 22);
    EXPECT_EQ(pieces.drops[0].second, pieceCentre(22, 4));
    EXPECT_TRUE(view.saw("sound"));
    EXPECT_EQ(play->numSteps(), 0);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"touchIX = 22"});
}

TEST_F(DragInputTest, NoSoundWhenEffectsAreOff) {
    begin(0);
    store().setInt(key::kSoundEffect, 0);
    dragBy(cellCentre(3, 1), {{0, -100}});
    EXPECT_FALSE(view.saw("sound"));
    EXPECT_EQ(play->numSteps(), 1);
}

TEST_F(DragInputTest, BlockedSideWaitsForAFreeDirectionFromTheSameStart) {
    begin(0);
    const Vec2 p = cellCentre(3, 1); // square at 22: only down is free
    drag->touchBegan(0, p);
    drag->touchMoved(0, p + Vec2{60, 0}); // right: blocked by the square at 23
    EXPECT_TRUE(pieces.follows.empty());
    EXPECT_EQ(drag->curDragDir(), DragDir::None);
    drag->touchMoved(0, p + Vec2{10, -70}); // measured from the touch's start: down
    EXPECT_EQ(drag->curDragDir(), DragDir::Down);
    ASSERT_EQ(pieces.follows.size(), 1u);
    EXPECT_EQ(pieces.follows[0], (pieceCentre(22, 4) + Vec2{0, -70})); // only along the step
    // Back past the start: the piece rests and the direction is free again.
    drag->touchMoved(0, p + Vec2{0, 20});
    EXPECT_EQ(pieces.follows.back(), pieceCentre(22, 4));
    EXPECT_EQ(drag->curDragDir(), DragDir::None);
    drag->touchEnded(0, p + Vec2{0, 20});
    EXPECT_EQ(play->numSteps(), 0);
}

TEST_F(DragInputTest, ReleaseSnapsAtHalfACell) {
    struct Case {
        float dx;
        int wantHead, wantSteps;
        const char* wantLog;
    };
    // Level 4: a lying bar at 8 with the two cells on its left empty.
    const Case cases[] = {
        {-100, 7, 1, "different piece.\n"},
        {-87.5f, 7, 1, "different piece.\n"},
        {-80, 8, 0, nullptr},
    };
    for (const Case& c : cases) {
        begin(3);
        LogCapture log;
        dragBy(cellCentre(0, 2), {{c.dx, 0}});
        EXPECT_EQ(pieces.drops.back().first, c.wantHead) << c.dx;
        EXPECT_EQ(pieces.drops.back().second, pieceCentre(c.wantHead, 2)) << c.dx;
        EXPECT_EQ(play->numSteps(), c.wantSteps) << c.dx;
        EXPECT_EQ(play->board().cells[c.wantHead], 2) << c.dx;
        EXPECT_EQ(log.lines().back(), c.wantLog ? c.wantLog : "touchIX = 8") << c.dx;
    }
}

TEST_F(DragInputTest, FullCellCommitsInTheMoveAndABentRunIsOneMove) {
    begin(0);
    const Vec2 p = cellCentre(3, 1);
    drag->touchBegan(0, p);
    drag->touchMoved(0, p + Vec2{0, -175});
    EXPECT_EQ(drag->dragIX(), 27); // committed before the release
    EXPECT_EQ(play->board().cells[27], 4);
    drag->touchMoved(0, p + Vec2{175, -175});
    EXPECT_EQ(drag->dragIX(), 28);
    drag->touchEnded(0, p + Vec2{175, -175});
    EXPECT_EQ(play->moves(), (MoveList{{22, 28}}));
    EXPECT_EQ(play->numSteps(), 1);
    EXPECT_EQ(pieces.drops.back().first, 28);
}

TEST_F(DragInputTest, AFingerFasterThanACellMovesOneCellAndLags) {
    begin(0);
    const Vec2 p = cellCentre(3, 1);
    drag->touchBegan(0, p);
    drag->touchMoved(0, p + Vec2{0, -400});
    EXPECT_EQ(drag->dragIX(), 27);
    EXPECT_EQ(pieces.follows.back(), pieceCentre(27, 4));
    drag->touchEnded(0, p + Vec2{0, -400}); // nothing below 27: stays
    EXPECT_EQ(play->moves(), (MoveList{{22, 27}}));
}

TEST_F(DragInputTest, ReleaseLogsHowTheStepCounted) {
    begin(0);
    dragBy(cellCentre(3, 1), {{0, -100}}); // 22 -> 27, new move
    LogCapture log;
    dragBy(cellCentre(4, 1), {{100, 0}}); // 27 -> 28, same piece goes on
    EXPECT_EQ(log.lines().back(), "same piece.\n");
    dragBy(cellCentre(4, 2), {{-100, 0}}); // back to 27: the same piece, still a run
    EXPECT_EQ(log.lines().back(), "same piece.\n");
    dragBy(cellCentre(4, 1), {{0, 100}}); // back to 22: the run is taken back
    EXPECT_EQ(log.lines().back(), "returned to the prev pos.\n");
    EXPECT_TRUE(play->moves().empty());
    EXPECT_EQ(play->numSteps(), 0);
}

TEST_F(DragInputTest, EmptyCellStartsNoDrag) {
    begin(0);
    LogCapture log;
    const Vec2 p = cellCentre(4, 1); // empty cell 27
    drag->touchBegan(0, p);
    drag->touchMoved(0, p + Vec2{0, 100});
    drag->touchEnded(0, p + Vec2{0, 100});
    EXPECT_FALSE(drag->holding());
    EXPECT_TRUE(pieces.follows.empty());
    EXPECT_TRUE(pieces.drops.empty());
    EXPECT_FALSE(view.saw("sound"));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"touchIX = 27", "dragingPiece == nullptr"}));
}

TEST_F(DragInputTest, CancelEndsLikeAReleaseAtTheLastPoint) {
    begin(0);
    const Vec2 p = cellCentre(3, 1);
    drag->touchBegan(0, p);
    drag->touchMoved(0, p + Vec2{0, -100});
    drag->touchCancelled(0);
    EXPECT_FALSE(drag->holding());
    EXPECT_EQ(pieces.drops.back().first, 27);
    EXPECT_EQ(play->moves(), (MoveList{{22, 27}}));
    // Nothing stays held: the next touch picks up a piece again.
    drag->touchBegan(0, cellCentre(3, 2));
    EXPECT_TRUE(drag->holding());
    EXPECT_EQ(drag->dragIX(), 23);
}

TEST_F(DragInputTest, ASecondFingerNeverDragsWhileAPieceIsHeld) {
    begin(0);
    const Vec2 p = cellCentre(3, 1);
    drag->touchBegan(0, p);
    drag->touchBegan(1, cellCentre(3, 2)); // the other square
    drag->touchMoved(1, cellCentre(3, 2) + Vec2{0, -175});
    drag->touchEnded(1, cellCentre(3, 2) + Vec2{0, -175});
    EXPECT_TRUE(drag->holding());
    EXPECT_EQ(drag->dragIX(), 22);
    EXPECT_TRUE(pieces.follows.empty());
    EXPECT_TRUE(pieces.slots[23].has_value());
    EXPECT_EQ(play->board().cells[23], 4);
    drag->touchMoved(0, p + Vec2{0, -175});
    drag->touchEnded(0, p + Vec2{0, -175});
    EXPECT_EQ(play->moves(), (MoveList{{22, 27}}));
}

// The box itself keeps later touches from the board; the touch under way when it opens ends
// with a cancel (or, from an older source, a release).
TEST_F(DragInputTest, ABoxOpenedOverAHeldPieceSendsItBackAndNothingCounts) {
    begin(0);
    const Vec2 p = cellCentre(3, 1);
    for (bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "released");
        play->setMbShown(false);
        drag->touchBegan(0, p);
        drag->touchMoved(0, p + Vec2{0, -60});
        play->setMbShown(true);
        if (cancelled) {
            drag->touchCancelled(0);
        } else {
            drag->touchEnded(0, p + Vec2{0, -175});
        }
        EXPECT_FALSE(drag->holding());
        EXPECT_EQ(pieces.drops.back().first, 22);
        EXPECT_EQ(pieces.drops.back().second, pieceCentre(22, 4));
        EXPECT_TRUE(play->moves().empty());
        EXPECT_EQ(play->board().cells[22], 4);
    }
}

} // namespace
