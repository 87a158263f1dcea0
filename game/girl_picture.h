#pragma once

#include "game/piece.h"
#include "platform/nodes/ref.h"
#include "platform/nodes/sprite.h"
#include "platform/render/image.h"

#include <cstdint>
#include <memory>

// The girl's picture on her piece, as the "girlPict" setting asks, and her eyes: a blink
// every 3 to 7 seconds (drawn from g_mt) that stays shut a tenth of a second, and a smile as
// she leaves. Only the colour picture and the line drawing blink and smile.
class GirlPicture {
public:
    // Draws the first wait and starts the clock, as the screen is made.
    GirlPicture();

    // A level was built: the picture of the stored setting on `girl`, none for "no picture"
    // or a value that is no picture.
    void dress(const platform::Ref<Piece>& girl);
    // The setting changed over the screen: the picture is made again (2 none, 1 the line
    // drawing, 0 the colour picture, any other value the second colour picture).
    void redress();
    // Per frame.
    void blink();
    void smile();

    platform::Sprite* sprite() const { return sprite_.get(); }
    std::int32_t blinkWait() const { return blinkWait_; }

private:
    void addPicture(const char* file);

    platform::Ref<Piece> piece_;
    platform::Ref<platform::Sprite> sprite_;
    // The "girlPict" the picture was made for.
    int pict_ = 0;
    std::int32_t blinkWait_ = 0;
    std::int64_t blinkTime_ = 0;
    // Held once shown while the picture blinks: each blink would otherwise read and decode both
    // files again, a few milliseconds every few seconds on a screen where nothing else happens.
    std::shared_ptr<platform::Image> eyesOpen_, eyesShut_;
};
