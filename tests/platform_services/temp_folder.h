/*
 * Ties a directory's life to an object's scope: the constructor clears and creates it, the
 * destructor deletes it with its contents.
 */
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh folder under the test's data home, removed again when the test ends.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        const char* home = std::getenv("XDG_DATA_HOME");
        std::filesystem::path base = home ? home : std::filesystem::temp_directory_path();
        // The process id keeps test programs running at the same time apart.
        path_ = base / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error_code a failed delete is ignored instead of throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};
