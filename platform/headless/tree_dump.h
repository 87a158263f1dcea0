#pragma once

#include "platform/nodes/node.h"

#include <string>

namespace platform {

class Stage;

// The visible nodes as text, one a line, indented by depth:
//   kind x y wxh z=Z "text or image"
// with the world centre and size in design units.
std::string dumpTree(Node& root);
// The running scene, then the overlay.
std::string dumpStage(Stage& stage);

} // namespace platform
