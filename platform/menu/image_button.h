#pragma once

#include "platform/menu/button.h"
#include "platform/render/image.h"

#include <memory>
#include <string>

namespace platform {

// A button drawn with a normal, a pressed and (optionally) a disabled image; its size is the
// normal image's. A missing image leaves the button without it (and logs it).
class ImageButton : public Button {
public:
    static std::unique_ptr<ImageButton> create(const std::string& normal,
                                               const std::string& pressed,
                                               const std::string& disabled = {},
                                               Callback callback = {});

    const std::string& normalImageName() const { return normalName_; }

    void draw(Canvas& canvas, const Affine& world) override;
    const char* kind() const override { return "image-button"; }
    std::string detail() const override { return normalName_; }

private:
    std::shared_ptr<Image> normal_, pressed_, disabled_;
    std::string normalName_;
};

} // namespace platform
