/*
 * Creates sprites and labels, sets them up, then moves them into the parent and returns a
 * reference to the added node.
 */
#include "ui/ui_kit.h"

using namespace platform;

Ref<Sprite> addSprite(Node& parent, const std::string& fileName, const Vec2& position, float width,
                      float height, int z) {
    auto sprite = Sprite::create(fileName);
    if (!sprite) return {};
    Size own = sprite->contentSize();
    // An image with no extent skips scaling, which would divide by zero. At width 800, a 200 x 100
    // image is scaled by 4 both ways when height is 0, but by 4 across and 1 down when height is
    // 100. With width 0, height is ignored.
    if (width != 0 && own.width > 0 && own.height > 0) {
        sprite->setScaleX(width / own.width);
        sprite->setScaleY(height == 0 ? width / own.width : height / own.height);
    }
    sprite->setPosition(position);
    return parent.addChild(std::move(sprite), z);
}

Ref<Label> addLabel(Node& parent, const std::string& text, const Vec2& position, Color colour,
                    float fontSize, int z) {
    auto label = Label::createWithSystemFont(text, "Arial", fontSize);
    label->setAlignment(TextAlign::Left);
    label->setPosition(position);
    label->setColor(colour);
    return parent.addChild(std::move(label), z);
}

Ref<Label> addText(Node& parent, const std::string& text, Vec2 at, float size, Color colour,
                   float width, int z) {
    auto label = Label::createWithFont(text, kGameFont, size);
    label->setColor(colour);
    if (width > 0) {
        label->setFixedWidth(width);
        label->setAlignment(TextAlign::Center);
    }
    label->setPosition(at);
    return parent.addChild(std::move(label), z);
}
