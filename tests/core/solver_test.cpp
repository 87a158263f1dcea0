#include "core/solver.h"
#include "levels/level_pack.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace {

Board level(int index) {
    Board b;
    loadQuestion(b, index);
    return b;
}

TEST(Solver, LevelOneHintMovesASquareAboveTheGap) {
    Solver solver;
    const Board start = level(0);
    const SearchResult r = solver.iddfs(start);
    EXPECT_EQ(r.depth, 9);
    const Move hint = solver.shortestPath(start.nPiece(), r.goalHash, r.depth);
    EXPECT_TRUE(hint.first == 22 || hint.first == 23) << hint.first;
}

TEST(Solver, OneMoveFromSolved) {
    Solver solver;
    Board b;
    b.setFromHash(0, 0);
    b.putPiece(17, kGirl);
    b.put1x1Pieces();
    ASSERT_TRUE(b.check());
    const SearchResult r = solver.iddfs(b);
    EXPECT_EQ(r.depth, 1);
    EXPECT_EQ(solver.shortestPath(b.nPiece(), r.goalHash, r.depth), (Move{17, 22}));
    EXPECT_EQ(solver.memo().size(), 2u) << "the start and the goal";
}

TEST(Solver, SolvedStartIsNotRecognised) {
    Solver solver;
    Board b;
    b.setFromHash(0, 0);
    b.putPiece(kExitHead, kGirl);
    b.put1x1Pieces();
    b.cells[27] = 0x11; // put1x1Pieces opened the exit gap under the girl
    b.cells[28] = 0x11;
    b.cells[6] = kEmpty;
    b.cells[7] = kEmpty;
    ASSERT_TRUE(b.check());
    const SearchResult r = solver.iddfs(b);
    EXPECT_EQ(r.depth, 1) << "a square slides and the girl still stands at the exit";
    EXPECT_NE(r.goalHash, b.hash());
}

// Girl at the exit, the only free cells beside her, a lying bar that cannot drop into them:
// only the girl moves, so the nearest solved position is the start itself, two moves away.
TEST(Solver, SolvedStartWhereOnlyTheGirlMoves) {
    Solver solver;
    Board b;
    ASSERT_TRUE(
        b.setFromHash(std::vector<std::uint8_t>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 4, 1, 0, 4, 0}));
    ASSERT_TRUE(b.check()) << b.text();
    ASSERT_EQ(b.text(), "4444\n4444\n4422\n4110\n4110\n");
    const SearchResult r = solver.iddfs(b);
    EXPECT_EQ(r.depth, 2);
    EXPECT_EQ(r.goalHash, b.hash());
    EXPECT_EQ(solver.memo().find(b.hash()), 0) << "the start keeps its depth";
    EXPECT_EQ(solver.shortestPath(b.nPiece(), r.goalHash, r.depth), (Move{22, 23}));
}

TEST(Solver, NoWayOutGivesZeroAfterVisitingEverything) {
    Solver solver;
    // The two free cells stay one above the other in the bottom rows, so only the standing
    // bars there ever move and the girl is stuck in the corner: four positions in all.
    Board b;
    ASSERT_TRUE(b.setFromHash(std::vector<std::uint8_t>{1, 2, 2, 2, 2, 3, 3, 3, 0, 0}));
    ASSERT_EQ(b.text(), "1122\n1122\n2222\n3330\n3330\n");
    ASSERT_TRUE(b.check());
    const SearchResult r = solver.iddfs(b);
    EXPECT_EQ(r.goalHash, 0u);
    EXPECT_EQ(r.depth, 0);
    EXPECT_EQ(solver.memo().size(), 4u);
    EXPECT_EQ(solver.memo().find(b.hash()), 0);
    EXPECT_EQ(solver.shortestPath(b.nPiece(), r.goalHash, r.depth), (Move{0, 0}));
}

TEST(Solver, AWholeShortestSolutionHasTheLevelsMinimumAndEndsSolved) {
    for (int index : {0, 41, 99}) {
        SCOPED_TRACE(index);
        Board b = level(index);
        const MoveList moves = shortestSolution(b);
        EXPECT_EQ(static_cast<int>(moves.size()), g_basicPack[index].minSteps);
        for (const Move& mv : moves) {
            ASSERT_FALSE(b.isSolved()) << "a move after the solve";
            b.doMove(mv);
        }
        EXPECT_TRUE(b.isSolved());
    }
    Board stuck;
    ASSERT_TRUE(stuck.setFromHash(std::vector<std::uint8_t>{1, 2, 2, 2, 2, 3, 3, 3, 0, 0}));
    EXPECT_TRUE(shortestSolution(stuck).empty()) << "no way out";
}

