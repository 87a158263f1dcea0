#pragma once

#include "platform/nodes/node.h"

#include <functional>
#include <string>

namespace platform {

// Something a menu can press: shows pressed while a touch that began on it is held over it,
// and fires its callback when released over it. A disabled button does not react.
class Button : public Node {
public:
    using Callback = std::function<void(Button&)>;

    void setCallback(Callback cb) { callback_ = std::move(cb); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isPressed() const { return pressed_; }
    // Where the button comes in the focus ring's round: buttons of a higher rank come after
    // all those of a lower one, each rank in reading order. 0 unless set.
    void setFocusRank(int rank) { focusRank_ = rank; }
    int focusRank() const { return focusRank_; }
    // What a screen reader calls the button: the name set here, else the text of its caption
    // (its first label with a text), else its picture's name in words.
    void setAccessibleName(std::string name) { accessibleName_ = std::move(name); }
    virtual std::string accessibleName() const;
    // The least size, in world units, of the area a touch finds the button by, centred on
    // it: a small picture may take a fingertip's tap. 0 x 0 (the picture alone) unless set.
    void setMinimumHitSize(Size size) { minimumHit_ = size; }
    Size minimumHitSize() const { return minimumHit_; }
    // The area a touch finds the button by, in world units: its picture, grown to the
    // minimum hit size.
    Rect hitRect() const;
    bool hitsWorldPoint(Vec2 world) const;
    // Words that name the button but stand beside it rather than on it (a toolbar's caption
    // under its icon): the focus ring goes round both, so that it never runs through them.
    void setCaptionBeside(Ref<Node> caption) { captionBeside_ = std::move(caption); }
    Node* captionBeside() const { return captionBeside_.get(); }

    // Menu side: the press state, and the release over the button.
    virtual void setPressed(bool pressed) { pressed_ = pressed; }
    virtual void activate();

protected:
    virtual void onEnabledChanged() {}
    // The name given by setAccessibleName; empty when none was.
    const std::string& givenName() const { return accessibleName_; }

private:
    Callback callback_;
    bool enabled_ = true;
    bool pressed_ = false;
    int focusRank_ = 0;
    Size minimumHit_{0, 0};
    std::string accessibleName_;
    Ref<Node> captionBeside_;
};

} // namespace platform
