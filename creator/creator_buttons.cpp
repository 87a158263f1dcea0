/*
 * Builds the parts that the creator's screens share: a titled paper frame with a back arrow, and
 * white and blue plate buttons. The plate functions return a button that the caller owns and adds
 * to its menu, while the frame puts its arrow into the menu it is given. Both plates have a tap
 * area of at least a fingertip, however small they are drawn.
 */
#include "creator/creator_buttons.h"

#include "platform/menu/caption.h"
#include "ui/screen_frame.h"
#include "ui/ui_kit.h"
#include "ui/visible_area.h"

using namespace platform;

namespace {

constexpr Color kBlack{0, 0, 0, 255};
constexpr float kPlateScale = 0.8f;
constexpr float kPlateCaption = 54;
// The caption keeps this far from the plate's ends.
constexpr float kMargin = 10;

} // namespace

void addTitledPaperFrame(Layer& screen, const std::string& title, Menu& menu,
                         Button::Callback onBack) {
    addPaperBackground(screen);
    // Grown past the screen's corner, so that the part on screen is a fingertip's.
    menu.addButton(makeBackArrow(std::move(onBack)))
        ->setMinimumHitSize({kFingertip + 18, kFingertip + 18});
    const Size vis = visibleDesignSize();
    // The title's size follows the visible width: 800 units give 50.
    auto label = Label::createWithFont(title, kGameFont, vis.width * 25 / 400);
    label->setPosition(visibleDesignOrigin().x + vis.width / 2, 1360);
    screen.addChild(std::move(label), 1);
}

std::unique_ptr<ImageButton> whitePlateButton(const std::string& caption, Vec2 centre, Size size,
                                              float fontSize, Button::Callback callback) {
    auto button = ImageButton::create("button-white.png", "button-gray.png", "button-gray.png",
                                      std::move(callback));
    auto label = addCaption(*button, caption, kGameFont, fontSize, kBlack);
    const Size own = button->contentSize();
    // A picture without a size would make the scales below divide by zero.
    if (own.width > 0 && own.height > 0) {
        button->setScaleX(size.width / own.width);
        button->setScaleY(size.height / own.height);
        if (label) {
            // The plate's stretch would distort the caption, so sx undoes it. A 400 by 100 picture
            // shown at 300 by 100 has scales 0.75 and 1: sx is 1.33 and room 280 / 0.75 = 373. A
            // caption 350 wide would take 467, so fit is 0.8 and it ends up 280 wide on screen.
            const float sx = button->scaleY() / button->scaleX();
            const float room = (size.width - 2 * kMargin) / button->scaleX();
            const float width = label->contentSize().width * sx;
            const float fit = width > room ? room / width : 1.0f;
            label->setScaleX(sx * fit);
            label->setScaleY(fit);
        }
    }
    button->setPosition(centre);
    button->setMinimumHitSize({kFingertip, kFingertip});
    return button;
}

std::unique_ptr<ImageButton> bluePlateButton(const std::string& caption, Vec2 centre,
                                             Button::Callback callback) {
    auto button = ImageButton::create("menuBG.png", "menuBG.png", "", std::move(callback));
    addCaption(*button, caption, kGameFont, kPlateCaption);
    button->setScale(kPlateScale);
    button->setPosition(centre);
    button->setMinimumHitSize({kFingertip, kFingertip});
    return button;
}
