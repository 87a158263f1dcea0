#include "game/girl_picture.h"

#include "game/shared_random.h"
#include "levels/saved_state.h"
#include "platform/access/access_prefs.h"
#include "platform/base/clock.h"
#include "ui/ui_kit.h"

using namespace platform;

namespace {

constexpr std::int64_t kBlinkShutMicros = 100000;

// "girlPict": 0 colour, 1 line drawing, 2 no picture, 3 the second colour picture. Only the
// first two have blink and smile images.
bool girlBlinks(int pict) {
    return pict == 0 || pict == 1;
}

std::int32_t nextWait() {
    return 3 + static_cast<std::int32_t>(g_mt() % 5);
}

} // namespace

GirlPicture::GirlPicture() : blinkWait_(nextWait()), blinkTime_(platform::clock().nowMicros()) {}

void GirlPicture::dress(const Ref<Piece>& girl) {
    piece_ = girl;
    sprite_ = {};
    eyesOpen_.reset();
    eyesShut_.reset();
    pict_ = girlPicture();
    // Any value but the three pictures shows none.
    const char* file = pict_ == 0   ? "girl-color.png"
                       : pict_ == 1 ? "girl-line.png"
                       : pict_ == 3 ? "girl2-color.png"
                                    : nullptr;
    if (file) addPicture(file);
}

void GirlPicture::redress() {
    if (sprite_) {
        sprite_->removeFromParent();
        sprite_ = {};
    }
    eyesOpen_.reset();
    eyesShut_.reset();
    pict_ = girlPicture();
    if (pict_ == 2) return;
    addPicture(pict_ == 1 ? "girl-line.png" : pict_ == 0 ? "girl-color.png" : "girl2-color.png");
}

void GirlPicture::addPicture(const char* file) {
    if (!piece_) return;
    sprite_ = addSprite(*piece_, file, {0, 0}, 0, 0, 0);
    const float w = sprite_ ? sprite_->contentSize().width : 0;
    if (w > 0) sprite_->setScale(350 / w * 0.9f);
    if (sprite_ && girlBlinks(pict_)) eyesOpen_ = sprite_->image();
}

void GirlPicture::blink() {
    if (!girlBlinks(pict_) || !sprite_) return;
    const std::int64_t now = platform::clock().nowMicros();
    if (platform::accessPrefs().reducedMotion) {
        // No blinking: eyes shut when the wish came open again, and stay open.
        if (blinkWait_ == 0) {
            sprite_->setImage(pict_ == 0 ? "girl-color.png" : "girl-line.png");
            blinkWait_ = nextWait();
        }
        blinkTime_ = now;
        return;
    }
    const std::int64_t elapsed = now - blinkTime_;
    if (blinkWait_ > 0 && elapsed / 1000 >= std::int64_t{blinkWait_} * 1000) {
        sprite_->setImage(pict_ == 0 ? "girl-color-blink.png" : "girl-line-blink.png");
        eyesShut_ = sprite_->image();
        blinkTime_ = now;
        blinkWait_ = 0;
    } else if (blinkWait_ == 0 && elapsed >= kBlinkShutMicros) {
        // Measured from the blink itself: the eyes stay shut for a tenth of a second.
        sprite_->setImage(pict_ == 0 ? "girl-color.png" : "girl-line.png");
        blinkTime_ = now;
        blinkWait_ = nextWait();
    }
}

void GirlPicture::smile() {
    if (sprite_ && girlBlinks(pict_))
        sprite_->setImage(pict_ == 0 ? "girl-color-smile.png" : "girl-line-smile.png");
}
