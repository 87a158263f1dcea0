#pragma once

#include "tests/support/scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the solver tool with args, feeding it input on standard input.
inline ToolRun runTool(const std::string& args, const std::string& input) {
    const char* bin = std::getenv("QUILVANE_BINARY_DIR");
    if (!bin) {
        ADD_FAILURE() << "QUILVANE_BINARY_DIR is not set; run through ctest";
        return {-1, "", ""};
    }
    // CTest runs the cases side by side, and other builds may test at the same time: each run
    // has a folder of its own, removed again however the case ends.
    const ScratchFolder folder("quilvane-solve");
    const std::string in = folder.str() + "/in", out = folder.str() + "/out",
                      err = folder.str() + "/err";
    std::ofstream(in) << input;
    const std::string cmd = std::string(bin) + "/tools/quilvane-solve " + args + " < " + in +
                            " > " + out + " 2> " + err;
    const int raw = std::system(cmd.c_str());
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
    return run;
}
