// The web build's own daily puzzles and share codes, run under node, for the browser tests to
// compare with the native solver tool's: one line per day from FROM on, DAYS days,
//   YYYY-MM-DD CODE MINIMUM CELLS (the 20 cell codes as the tool prints them)
// and with `levels`, one line `level N CODE` per built-in level first.
#include "core/board.h"
#include "core/daily_puzzle.h"
#include "core/share_code.h"
#include "levels/level_pack.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void printLine(const char* head, const Board& b, int minimum) {
    std::printf("%s %s", head, encodeShareCode(b).c_str());
    if (minimum >= 0) std::printf(" %d", minimum);
    for (int k = 0; k < 20; ++k) std::printf(" %02x", b.cells[kFirstCell + 5 * (k / 4) + k % 4]);
    std::printf("\n");
}

CalendarDate nextDay(CalendarDate d) {
    char text[16];
    for (CalendarDate next :
         {CalendarDate{d.year, d.month, d.day + 1}, CalendarDate{d.year, d.month + 1, 1},
          CalendarDate{d.year + 1, 1, 1}}) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", next.year, next.month, next.day);
        if (parseDate(text, d)) return d;
    }
    return d;
}

} // namespace

int main(int argc, char** argv) {
    CalendarDate date;
    const int days = argc >= 3 ? std::atoi(argv[2]) : 0;
    if (argc < 3 || argc > 4 || !parseDate(argv[1], date) || days < 1 ||
        (argc == 4 && std::strcmp(argv[3], "levels") != 0)) {
        std::fprintf(stderr, "usage: daily-probe YYYY-MM-DD DAYS [levels]\n");
        return 2;
    }
    if (argc == 4)
        for (int i = 0; i < numQuestions(); ++i) {
            Board b;
            loadQuestion(b, i);
            char head[16];
            std::snprintf(head, sizeof head, "level %d", i + 1);
            printLine(head, b, -1);
        }
    for (int i = 0; i < days; ++i, date = nextDay(date)) {
        PuzzleGenerator gen;
        startDailyPuzzle(gen, date);
        char head[16];
        std::snprintf(head, sizeof head, "%04d-%02d-%02d", date.year, date.month, date.day);
        if (gen.run() != GeneratorState::Done) {
            std::printf("%s error\n", head);
            continue;
        }
        printLine(head, gen.result().board, gen.result().minSteps);
    }
    return 0;
}
