#pragma once

#include "platform/nodes/rect_node.h"

#include <cstdint>
#include <memory>

// The high-contrast look of a piece of `shape` (1 to 7), `cell` units a cell, centred on the
// centre of the piece's box: a thick dark outline along its outer edges and a pattern of its
// kind (the girl a double rim, lying bars stripes across, standing bars stripes along, small
// squares a dot, the two Ls a check and a cross hatch, long bars a lattice), so that no two
// kinds differ by colour alone. Drawn only while high contrast is on; nothing for other codes.
std::unique_ptr<platform::PolygonNode> makePiecePattern(std::uint8_t shape, float cell);
