#pragma once

#include "levels/progress_merge.h"
#include "levels/text.h"

#include <string>

// What the player reads about an export or an import, the same words on the screen and from
// the command line.
Text progressFaultText(ProgressFault fault);
// One entry an import left out, in a few words ("Relax, level 12: best count 3").
std::string leftOutText(const LeftOut& entry, bool japanese);
// "levels passed 12 (30 stars) / 4 (9 stars), coins 57, puzzles 3, days 0", as a few lines.
std::string summaryText(const ProgressSummary& s, bool japanese);
