/*
 * Builds one pressable calendar cell out of a coloured square, a day number above it and, for
 * today, a frame on top. create stores the square's resting colour in fill_, and setPressed
 * darkens from that stored colour, so repeated presses never add up.
 */
#include "stats/day_cell.h"

#include "platform/nodes/frame_node.h"
#include "ui/ui_kit.h"

using namespace platform;

namespace {

constexpr float kInset = 4;
constexpr Color kPaperShade{222, 210, 188, 255};

// Takes three quarters of each channel in whole numbers, so 222 becomes 166; the opacity stays as
// it is.
Color darker(Color c) {
    return {static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4),
            static_cast<std::uint8_t>(c.b * 3 / 4), c.a};
}

} // namespace

std::unique_ptr<DayCell> DayCell::create(int day, Size size, Color fill, bool filled, Color number,
                                         bool today) {
    auto cell = std::make_unique<DayCell>();
    cell->setContentSize(size);
    // A day not played still shows a faint square, so that the cell reads as one to press.
    cell->fill_ = filled ? fill : kPaperShade;
    // The inset is taken off on both sides: a cell of 94 by 52 holds a square of 86 by 44.
    auto square = RectNode::create(cell->fill_, size.width - 2 * kInset, size.height - 2 * kInset);
    square->setPosition(kInset, kInset);
    cell->square_ = cell->addChild(std::move(square), 0);
    auto label = Label::createWithFont(std::to_string(day), kGameFont, size.height * 0.5f);
    label->setColor(number);
    label->setPosition(size.width / 2, size.height / 2);
    cell->addChild(std::move(label), 1);
    if (today) {
        auto frame = FrameNode::create({40, 0, 0, 255}, size.width, size.height, 5);
        frame->setPosition(size.width / 2, size.height / 2);
        cell->addChild(std::move(frame), 2);
    }
    return cell;
}

void DayCell::setPressed(bool pressed) {
    Button::setPressed(pressed);
    if (square_) square_->setFill(pressed ? darker(fill_) : fill_);
}
