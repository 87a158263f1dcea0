/*
 * Locates the assets relative to the running program, found through /proc/self/exe, and moves the
 * resource root only when a fonts folder exists there; a failed lookup changes nothing and returns
 * false.
 */
#include "shell/asset_root.h"

#include "platform/resources/resource_paths.h"

#include <filesystem>
#include <system_error>

#ifndef QUILVANE_INSTALLED_ASSETS
#define QUILVANE_INSTALLED_ASSETS "../share/quilvane/assets"
#endif

namespace fs = std::filesystem;

bool useInstalledAssets() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return false;
    const fs::path installed = (exe.parent_path() / QUILVANE_INSTALLED_ASSETS).lexically_normal();
    if (!fs::is_directory(installed / "fonts", ec)) return false;
    platform::resources().setRoot(installed.string());
    return true;
}
