#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A program of the build, by its path below the build folder ("shell/quilvane").
inline std::string builtProgram(const std::string& relative) {
    const char* bin = std::getenv("QUILVANE_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/" + relative;
}

// What a program wrote to a file (its errors, a dump).
inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
