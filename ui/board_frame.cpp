/*
 * Draws the board as flat rectangles in design units, with y growing upwards from the board's
 * lower edge at kBoardY. The order of adding is the order of painting: the ground goes first and
 * the frame last, so the wood covers the ground's rim.
 */
#include "ui/board_frame.h"

#include "platform/nodes/rect_node.h"

using namespace platform;

namespace {

struct FrameRect {
    Color colour;
    float w, h, x, y;
};

constexpr float kBoardY = 910.0f / 3.0f; // 303.333
constexpr Color kBoardBackground{148, 122, 90, 255};
constexpr Color kWood{222, 184, 135, 255};
constexpr Color kDark{111, 92, 67, 255};
constexpr Color kLit{255, 255, 255, 128};
// High contrast: the empty cells plain white, so the pieces' dark outlines stand out.
constexpr Color kContrastGround{255, 255, 255, 255};

// Fields run colour, width, height, x, y. The wood comes first and its 3-unit edges follow, dark
// on right and lower sides and light on left and upper ones. The opening inside is 700 by 875, and
// the bottom rail leaves x 225 to 575 free, 350 wide.
const FrameRect kFrame[17] = {
    {kWood, 800, 25, 0, kBoardY + 900},  {kWood, 225, 25, 0, kBoardY},
    {kWood, 225, 25, 575, kBoardY},      {kWood, 50, 875, 0, kBoardY + 25},
    {kWood, 50, 875, 750, kBoardY + 25}, {kDark, 225, 3, 0, kBoardY},
    {kDark, 3, 25, 222, kBoardY},        {kDark, 225, 3, 575, kBoardY},
    {kDark, 3, 925, 797, kBoardY},       {kDark, 3, 878, 47, kBoardY + 25},
    {kDark, 700, 3, 50, kBoardY + 900},  {kLit, 800, 3, 0, kBoardY + 922},
    {kLit, 3, 925, 0, kBoardY},          {kLit, 3, 878, 750, kBoardY + 25},
    {kLit, 175, 3, 50, kBoardY + 22},    {kLit, 175, 3, 575, kBoardY + 22},
    {kLit, 3, 25, 575, kBoardY},
};

} // namespace

void addBoardFrame(Node& screen) {
    screen.addChild(RectNode::create(kBoardBackground, 800, 925), 0)->setPosition(0, kBoardY);
    auto ground = RectNode::create(kContrastGround, 800, 925);
    // Set before the move below, which leaves `ground` empty.
    ground->setHighContrastOnly(true);
    screen.addChild(std::move(ground), 0)->setPosition(0, kBoardY);
    for (const FrameRect& r : kFrame)
        screen.addChild(RectNode::create(r.colour, r.w, r.h), 0)->setPosition(r.x, r.y);
}
