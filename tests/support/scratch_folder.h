#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

// A folder of one test's or benchmark's own under the temporary folder, named uniquely as
// mkdtemp does (so cases running side by side, and other builds testing at once, never share
// one), and removed with everything in it when the object goes, however the test ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& stem = "quilvane") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for " + stem);
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};
