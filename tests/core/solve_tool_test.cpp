/*
 * Runs the solver tool as a whole through runTool, giving it options and input text and reading
 * its status, output and error text. A line of input is a level number or 20 cell codes; the tool
 * answers with the depth and a first move, or with "error" on the output and the reason in the
 * error text. One test plays a printed path on a Board to prove it. The status is 0 for success, 1
 * after faulty lines and 2 for an unknown option.
 */
#include "core/board.h"
#include "levels/level_pack.h"
#include "tests/core/tool_run.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kLevel1 = "04 04 04 04 04 01 11 04 07 11 11 07 17 04 04 17 17 00 00 17";

TEST(SolveTool, GoodLinesGiveDepthAndHint) {
    // The empty line gets no answer, so these five lines of input give the four lines of output
    // read below.
    ToolRun r = runTool("", "level 1\n\n" + kLevel1 + "\nlevel 100\n" +
                                // the girl walled in: only the bars beside the gap move
                                "01 11 02 12 11 11 02 12 02 12 02 12 03 03 03 00 13 13 13 00\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::istringstream lines(r.out);
    std::string a, b, c, d;
    std::getline(lines, a);
    std::getline(lines, b);
    std::getline(lines, c);
    std::getline(lines, d);
    EXPECT_EQ(a.substr(0, 2), "9 ");
    EXPECT_EQ(a, b) << "the level and its typed cells are the same position";
    // A shortest solution need not be unique. The gap is cells 27 and 28, with 1x1 pieces above it
    // in 22 and 23, and one move can take either piece to either cell, so four first moves are
    // accepted.
    EXPECT_TRUE(a == "9 22 27" || a == "9 22 28" || a == "9 23 28" || a == "9 23 27") << a;
    EXPECT_EQ(c.substr(0, 4), "190 ");
    // A position that cannot be solved is not a fault: it is answered with depth 0 and the move 0
    // 0, and the status stays 0.
    EXPECT_EQ(d, "0 0 0");
}

TEST(SolveTool, EachFaultyLineSaysErrorAndTheRestGoesOn) {
    struct Case {
        std::string line;
        std::string fault;
    };
    // Cutting two characters off kLevel1 removes its last code and leaves the blank, so zz, 017
    // and 08 arrive as a 20th code. 08 is good hexadecimal but no cell code, which gives it a
    // message of its own. Rows and columns in the messages count from 1.
    const Case cases[] = {
        {"level 0", "level must be a number from 1 to 100"},
        {"level 101", "level must be a number from 1 to 100"},
        {"level two", "level must be a number from 1 to 100"},
        {"04 04 04", "expected 20 cell codes, found 3"},
        {kLevel1 + " 04", "expected 20 cell codes, found 21"},
        {kLevel1.substr(0, kLevel1.size() - 2) + "zz", "\"zz\" is not a two-digit hexadecimal"},
        {kLevel1.substr(0, kLevel1.size() - 2) + "017", "\"017\" is not a two-digit"},
        {kLevel1.substr(0, kLevel1.size() - 2) + "08", "\"08\" is not a cell code"},
        {"04 04 04 04 04 04 04 04 04 04 04 04 04 04 04 04 04 00 00 04", "no girl piece"},
        {"04 04 04 04 04 01 11 04 07 11 11 07 17 04 04 17 17 04 00 17", "1 empty cells"},
        {"04 04 04 04 04 01 12 04 07 11 11 07 17 04 04 17 17 00 00 17",
         "the piece at row 2 column 2 is not complete"},
        {"12 04 04 04 04 01 11 04 07 11 11 07 17 04 04 17 17 00 00 17",
         "the cell at row 1 column 1 belongs to no piece"},
        // Pieces of one shape sharing a tail cell: the cells alone cannot tell them apart.
        {"04 01 11 04 01 11 11 04 11 11 04 04 04 04 04 04 04 00 00 04",
         "the pieces at row 1 column 2 and row 2 column 1 overlap at row 2 column 2"},
        {"05 05 04 04 15 15 15 04 01 11 04 04 11 11 04 04 04 00 00 04",
         "the pieces at row 1 column 1 and row 1 column 2 overlap at row 2 column 2"},
        {"01 11 01 11 11 11 11 11 04 04 04 04 04 04 04 04 04 00 00 04",
         "2 girl pieces (code 01), a position has exactly 1"},
    };
    std::string input;
    for (const Case& c : cases) input += c.line + "\n";
    // A good line at the end shows that the faults do not stop the tool, while the status still
    // tells of them.
    input += "level 1\n";
    ToolRun r = runTool("", input);
    EXPECT_EQ(r.status, 1);
    std::istringstream out(r.out), err(r.err);
    std::string line;
    int number = 1;
    for (const Case& c : cases) {
        ASSERT_TRUE(std::getline(out, line));
        EXPECT_EQ(line, "error") << c.line;
        ASSERT_TRUE(std::getline(err, line));
        EXPECT_NE(line.find("line " + std::to_string(number) + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
        ++number;
    }
    ASSERT_TRUE(std::getline(out, line));
    EXPECT_EQ(line.substr(0, 2), "9 ") << "the line after the faults is still solved";
}

TEST(SolveTool, PathListsEveryMoveOfAShortestSolution) {
    ToolRun r = runTool("--path", "level 50\n");
    EXPECT_EQ(r.status, 0);
    std::istringstream out(r.out);
    int depth = 0, hintFrom = 0, hintTo = 0;
    out >> depth >> hintFrom >> hintTo;
    EXPECT_EQ(depth, 34);
    Board b;
    loadQuestion(b, 49);
    std::vector<Move> path;
    // What follows the depth and hint is read in pairs of cells until the text ends.
    for (Move mv; out >> mv.first >> mv.second;) path.push_back(mv);
    ASSERT_EQ(path.size(), 34u);
    EXPECT_EQ(path.front(), (Move{hintFrom, hintTo})) << "the path starts with the hint";
    for (const Move& mv : path) {
        MoveList legal;
        b.genMoves(legal);
        ASSERT_NE(std::find(legal.begin(), legal.end(), mv), legal.end()) << mv.first;
        // Being unsolved before each move rules out a path that reaches the exit early and fills
        // up its 34 moves afterwards.
        EXPECT_FALSE(b.isSolved());
        b.doMove(mv);
    }
    EXPECT_TRUE(b.isSolved());
}

TEST(SolveTool, AllLevelsMatchTheirStoredMinimum) {
    ToolRun r = runTool("--all", "");
    EXPECT_EQ(r.status, 0) << r.out;
    // The summary is checked besides the status because it shows that all 100 levels were really
    // run.
    EXPECT_NE(r.out.find("100 levels, 0 mismatches"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("MISMATCH"), std::string::npos);
}

TEST(SolveTool, HelpAndUnknownOptions) {
    ToolRun help = runTool("--help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: quilvane-solve"), std::string::npos);
    ToolRun bad = runTool("--fast", "");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("unknown option \"--fast\""), std::string::npos);
}

} // namespace
