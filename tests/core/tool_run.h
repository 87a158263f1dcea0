#pragma once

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
    // CTest runs the cases side by side: one set of files per case.
    const std::string base =
        testing::TempDir() + "/" + testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string in = base + ".in", out = base + ".out", err = base + ".err";
    std::ofstream(in) << input;
    const std::string cmd = std::string(bin) + "/tools/quilvane-solve " + args + " < " + in +
                            " > " + out + " 2> " + err;
    const int raw = std::system(cmd.c_str());
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}
