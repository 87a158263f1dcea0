#pragma once

#include "platform/menu/button.h"
#include "platform/nodes/label.h"
#include "platform/nodes/rect_node.h"

#include <memory>
#include <string>

// One day of the month calendar: a square in the colour of the day's state (none for a day
// not played) with the day's number on it; a frame marks today. It is a button, so the focus
// ring reaches it and Enter opens the day as a tap does.
class DayCell : public platform::Button {
public:
    static std::unique_ptr<DayCell> create(int day, platform::Size size, platform::Color fill,
                                           bool filled, platform::Color number, bool today);

    void setPressed(bool pressed) override;
    const char* kind() const override { return "day"; }

private:
    platform::Ref<platform::RectNode> square_;
    platform::Color fill_{};
};
