#pragma once

// The solver tool's options for generated puzzles and share codes: --generate MIN [--seed N],
// --daily YYYY-MM-DD, --encode and --decode. True when argv asks for one of them; status is
// then the exit status of the run.
bool runCreatorOption(int argc, char** argv, int& status);

// Their lines of the tool's usage text.
extern const char* const kCreatorUsage;
