/*
 * Holds the solver against a second search written in the simplest way and against the minimums
 * stored with the levels. iddfs fills a memo from position hash to depth and returns the depth and
 * a goal; shortestPath then turns that result into a first move. The memos are compared entry by
 * entry, apart from the goal, and hints are followed move by move. One Solver serves many searches
 * in a row, so entries left over from an earlier start would show up in the comparison.
 */
#include "core/solver.h"
#include "levels/level_pack.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <unordered_map>
#include <vector>

namespace {

Board level(int index) {
    Board b;
    loadQuestion(b, index);
    return b;
}

// The search written as plainly as possible, scanning the whole map for each depth: what the
// table-and-frontier version must reproduce.
struct Reference {
    std::unordered_map<std::uint64_t, int> memo;
    SearchResult result{0, 0};
};

// Searches breadth first: round k expands the entries of depth k and adds what is new at k + 1. It
// returns at the first move that leaves the girl on the exit, adding that goal but nothing else
// found in the same round, so the memo is complete up to depth k. The start itself is not tested,
// and a result of depth 0 means that no move led to the exit.
Reference referenceSearch(const Board& start) {
    Reference ref;
    const int n = start.nPiece();
    ref.memo.emplace(start.hash(), 0);
    Board b;
    MoveList moves;
    for (int k = 0;; ++k) {
        // New positions wait here because inserting into an unordered_map while looping over it
        // may rehash and invalidate the iterators. A hash may be listed twice; emplace keeps the
        // first entry and ignores the rest.
        std::vector<std::uint64_t> fresh;
        for (const auto& [hash, depth] : ref.memo) {
            if (depth != k) continue;
            b.setFromHash(n, hash);
            b.genMoves(moves);
            for (const Move& mv : moves) {
                b.doMove(mv);
                if (b.cells[kExitHead] == kGirl) {
                    ref.result = {b.hash(), k + 1};
                    ref.memo.emplace(b.hash(), k + 1);
                    return ref;
                }
                if (!ref.memo.contains(b.hash())) fresh.push_back(b.hash());
                // Takes the move back, since b serves all the moves of this position and they were
                // generated for the unmoved board.
                b.doMove({mv.second, mv.first});
            }
        }
        if (fresh.empty()) return ref;
        for (std::uint64_t h : fresh) ref.memo.emplace(h, k + 1);
    }
}

// Sorted because the memo and the reference map need not hand out their entries in the same order,
// and the vectors are compared element by element.
std::vector<std::pair<std::uint64_t, int>> sortedMemo(const SearchMemo& memo) {
    std::vector<std::pair<std::uint64_t, int>> entries;
    memo.forEach([&](std::uint64_t key, int depth) { entries.emplace_back(key, depth); });
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool isLegal(const Board& b, const Move& mv) {
    MoveList moves;
    b.genMoves(moves);
    return std::find(moves.begin(), moves.end(), mv) != moves.end();
}

TEST(SolverLevels, EveryLevelMatchesItsMinimumAndThePlainSearch) {
    Solver solver;
    for (int q = 0; q < numQuestions(); ++q) {
        const Board start = level(q);
        const SearchResult got = solver.iddfs(start);
        ASSERT_EQ(got.depth, g_basicPack[q].minSteps) << "level " << q + 1;

        Reference ref = referenceSearch(start);
        EXPECT_EQ(got.depth, ref.result.depth) << "level " << q + 1;
        // Which of several solved positions at the minimum depth is met first depends on the
        // order of expansion; everything else in the memo must be the same.
        Board goal;
        goal.setFromHash(start.nPiece(), got.goalHash);
        EXPECT_TRUE(goal.isSolved()) << "level " << q + 1;
        EXPECT_EQ(solver.memo().find(got.goalHash), got.depth);
        std::vector<std::pair<std::uint64_t, int>> have = sortedMemo(solver.memo());
        std::erase(have, std::pair{got.goalHash, got.depth});
        ref.memo.erase(ref.result.goalHash);
        std::vector<std::pair<std::uint64_t, int>> want(ref.memo.begin(), ref.memo.end());
        std::sort(want.begin(), want.end());
        ASSERT_EQ(have, want) << "level " << q + 1;

        // Called before the next iddfs: it is given the piece count, goal and depth but no board,
        // so it relies on the memo of the search just made.
        const Move hint = solver.shortestPath(start.nPiece(), got.goalHash, got.depth);
        ASSERT_TRUE(isLegal(start, hint)) << "level " << q + 1;
        // Any legal move leads one move from the start; the hint must also lead one nearer
        // the exit.
        Board after = start;
        after.doMove(hint);
        EXPECT_EQ(solver.iddfs(after).depth, got.depth - 1) << "level " << q + 1;
    }
}

// Starts away from the levels' shape: more empty cells, a solved start, pieces that are not
// whole. Each must give what the plain search gives.
TEST(SolverLevels, UnusualStartsMatchThePlainSearch) {
    Solver solver;
    std::vector<Board> starts;
    Board three = level(0);
    // Cell 6 is the top left corner of the playing cells, a 1x1 piece on level 1, so this start
    // has three empty cells instead of two.
    three.removePiece(6);
    starts.push_back(three);
    Board many;
    ASSERT_TRUE(
        many.setFromHash(std::vector<std::uint8_t>{4, 1, 4, 4, 0, 0, 3, 5, 0, 0, 0, 0, 0, 0}));
    starts.push_back(many);
    Board solved;
    // The gap lies at the top, away from the girl, so a first move leaves her on the exit. As the
    // plain search looks at the exit only after a move, it gives this start depth 1 and not 0, and
    // the solver must agree.
    solved.setFromHash(0, 0);
    solved.putPiece(kExitHead, kGirl);
    solved.put1x1Pieces();
    solved.cells[27] = solved.cells[28] = 0x11;
    solved.cells[6] = solved.cells[7] = kEmpty;
    starts.push_back(solved);
    Board strayTail = level(4);
    strayTail.cells[27] = 0x14;
    starts.push_back(strayTail);
    Board overBorder;
    overBorder.setFromHash(0, 0);
    // Cell 9 is the last column of the top row, so a girl two cells wide reaches into cell 10,
    // beyond the four playing columns.
    overBorder.putPiece(9, kGirl);
    overBorder.put1x1Pieces();
    starts.push_back(overBorder);

    for (const Board& start : starts) {
        const SearchResult got = solver.iddfs(start);
        std::vector<std::pair<std::uint64_t, int>> have = sortedMemo(solver.memo());
        Reference ref = referenceSearch(start);
        ASSERT_EQ(got.depth, ref.result.depth) << start.text();
        // Depth 0 means that no goal was found, so there is no goal entry to check or take out.
        if (got.depth > 0) {
            EXPECT_EQ(solver.memo().find(got.goalHash), got.depth) << start.text();
            std::erase(have, std::pair{got.goalHash, got.depth});
            ref.memo.erase(ref.result.goalHash);
        }
        std::vector<std::pair<std::uint64_t, int>> want(ref.memo.begin(), ref.memo.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(have, want) << start.text();
    }
}

class HintWalk : public testing::TestWithParam<int> {};

TEST_P(HintWalk, HintsSolveTheLevelInItsMinimumMoves) {
    // The parameter is a level number counted from 1, while the pack counts from 0.
    const int q = GetParam() - 1;
    Board b = level(q);
    const int n = b.nPiece();
    Solver solver;
    // For level 1 with its minimum of 9 the searches must give 9, 8 and so on down to 1, which a
    // merely legal hint would break. The loop ends at 0, so no search is made from the solved
    // board.
    for (int left = g_basicPack[q].minSteps; left > 0; --left) {
        const SearchResult r = solver.iddfs(b);
        ASSERT_EQ(r.depth, left) << "each hint brings the goal one move nearer";
        const Move hint = solver.shortestPath(n, r.goalHash, r.depth);
        ASSERT_TRUE(isLegal(b, hint)) << hint.first << "->" << hint.second;
        EXPECT_FALSE(b.isSolved());
        b.doMove(hint);
    }
    EXPECT_TRUE(b.isSolved());
    EXPECT_TRUE(b.check());
}

// The function names the cases by level, Level50 for the value 50, in place of gtest's running
// index.
INSTANTIATE_TEST_SUITE_P(Levels, HintWalk, testing::Values(1, 2, 9, 33, 50, 66, 80, 95, 100),
                         [](const testing::TestParamInfo<int>& p) {
                             return "Level" + std::to_string(p.param);
                         });

} // namespace
