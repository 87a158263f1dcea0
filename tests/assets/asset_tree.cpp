/*
 * Finds the files that the asset tests check. The manifest is read from the source tree, while
 * names are resolved in the built tree, so a file that is listed but not built comes back as
 * nullopt. Both folders come from environment variables, read afresh on each call, and an unset
 * one throws.
 */
#include "tests/assets/asset_tree.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assets_test {

namespace {

std::filesystem::path fromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) throw std::runtime_error(std::string(name) + " is not set");
    return value;
}

} // namespace

std::filesystem::path sourceDir() {
    return fromEnv("QUILVANE_SOURCE_DIR");
}

std::filesystem::path assetRoot() {
    return fromEnv("QUILVANE_BINARY_DIR") / "assets";
}

std::vector<ManifestEntry> readManifest() {
    std::ifstream in(sourceDir() / "assets" / "manifest.txt");
    if (!in) throw std::runtime_error("cannot read assets/manifest.txt");
    std::vector<ManifestEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        ManifestEntry entry;
        std::string size;
        std::string alpha;
        if (!(fields >> entry.name)) continue;
        if (fields >> size && size != "any") {
            const auto x = size.find('x');
            entry.width = std::stoi(size.substr(0, x));
            entry.height = std::stoi(size.substr(x + 1));
        }
        // Alpha is the third field, so an entry of free size must say "any" before it. A word
        // other than yes means Opaque.
        if (fields >> alpha) {
            entry.alpha =
                alpha == "yes" ? ManifestEntry::Alpha::Needed : ManifestEntry::Alpha::Opaque;
        }
        entries.push_back(entry);
    }
    return entries;
}

std::optional<std::filesystem::path> resolveAsset(const std::string& name) {
    // The first hit wins. The empty folder lets names with a folder of their own, such as
    // fonts/x.ttf, resolve from the root.
    for (const char* folder : {"images", "screen", "sounds", "fonts", ""}) {
        const auto path = assetRoot() / folder / name;
        if (std::filesystem::is_regular_file(path)) return path;
    }
    return std::nullopt;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace assets_test
