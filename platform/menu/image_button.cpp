/*
 * Builds a button from up to three image names and chooses the picture to show at each draw, with
 * the content size taken once from the normal image and passed to the canvas for whichever image
 * is drawn.
 */
#include "platform/menu/image_button.h"

namespace platform {

std::unique_ptr<ImageButton> ImageButton::create(const std::string& normal,
                                                 const std::string& pressed,
                                                 const std::string& disabled, Callback callback) {
    auto button = std::make_unique<ImageButton>();
    button->normal_ = loadImage(normal);
    button->pressed_ = pressed.empty() ? nullptr : loadImage(pressed);
    button->disabled_ = disabled.empty() ? nullptr : loadImage(disabled);
    button->normalName_ = normal;
    if (button->normal_)
        button->setContentSize({static_cast<float>(button->normal_->width()),
                                static_cast<float>(button->normal_->height())});
    button->setCallback(std::move(callback));
    return button;
}

void ImageButton::draw(Canvas& canvas, const Affine& world) {
    const std::shared_ptr<Image>* shown = &normal_;
    // Disabled comes before pressed, and a state whose image is absent falls through: a disabled
    // button without a disabled image can still show the pressed one.
    if (!isEnabled() && disabled_)
        shown = &disabled_;
    else if (isPressed() && pressed_)
        shown = &pressed_;
    if (*shown) canvas.image(*shown, world, contentSize(), drawColor());
}

} // namespace platform
