#pragma once

#include "platform/nodes/node.h"
#include "platform/render/image.h"

#include <memory>
#include <string>

namespace platform {

// An image from a file found through the resource search paths, drawn over the node's
// content box (the image's size). A sprite made without an image draws nothing and has no
// size, so its children sit around its position.
class Sprite : public Node {
public:
    Sprite() = default;
    // nullptr, with one log line, when the file is missing or unreadable.
    static std::unique_ptr<Sprite> create(const std::string& file);
    static std::unique_ptr<Sprite> createEmpty() { return std::make_unique<Sprite>(); }

    // Shows another image, keeping scale and place. A missing file keeps the old one and
    // returns false.
    bool setImage(const std::string& file);
    const std::string& imageName() const { return name_; }
    const std::shared_ptr<Image>& image() const { return image_; }
    void setBlend(Blend b) { blend_ = b; }

    void draw(Canvas& canvas, const Affine& world) override;
    const char* kind() const override { return "sprite"; }
    std::string detail() const override { return name_; }

private:
    std::shared_ptr<Image> image_;
    std::string name_;
    Blend blend_ = Blend::Alpha;
};

} // namespace platform
