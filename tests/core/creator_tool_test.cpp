/*
 * Runs the command-line tool with given arguments and standard input, then checks its exit status,
 * output and error text. A position travels as a line of 20 hex cell codes, so what one run prints
 * can be fed to the next. Generated puzzles are also measured against plainGroup, which supplies
 * the distance of each position and the hardest one.
 */
#include "tests/core/plain_group.h"
#include "tests/core/tool_run.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

const std::string kLevel1 = "04 04 04 04 04 01 11 04 07 11 11 07 17 04 04 17 17 00 00 17";

TEST(CreatorTool, GenerateGivesTheHardestStartOfItsGroupWithAtLeastMin) {
    const ToolRun r = runTool("--generate 60 --seed 5", "");
    ASSERT_EQ(r.status, 0) << r.err;
    // 20 codes of two digits, each followed by a space or the final newline, make 60 characters.
    ASSERT_EQ(r.out.size(), 20u * 3u) << r.out;
    const Board b = boardFromHex(r.out);
    const PlainGroup plain = plainGroup(b);
    EXPECT_GE(plain.distance.at(b.hash()), 60);
    EXPECT_EQ(plain.distance.at(b.hash()), plain.hardest);
    // Without options the tool solves the line it reads, and its answer begins with the number of
    // moves.
    const ToolRun solved = runTool("", r.out);
    EXPECT_EQ(solved.out.substr(0, solved.out.find(' ')), std::to_string(plain.hardest));
    EXPECT_EQ(runTool("--generate 60 --seed 5", "").out, r.out) << "the same seed, the same line";
    EXPECT_NE(runTool("--generate 60", "").out, r.out);
}

TEST(CreatorTool, DailyPrintsThatDaysPuzzle) {
    const ToolRun r = runTool("--daily 2026-12-27", "");
    EXPECT_EQ(r.status, 0);
    // A pinned line: a change to the generator that gives this date another puzzle fails here.
    EXPECT_EQ(r.out, "03 01 11 00 13 11 11 04 03 02 12 03 13 00 03 13 04 04 13 04\n");
}

TEST(CreatorTool, EncodeAndDecodeTurnLinesIntoCodesAndBack) {
    // A level name and that level's cell codes encode alike, and the blank line between them
    // prints nothing.
    const ToolRun enc = runTool("--encode", "level 1\n\n" + kLevel1 + "\n");
    EXPECT_EQ(enc.status, 0) << enc.err;
    EXPECT_EQ(enc.out, "2222SAJSEDBSBU\n2222SAJSEDBSBU\n");
    // Decoding accepts lower case.
    const ToolRun dec = runTool("--decode", "2222sajsedbsbu\n");
    EXPECT_EQ(dec.status, 0) << dec.err;
    EXPECT_EQ(dec.out, kLevel1 + "\n");
}

TEST(CreatorTool, BadLinesPrintErrorWithTheReasonAndTheRestGoesOn) {
    // In order: the last two characters swapped, a 0 in place 13, too few characters, and a good
    // code. A bad line prints error in its own place, so output lines still match input lines, and
    // the status is 1 although the last line succeeds.
    const ToolRun dec =
        runTool("--decode", "2222SAJSEDBSUB\n2222SAJSEDBS0U\nABC\n2222SAJSEDBSBU\n");
    EXPECT_EQ(dec.status, 1);
    EXPECT_EQ(dec.out, "error\nerror\nerror\n" + kLevel1 + "\n");
    std::istringstream err(dec.err);
    std::string line;
    std::getline(err, line);
    EXPECT_EQ(line, "quilvane-solve: line 1: A character is wrong or two are swapped");
    std::getline(err, line);
    EXPECT_EQ(line, "quilvane-solve: line 2: Character 13 is not one a code uses");
    std::getline(err, line);
    EXPECT_EQ(line, "quilvane-solve: line 3: A code has 14 characters, this one 3");

    const ToolRun enc = runTool("--encode", "04 04 04\nlevel 2\n");
    EXPECT_EQ(enc.status, 1);
    EXPECT_EQ(enc.out.substr(0, 6), "error\n");
    EXPECT_NE(enc.err.find("line 1: expected 20 cell codes"), std::string::npos) << enc.err;
}

TEST(CreatorTool, MisusedOptionsAreRefused) {
    struct Case {
        const char* args;
        int status;
        const char* says;
    };
    // February 30 has the form of a date, so it is refused as a value, with 1, and not as misuse
    // of the options, with 2.
    const Case cases[] = {
        {"--generate", 2, "--generate takes the least number of moves"},
        {"--generate ten", 2, "--generate takes the least number of moves"},
        {"--generate 10 --seed -1", 2, "takes only --seed N"},
        {"--generate 10 --path", 2, "takes only --seed N"},
        {"--daily", 2, "--daily takes one date"},
        {"--daily 2026-02-30", 1, "\"2026-02-30\" is not a date YYYY-MM-DD"},
        {"--encode --path", 2, "--encode takes no other option"},
    };
    for (const Case& c : cases) {
        const ToolRun r = runTool(c.args, "");
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    }
    EXPECT_NE(runTool("--help", "").out.find("--generate MIN"), std::string::npos);
}

} // namespace
