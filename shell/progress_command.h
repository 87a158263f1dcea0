#pragma once

#include <optional>

// `quilvane --export FILE` and `quilvane --import FILE` ("-" for standard output and input),
// for backups and scripts: run without a window. The exit status, or nothing when the
// arguments ask for the game itself.
std::optional<int> runProgressCommand(int argc, char** argv);