TEST(Solver, TraceNamesEveryPositionFromTheStartAndPrintsNothing) {
    Solver solver;
    const Board start = level(0);
    const SearchResult r = solver.iddfs(start);
    testing::internal::CaptureStdout();
    const std::string out = solver.shortestPathTrace(start.nPiece(), r.goalHash, r.depth);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The same walk as the hint's: position 1 is the start after the hinted move.
    Board afterHint = start;
    afterHint.doMove(solver.shortestPath(start.nPiece(), r.goalHash, r.depth));
    EXPECT_NE(out.find("1:\n" + afterHint.text() + "\n"), std::string::npos);
    EXPECT_EQ(out.find("0:\n" + start.text() + "\n"), out.find("0:\n"));
    EXPECT_EQ(out.find("0:\n"), 0u);
    EXPECT_NE(out.find("9:\n"), std::string::npos);
    EXPECT_EQ(out.find("10:\n"), std::string::npos);
}

TEST(PositionMemo, InsertFindGrowthAndClear) {
    PositionMemo memo;
    EXPECT_EQ(memo.find(5), PositionMemo::kAbsent);
    EXPECT_TRUE(memo.insert(5, 3));
    EXPECT_FALSE(memo.insert(5, 9)) << "an entered key keeps its depth";
    EXPECT_EQ(memo.find(5), 3);
    // Keys alike in their low bits, enough to grow several times and to make long probe runs.
    for (std::uint64_t k = 0; k < 5000; ++k) memo.insert(k * 1024 + 7, static_cast<int>(k));
    EXPECT_EQ(memo.size(), 5001u);
    for (std::uint64_t k = 0; k < 5000; ++k)
        ASSERT_EQ(memo.find(k * 1024 + 7), static_cast<int>(k)) << k;
    const std::size_t capacity = memo.capacity();
    memo.clear();
    EXPECT_EQ(memo.size(), 0u);
    EXPECT_EQ(memo.capacity(), capacity) << "clearing keeps the storage";
    EXPECT_EQ(memo.find(5), PositionMemo::kAbsent);
    // A small fill, cleared slot by slot rather than by a sweep.
    for (std::uint64_t k = 0; k < 40; ++k) memo.insert(k * 1024 + 7, 1);
    memo.clear();
    for (std::uint64_t k = 0; k < 5000; ++k) ASSERT_FALSE(memo.contains(k * 1024 + 7)) << k;
    EXPECT_TRUE(memo.insert(7, 2));
    EXPECT_EQ(memo.size(), 1u);
}

TEST(PositionMemo, APreparedTableKeepsEveryEntryAndThenTakesMoreWithoutGrowing) {
    PositionMemo memo;
    for (std::uint64_t k = 0; k < 3000; ++k) memo.insert(k * 1024 + 7, static_cast<int>(k));
    // A few bytes a call: the larger table is filled over many calls beside the one in use.
    int calls = 1;
    while (!memo.prepare(40000, 4096)) {
        ASSERT_EQ(memo.find(7), 0) << "the table in use answers meanwhile";
        ++calls;
    }
    EXPECT_GT(calls, 10);
    const std::size_t capacity = memo.capacity();
    EXPECT_GE(capacity, 80000u);
    for (std::uint64_t k = 0; k < 3000; ++k)
        ASSERT_EQ(memo.find(k * 1024 + 7), static_cast<int>(k)) << k;
    for (std::uint64_t k = 3000; k < 40000; ++k) memo.insert(k * 1024 + 7, 1);
    EXPECT_EQ(memo.capacity(), capacity);
    EXPECT_EQ(memo.size(), 40000u);
    memo.clear();
    for (std::uint64_t k = 0; k < 40000; k += 97) ASSERT_FALSE(memo.contains(k * 1024 + 7)) << k;
}

TEST(Solver, APreparedSolverAndOneMadeAfterAnotherEndedSearchAsANewOne) {
    std::vector<SearchResult> plain;
    for (int q : {0, 79, 99}) {
        Solver s;
        plain.push_back(s.iddfs(level(q)));
    }
    Solver prepared;
    while (!prepared.prepare(std::chrono::milliseconds{1})) {
    }
    std::size_t i = 0;
    for (int q : {0, 79, 99}) {
        Solver next; // takes the storage the last one left
        EXPECT_EQ(next.memo().size(), 0u) << "nothing of the last search is seen";
        const SearchResult a = prepared.iddfs(level(q)), b = next.iddfs(level(q));
        EXPECT_EQ(a.depth, plain[i].depth) << q;
        EXPECT_EQ(a.goalHash, plain[i].goalHash) << q;
        EXPECT_EQ(b.depth, plain[i].depth) << q;
        EXPECT_EQ(prepared.shortestPath(level(q).nPiece(), a.goalHash, a.depth),
                  next.shortestPath(level(q).nPiece(), b.goalHash, b.depth));
        ++i;
    }
}

} // namespace
