#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assets_test {

// One line of assets/manifest.txt: a file as the game names it, and what it must be.
struct ManifestEntry {
    std::string name;
    int width = 0; // 0: any size, or not an image
    int height = 0;
    enum class Alpha { Any, Needed, Opaque } alpha = Alpha::Any;
};

std::filesystem::path sourceDir();
std::filesystem::path assetRoot();
std::vector<ManifestEntry> readManifest();

// The file the engine would open for `name`: the search folders in order, then the root.
std::optional<std::filesystem::path> resolveAsset(const std::string& name);

bool endsWith(const std::string& text, const std::string& suffix);

} // namespace assets_test
