#pragma once

#include "platform/nodes/label.h"
#include "platform/nodes/node.h"

#include <string>

namespace platform {

// Puts `text` on a button (or any node with a size): a label in `font` (a font file or a
// system font name) at `size`, centred on the node's content box. It is the node's child, so
// it moves, scales and hides with the button, and taps on it are the button's.
Ref<Label> addCaption(Node& button, const std::string& text, const std::string& font, float size,
                      Color colour = {}, int z = 1);

} // namespace platform
