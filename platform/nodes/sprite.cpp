/*
 * Loads an image, sizes the node to it, and draws it over that box in the node's draw colour.
 */
#include "platform/nodes/sprite.h"

namespace platform {

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = std::make_unique<Sprite>();
    if (!sprite->setImage(file)) return nullptr;
    return sprite;
}

bool Sprite::setImage(const std::string& file) {
    std::shared_ptr<Image> image = loadImage(file);
    if (!image) return false;
    // Nothing changes before the load has succeeded, so picture, name and size always belong
    // together.
    image_ = std::move(image);
    name_ = file;
    setContentSize({static_cast<float>(image_->width()), static_cast<float>(image_->height())});
    return true;
}

void Sprite::draw(Canvas& canvas, const Affine& world) {
    if (image_) canvas.image(image_, world, contentSize(), drawColor(), blend_);
}

} // namespace platform
