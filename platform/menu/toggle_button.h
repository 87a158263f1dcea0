#pragma once

#include "platform/menu/button.h"

#include <memory>
#include <vector>

namespace platform {

// A button that shows one of its items at a time. A press advances to the next item
// (wrapping from the last to the first) and then calls back; the callback reads
// selectedIndex(). Its size is the shown item's, scale included.
class ToggleButton : public Button {
public:
    static std::unique_ptr<ToggleButton> create(std::vector<std::unique_ptr<Button>> items,
                                                Callback callback = {});

    std::size_t itemCount() const { return items_.size(); }
    std::size_t selectedIndex() const { return selected_; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(std::size_t index);
    Button* item(std::size_t index) const;

    void setPressed(bool pressed) override;
    void activate() override;
    const char* kind() const override { return "toggle"; }
    std::string detail() const override;
    // The name set on the toggle, else the shown item's.
    std::string accessibleName() const override;

private:
    void showSelected();

    std::vector<Ref<Button>> items_;
    std::size_t selected_ = 0;
};

} // namespace platform
