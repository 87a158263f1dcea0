#include "game/piece.h"

#include "game/shared_random.h"
#include "platform/nodes/rect_node.h"
#include "ui/piece_pattern.h"
#include "ui/ui_kit.h"

#include <vector>

using namespace platform;

namespace {

constexpr float kBevel = 6;
constexpr float kLBox = 350;
constexpr float kPatternCell = 175;

const Color kShadow = Color::fromFloats(0.64453125f, 0.52734375f, 0.046875f, 1.0f);
const Color kLight = Color::fromFloats(1.0f, 1.0f, 1.0f, 0.5f);

const char* const kBlockColours[4] = {"images/green.png", "images/pink.png", "images/blue.png",
                                      "images/yellow.png"};

// Four bands along a w x h rectangle centred on the origin: down and right in shadow, up and
// left lit.
void addRectBevel(PolygonNode& bevel, float w, float h) {
    const float hw = w / 2, hh = h / 2, b = kBevel;
    bevel.addPolygon({{-hw + b, -hh + b}, {hw - b, -hh + b}, {hw, -hh}, {-hw, -hh}}, kShadow);
    bevel.addPolygon({{hw - b, hh - b}, {hw, hh}, {hw, -hh}, {hw - b, -hh + b}}, kShadow);
    bevel.addPolygon({{-hw, hh}, {-hw + b, hh - b}, {-hw + b, -hh + b}, {-hw, -hh}}, kLight);
    bevel.addPolygon({{-hw, hh}, {hw, hh}, {hw - b, hh - b}, {-hw + b, hh - b}}, kLight);
}

// Shape 5 fills the left column and the bottom row of its 350 box; the inner corner is at
// the box centre, where the two bands that meet there are cut along the diagonal.
void addLeftBottomBevel(PolygonNode& bevel) {
    const float e = kLBox / 2, b = kBevel;
    bevel.addPolygon({{-e, e}, {0, e}, {-b, e - b}, {-e + b, e - b}}, kLight);  // column top
    bevel.addPolygon({{-b, e - b}, {0, e}, {0, 0}, {-b, -b}}, kShadow);         // column right
    bevel.addPolygon({{0, 0}, {e, 0}, {e - b, -b}, {-b, -b}}, kLight);          // row top
    bevel.addPolygon({{e - b, -b}, {e, 0}, {e, -e}, {e - b, -e + b}}, kShadow); // row right
    bevel.addPolygon({{-e + b, -e + b}, {e - b, -e + b}, {e, -e}, {-e, -e}}, kShadow); // bottom
    bevel.addPolygon({{-e, e}, {-e + b, e - b}, {-e + b, -e + b}, {-e, -e}}, kLight);  // left
}

// Shape 6 fills the top row and the right column.
void addTopRightBevel(PolygonNode& bevel) {
    const float e = kLBox / 2, b = kBevel;
    bevel.addPolygon({{-e, e}, {e, e}, {e - b, e - b}, {-e + b, e - b}}, kLight);  // top
    bevel.addPolygon({{e - b, e - b}, {e, e}, {e, -e}, {e - b, -e + b}}, kShadow); // right
    bevel.addPolygon({{b, -e + b}, {e - b, -e + b}, {e, -e}, {0, -e}}, kShadow);   // column bottom
    bevel.addPolygon({{0, 0}, {b, b}, {b, -e + b}, {0, -e}}, kLight);              // column left
    bevel.addPolygon({{-e + b, b}, {b, b}, {0, 0}, {-e, 0}}, kShadow);             // row bottom
    bevel.addPolygon({{-e, e}, {-e + b, e - b}, {-e + b, b}, {-e, 0}}, kLight);    // row left
}

} // namespace

std::unique_ptr<Piece> Piece::create(float width, float height, std::uint8_t shape) {
    auto piece = std::make_unique<Piece>();
    piece->shape_ = shape;
    if (shape == 5 || shape == 6) {
        auto block = addSprite(*piece, "images/green-L.png", {0, 0}, kLBox, 0, 0);
        if (block && shape == 6) block->setRotation(180);
    } else {
        const char* file = shape == 1 ? "images/pink.png" : kBlockColours[g_mt() % 4];
        addSprite(*piece, file, {0, 0}, width, height, 0);
    }
    auto bevel = PolygonNode::create();
    if (shape == 5)
        addLeftBottomBevel(*bevel);
    else if (shape == 6)
        addTopRightBevel(*bevel);
    else
        addRectBevel(*bevel, width, height);
    piece->addChild(std::move(bevel), 0);
    // Above the silhouette the screen adds later.
    if (auto pattern = makePiecePattern(shape, kPatternCell))
        piece->addChild(std::move(pattern), 2);
    return piece;
}
