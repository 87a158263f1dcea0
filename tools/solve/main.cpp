// quilvane-solve: the hint solver on the command line, for checking levels and positions.

#include "core/solver.h"
#include "levels/level_pack.h"
#include "tools/solve/creator_options.h"
#include "tools/solve/position_input.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage: quilvane-solve [--path] < positions\n"
    "       quilvane-solve --all\n"
    "\n"
    "Reads one position per line from standard input, either \"level N\" (1 to 100) or the\n"
    "20 cell codes of the board in two-digit hexadecimal, rows from the top, separated by\n"
    "spaces. Prints \"DEPTH FROM TO\" for each: the fewest moves to the exit and the move to\n"
    "make first (\"0 0 0\" when the girl cannot get out). Blank lines are skipped; a line\n"
    "that is not a position prints \"error\", is explained on standard error, and makes the\n"
    "exit status 1.\n"
    "\n"
    "  --path  after each result, the whole shortest solution, one \"FROM TO\" per line\n"
    "  --all   check every built-in level against its stored minimum and print a table\n"
    "  --help  this text\n";

// Results go to standard output and explanations to standard error, so the output stays in step
// with the non-blank input lines. A bad line does not stop the run; it only turns the final status
// to 1.
int solveLines(bool printPath) {
    Solver solver;
    int status = 0;
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        if (isBlank(line)) continue;
        const PositionInput in = readPosition(line);
        if (!in.ok) {
            std::printf("error\n");
            std::fprintf(stderr, "quilvane-solve: line %d: %s\n", number, in.fault.c_str());
            status = 1;
            continue;
        }
        const int n = in.board.nPiece();
        const SearchResult r = solver.iddfs(in.board);
        // shortestPath is given no board, only nPiece, the goal's hash and the depth, so it has to
        // follow the iddfs call for the same board on the same solver. With depth 0 there is no
        // goal to trace back from, and Move{0, 0} completes the "0 0 0" line.
        const Move hint = r.depth > 0 ? solver.shortestPath(n, r.goalHash, r.depth) : Move{0, 0};
        std::printf("%d %d %d\n", r.depth, hint.first, hint.second);
        if (printPath && r.depth > 0) {
            // The full path is worked out from the board by a separate call and does not reuse the
            // search above, so --path costs extra time for each solvable line.
            for (const Move& mv : shortestSolution(in.board))
                std::printf("%d %d\n", mv.first, mv.second);
        }
    }
    return status;
}

// Loads each level, searches it afresh and compares the depth found with the minimum that
// loadQuestion returns. Questions are numbered from 0 in the pack and printed from 1, so q = 99
// appears as level 100.
int checkAllLevels() {
    Solver solver;
    using Clock = std::chrono::steady_clock;
    int mismatches = 0;
    double totalMs = 0;
    std::printf("level  stored  computed  visited       ms\n");
    for (int q = 0; q < numQuestions(); ++q) {
        Board b;
        const int stored = loadQuestion(b, q);
        // The clock starts after loading, so ms covers the search alone.
        const Clock::time_point start = Clock::now();
        const SearchResult r = solver.iddfs(b);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        totalMs += ms;
        const bool match = r.depth == stored;
        mismatches += !match;
        // The memo size has to be read here, before the next round runs another search on the same
        // solver.
        std::printf("%5d  %6d  %8d  %7zu  %7.3f%s\n", q + 1, stored, r.depth, solver.memo().size(),
                    ms, match ? "" : "  MISMATCH");
    }
    std::printf("%d levels, %d mismatches, %.1f ms\n", numQuestions(), mismatches, totalMs);
    // Any number of mismatches gives status 1, while the count itself is only printed.
    return mismatches ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    // The creator options get the first look at the arguments; status means something only when
    // the call returns true. Given later, as in "--path --daily", such an option ends as unknown
    // in the loop below.
    if (int status = 0; runCreatorOption(argc, argv, status)) return status;
    bool all = false;
    bool path = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--all") == 0) {
            all = true;
        } else if (std::strcmp(argv[i], "--path") == 0) {
            path = true;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            // Help wins over any --all or --path before it, but an unknown option earlier in the
            // line has already ended the run.
            std::fputs(kUsage, stdout);
            std::fputs(kCreatorUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "quilvane-solve: unknown option \"%s\"\n%s", argv[i], kUsage);
            return 2;
        }
    }
    // When both are given, --all wins and --path has no effect.
    return all ? checkAllLevels() : solveLines(path);
}
