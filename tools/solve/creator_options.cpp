/*
 * Runs the solver tool's options for making puzzles and converting share codes. runCreatorOption
 * picks the option from the first argument and checks the argument count. The work then goes
 * either to a PuzzleGenerator, which is started and run to its end, or through eachLine, which
 * feeds standard input to a converter one line at a time. Boards are written by printCells. Exit
 * status 0 means success, 1 a request or input line that failed, and 2 a wrong command line.
 */
#include "tools/solve/creator_options.h"

#include "core/daily_puzzle.h"
#include "core/puzzle_generator.h"
#include "core/share_code.h"
#include "play/creator_texts.h"
#include "tools/solve/position_input.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

const char* const kCreatorUsage =
    "\n"
    "Generated puzzles and share codes (a share code is 14 characters, any case):\n"
    "       quilvane-solve --generate MIN [--seed N]\n"
    "       quilvane-solve --daily YYYY-MM-DD\n"
    "       quilvane-solve --encode < positions\n"
    "       quilvane-solve --decode < codes\n"
    "\n"
    "  --generate MIN  a position whose fewest moves are at least MIN and which is the\n"
    "                  hardest start of its group, as 20 cell codes (--seed picks another;\n"
    "                  the same seed gives the same position on every build)\n"
    "  --daily DATE    that day's puzzle, as 20 cell codes\n"
    "  --encode        each position line as its share code\n"
    "  --decode        each share code as a position line\n";

namespace {

// Rows lie 5 apart in cells but only 4 columns are printed, so the index skips one cell after each
// row: k = 7 gives row 1, column 3 counted from 0, which is kFirstCell + 8.
void printCells(const Board& b) {
    for (int k = 0; k < 20; ++k)
        std::printf(k ? " %02x" : "%02x", b.cells[kFirstCell + 5 * (k / 4) + k % 4]);
    std::printf("\n");
}

// A whole decimal number from 0 to 10^9.
bool readCount(const char* text, long long& out) {
    const std::size_t n = std::strlen(text);
    // Nine digits at most keep the value at 999999999 or less, so it also fits the int that
    // generate casts it to. Leading zeros count towards the nine.
    if (n == 0 || n > 9) return false;
    out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // A bad character leaves the digits read so far in out ("12x" leaves 12), so callers may
        // use out only after true.
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

int usageError(const std::string& why) {
    std::fprintf(stderr, "quilvane-solve: %s\n", why.c_str());
    return 2;
}

// Unlike usageError, this also puts "error" on standard output, so whoever reads the results there
// finds a line in place of the cells.
int fail(const std::string& why) {
    std::printf("error\n");
    std::fprintf(stderr, "quilvane-solve: %s\n", why.c_str());
    return 1;
}

int generate(long long least, long long seed) {
    PuzzleGenerator gen;
    gen.start(static_cast<std::uint64_t>(seed), static_cast<int>(least));
    if (gen.run() != GeneratorState::Done)
        return fail("no position of at least " + std::to_string(least) + " moves found in " +
                    std::to_string(gen.attempts()) + " groups");
    printCells(gen.result().board);
    return 0;
}

int daily(const char* text) {
    CalendarDate date;
    if (!parseDate(text, date))
        return fail(std::string("\"") + text + "\" is not a date YYYY-MM-DD");
    PuzzleGenerator gen;
    startDailyPuzzle(gen, date);
    if (gen.run() != GeneratorState::Done) return fail("no puzzle found for that day");
    printCells(gen.result().board);
    return 0;
}

// Turns each non-blank line of standard input into a line of standard output, or "error"
// with the reason on standard error.
template <class Convert> int eachLine(Convert&& convert) {
    int status = 0;
    std::string line, fault;
    // Blank lines are counted too, so the number in a message is the line's true place in the
    // input.
    for (int number = 1; std::getline(std::cin, line); ++number) {
        if (isBlank(line)) continue;
        // One string serves all rounds; without the clear, a single bad line would mark every
        // later one as bad.
        fault.clear();
        // convert must either print its own result line or set fault, not both, to keep one output
        // line per non-blank input line.
        convert(line, fault);
        if (!fault.empty()) {
            std::printf("error\n");
            std::fprintf(stderr, "quilvane-solve: line %d: %s\n", number, fault.c_str());
            status = 1;
        }
    }
    return status;
}

int encode() {
    return eachLine([](const std::string& line, std::string& fault) {
        const PositionInput in = readPosition(line);
        if (!in.ok) {
            fault = in.fault;
            return;
        }
        std::printf("%s\n", encodeShareCode(in.board).c_str());
    });
}

int decode() {
    return eachLine([](const std::string& line, std::string& fault) {
        const DecodedCode d = decodeShareCode(line);
        if (!d.ok()) {
            fault = codeFaultText(d, false);
            return;
        }
        printCells(d.board);
    });
}

} // namespace

// Looks for the option in argv[1] only, so it has to come first on the command line. When the
// result is false, status is left untouched.
bool runCreatorOption(int argc, char** argv, int& status) {
    if (argc < 2) return false;
    const std::string option = argv[1];
    if (option == "--generate") {
        long long least = 0, seed = 1;
        // argc is tested before each argv entry is read. An argc of 3 keeps seed at 1, 5 needs
        // --seed and a number, and 4 or 6 falls through to the last usage error.
        if (argc < 3 || !readCount(argv[2], least))
            status = usageError("--generate takes the least number of moves, a whole number");
        else if (argc == 5 && std::strcmp(argv[3], "--seed") == 0 && readCount(argv[4], seed))
            status = generate(least, seed);
        else if (argc == 3)
            status = generate(least, seed);
        else
            status = usageError("--generate MIN takes only --seed N, N a whole number");
        return true;
    }
    if (option == "--daily") {
        status = argc == 3 ? daily(argv[2]) : usageError("--daily takes one date, YYYY-MM-DD");
        return true;
    }
    if (option == "--encode" || option == "--decode") {
        status = argc == 2 ? (option == "--encode" ? encode() : decode())
                           : usageError(option + " takes no other option");
        return true;
    }
    return false;
}
