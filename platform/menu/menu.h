#pragma once

#include "platform/menu/button.h"
#include "platform/nodes/node.h"

#include <memory>

namespace platform {

// Gathers buttons. A touch that begins on an enabled, visible button of a menu goes to the
// menu alone, before any touch listener of the scene: the button shows pressed while the
// touch is held over it and fires when released over it. Buttons are placed in the menu's
// space, whose origin is the menu's position.
class Menu : public Node {
public:
    static constexpr float kDefaultSpacing = 5;

    Menu();
    static std::unique_ptr<Menu> create() { return std::make_unique<Menu>(); }

    template <class T> Ref<T> addButton(std::unique_ptr<T> button, int z = 0) {
        return addChild(std::move(button), z);
    }
    // Stacks the buttons top to bottom in adding order, `spacing` apart, centred on the
    // menu's origin.
    void alignVertically(float spacing = kDefaultSpacing);
    // While this menu shows, keyboard focus moves only among its buttons (a dialog over its
    // screen).
    void setTrapsFocus(bool traps) { trapsFocus_ = traps; }
    bool trapsFocus() const { return trapsFocus_; }

    const char* kind() const override { return "menu"; }

private:
    Button* buttonAt(Vec2 world) const;

    Ref<Button> tracked_;
    int trackedTouch_ = -1;
    bool trapsFocus_ = false;
};

} // namespace platform
