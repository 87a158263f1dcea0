#pragma once

#include <string>
#include <vector>

namespace platform {

// Where image, sound and font files are looked up. A name is tried below each search path in
// order, then below the root itself, so "pink.png" under the search path "images" and
// "images/pink.png" name the same file. No SDL here, so the audio service can share it.
class ResourcePaths {
public:
    void setRoot(std::string root);
    const std::string& root() const { return root_; }
    // Replaces the search paths (folders relative to the root, or absolute).
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return paths_; }

    // The full path of the first existing file for `name`, or an empty string. An absolute
    // name is taken as it is.
    std::string find(const std::string& name) const;
    // Changes with the root or the search paths: what find() answered before may no longer
    // hold.
    unsigned generation() const { return generation_; }

private:
    std::string root_;
    std::vector<std::string> paths_;
    unsigned generation_ = 0;
};

// The process-wide resource paths. The root starts as an "assets" folder beside the
// executable when there is one, else the build tree's asset folder.
ResourcePaths& resources();

} // namespace platform
