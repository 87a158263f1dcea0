/*
 * Prints a node tree parent first, each child two spaces further in than its parent. A hidden node
 * ends the walk for its whole subtree, so its visible children are left out too.
 */
#include "platform/headless/tree_dump.h"

#include "platform/scene/stage.h"

#include <cmath>
#include <cstdio>

namespace platform {
namespace {

void dumpNode(Node& node, int depth, std::string& out) {
    if (!node.isVisible()) return;
    Affine w = node.worldTransform();
    Size s = node.contentSize();
    Vec2 centre = w.apply({s.width / 2, s.height / 2});
    // Lengths of the transformed axes, so a rotation leaves the printed size alone: a quarter turn
    // at double scale (a=0, b=2) gives sx=2.
    float sx = std::sqrt(w.a * w.a + w.b * w.b), sy = std::sqrt(w.c * w.c + w.d * w.d);
    char line[160];
    std::snprintf(line, sizeof line, "%*s%s %.1f %.1f %.1fx%.1f z=%d", depth * 2, "", node.kind(),
                  static_cast<double>(centre.x), static_cast<double>(centre.y),
                  static_cast<double>(s.width * sx), static_cast<double>(s.height * sy),
                  node.zOrder());
    out += line;
    std::string detail = node.detail();
    if (!detail.empty()) {
        out += " \"";
        // A line break in the detail is written as backslash and n, which keeps one output line
        // per node.
        for (char c : detail) out += c == '\n' ? std::string("\\n") : std::string(1, c);
        out += "\"";
    }
    out += "\n";
    for (Node* child : node.children()) dumpNode(*child, depth + 1, out);
}

} // namespace

std::string dumpTree(Node& root) {
    std::string out;
    dumpNode(root, 0, out);
    return out;
}

std::string dumpStage(Stage& stage) {
    std::string out;
    if (Scene* scene = stage.runningScene()) out += dumpTree(*scene);
    out += dumpTree(stage.overlay());
    return out;
}

} // namespace platform
