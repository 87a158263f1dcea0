/*
 * Centres a new label on a node and adds it as a child; the position is worked out once, from the
 * size at the call.
 */
#include "platform/menu/caption.h"

namespace platform {

Ref<Label> addCaption(Node& button, const std::string& text, const std::string& font, float size,
                      Color colour, int z) {
    auto label = Label::createWithFont(text, font, size);
    label->setColor(colour);
    const Size box = button.contentSize();
    label->setPosition(box.width / 2, box.height / 2);
    return button.addChild(std::move(label), z);
}

} // namespace platform
