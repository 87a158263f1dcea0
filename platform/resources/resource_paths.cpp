/*
 * Turns a file name into the path of an existing file, trying each search folder in order and then
 * the root, which the process-wide instance picks on first use.
 */
#include "platform/resources/resource_paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

bool isFile(const fs::path& p) {
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    return fs::is_regular_file(p, ec);
}

std::string defaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
#ifdef QUILVANE_ASSET_ROOT
    return QUILVANE_ASSET_ROOT;
#else
    return "assets";
#endif
}

} // namespace

void ResourcePaths::setRoot(std::string root) {
    root_ = std::move(root);
    ++generation_;
}

void ResourcePaths::setSearchPaths(std::vector<std::string> paths) {
    paths_ = std::move(paths);
    ++generation_;
}

std::string ResourcePaths::find(const std::string& name) const {
    if (name.empty()) return {};
    fs::path asked(name);
    if (asked.is_absolute()) return isFile(asked) ? name : std::string();
    fs::path root(root_);
    for (const std::string& folder : paths_) {
        // An absolute folder replaces the root here, because that is how operator/ joins paths:
        // "/a" / "/b" is "/b".
        fs::path candidate = root / folder / asked;
        if (isFile(candidate)) return candidate.string();
    }
    fs::path direct = root / asked;
    return isFile(direct) ? direct.string() : std::string();
}

ResourcePaths& resources() {
    static ResourcePaths paths = [] {
        ResourcePaths p;
        p.setRoot(defaultRoot());
        return p;
    }();
    return paths;
}

} // namespace platform
