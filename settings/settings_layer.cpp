#include "settings/settings_layer.h"

#include "levels/saved_state.h"
#include "levels/text.h"
#include "platform/audio/audio_engine.h"
#include "platform/menu/image_button.h"
#include "platform/menu/menu.h"
#include "platform/nodes/label.h"
#include "platform/nodes/sprite.h"
#include "ui/caption_button.h"
#include "ui/music.h"
#include "ui/screen_frame.h"
#include "ui/ui_kit.h"
#include "ui/visible_area.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr Text kTitle = sameInBoth("Settings");
constexpr Text kClearProgress{"進捗クリア", "Clear Progress"};
constexpr Text kSoundOff{"効果音 OFF", "Sound OFF"};
constexpr Text kSoundOn{"効果音 ON", "Sound ON"};
constexpr Text kBgmOff = sameInBoth("BGM OFF");
constexpr Text kBgmOn = sameInBoth("BGM ON");
constexpr Text kMoveProgress{"進捗の引き継ぎ", "Move progress"};
// What a screen reader calls the picture toggles' items, in the order of their thumbnails.
constexpr Text kGirlNames[] = {{"娘の絵：カラー", "girl's picture: colour"},
                               {"娘の絵：線画", "girl's picture: line drawing"},
                               {"娘の絵：なし", "girl's picture: none"},
                               {"娘の絵：もう一人の娘", "girl's picture: the other girl"}};
constexpr Text kSilhouetteNames[] = {{"シルエット OFF", "silhouettes OFF"},
                                     {"シルエット ON", "silhouettes ON"}};

// Thumbnails of the girl-picture states, in the order of the stored values.
constexpr const char* kGirlThumbnails[] = {"girl-color-small.png", "girl-line-small.png",
                                           "pink.png", "girl2-color-small.png"};
constexpr const char* kSilhouetteThumbnails[] = {"pink.png", "pink-silhouette.png"};

constexpr float kCaptionSize = 54;
constexpr float kThumbnailScale = 0.8f;
// The picture toggles show their thumbnail this wide before the 0.8 of each item.
constexpr float kThumbnailWidth = 200;
// The icon at the left end of a caption button takes this share of the button's height.
constexpr float kIconShare = 0.4f;

// A "menuBG2.png" button with its caption centred and its icon at the left end.
std::unique_ptr<ImageButton> captionButton(const std::string& caption, const std::string& icon,
                                           Button::Callback callback = {}) {
    CaptionButton made =
        makeCaptionButton("menuBG2.png", caption, kCaptionSize, std::move(callback));
    if (auto picture = Sprite::create(icon)) {
        const float h = made.button->contentSize().height;
        const float own = picture->contentSize().height;
        if (own > 0) picture->setScale(kIconShare * h / own);
        picture->setPosition(h / 2, h / 2);
        made.button->addChild(std::move(picture));
    }
    return std::move(made.button);
}

std::unique_ptr<ImageButton> thumbnail(const std::string& image) {
    auto button = ImageButton::create(image, image);
    button->setScale(kThumbnailScale);
    return button;
}

} // namespace

std::unique_ptr<Scene> SettingsLayer::createScene(const ScreenContext& context) {
    return sceneWith<SettingsLayer>(context);
}

bool SettingsLayer::init() {
    if (!Layer::init()) return false;
    const Size vis = visibleDesignSize();

    addPaperScreenFrame(*this, [this](Button& b) { menuBackCallback(b); });
    auto title = Label::createWithFont(kTitle.shown(), kGameFont, vis.width * 25 / 400);
    title->setPosition(vis.width / 2, 1360);
    addChild(std::move(title), 1);

    auto menu = Menu::create();
    menu->addButton(captionButton(kClearProgress.shown(), "erase.png",
                                  [this](Button& b) { menuResetProgressCallback(b); }));

    std::vector<std::unique_ptr<Button>> sound;
    sound.push_back(captionButton(kSoundOff.shown(), "sound.png"));
    sound.push_back(captionButton(kSoundOn.shown(), "sound.png"));
    auto soundToggle =
        ToggleButton::create(std::move(sound), [this](Button& b) { menuSoundEffectCallback(b); });
    soundToggle->setSelectedIndex(soundEffectOn() ? 1 : 0);
    soundEffectToggle_ = menu->addButton(std::move(soundToggle));

    std::vector<std::unique_ptr<Button>> bgm;
    bgm.push_back(captionButton(kBgmOff.shown(), "sound.png"));
    bgm.push_back(captionButton(kBgmOn.shown(), "sound.png"));
    auto bgmToggle =
        ToggleButton::create(std::move(bgm), [this](Button& b) { menuBGMCallback(b); });
    bgmToggle->setSelectedIndex(musicOn() ? 1 : 0);
    bgmToggle_ = menu->addButton(std::move(bgmToggle));

    // Each picture toggle is scaled from one of its own thumbnails' width.
    auto pictureToggle = [](const auto& images, const auto& names, std::size_t measured,
                            Button::Callback cb) {
        std::vector<std::unique_ptr<Button>> items;
        float width = 0;
        for (std::size_t i = 0; i < std::size(images); ++i) {
            auto item = thumbnail(images[i]);
            item->setAccessibleName(names[i].shown());
            if (i == measured) width = item->contentSize().width;
            items.push_back(std::move(item));
        }
        auto toggle = ToggleButton::create(std::move(items), std::move(cb));
        if (width > 0) toggle->setScale(kThumbnailWidth / width);
        return toggle;
    };
    auto girl =
        pictureToggle(kGirlThumbnails, kGirlNames, 0, [this](Button& b) { menuGirlCallback(b); });
    girl->setSelectedIndex(static_cast<std::size_t>(girlPicture()));
    girlToggle_ = menu->addButton(std::move(girl));
    auto silhouette = pictureToggle(kSilhouetteThumbnails, kSilhouetteNames, 1,
                                    [this](Button& b) { menuSilhouetteCallback(b); });
    silhouette->setSelectedIndex(silhouetteOn() ? 1 : 0);
    silhouetteToggle_ = menu->addButton(std::move(silhouette));

    menu->alignVertically();
    menu->setPosition(vis.width / 2, vis.height / 2);
    addChild(std::move(menu));

    // Below the toggles, in a menu of its own, so that nothing above it moves.
    auto transfer = Menu::create();
    CaptionButton moveProgress =
        makeCaptionButton("menuBG2.png", kMoveProgress.shown(), kCaptionSize,
                          [this](Button&) { navigation_.open(Destination::ProgressTransfer); });
    moveProgress.button->setScale(0.8f);
    transfer->addButton(std::move(moveProgress.button));
    transfer->setPosition(vis.width / 2, 170);
    addChild(std::move(transfer));

    enableKeys();
    return true;
}

void SettingsLayer::onKeyReleased(Key key) {
    if (key == Key::Back) doBack();
}

void SettingsLayer::menuBackCallback(Button&) {
    doBack();
}

void SettingsLayer::doBack() {
    // The arrow and the back key in one frame would otherwise pop the screen below too.
    if (leaving_) return;
    leaving_ = true;
    navigation_.back();
}

void SettingsLayer::menuSoundEffectCallback(Button&) {
    setSoundEffectOn(soundEffectToggle_->selectedIndex() != 0);
}

void SettingsLayer::menuBGMCallback(Button&) {
    const bool on = bgmToggle_->selectedIndex() != 0;
    setMusicOn(on);
    // The volume stays as it is: only the title screen sets it, when it starts the music.
    if (on)
        audioEngine().playBackgroundMusic(kMusicFile, true);
    else
        audioEngine().stopBackgroundMusic();
}

void SettingsLayer::menuGirlCallback(Button&) {
    setGirlPicture(static_cast<int>(girlToggle_->selectedIndex()));
}

void SettingsLayer::menuSilhouetteCallback(Button&) {
    setSilhouetteOn(silhouetteToggle_->selectedIndex() != 0);
}

void SettingsLayer::menuResetProgressCallback(Button&) {
    if (confirm_ || !parent()) return;
    auto overlay = ConfirmLayer::create();
    if (!overlay) return;
    overlay->closeCallback = [this](std::int32_t value) { confirmClosed(value); };
    // The back key leaves the settings with the question unanswered.
    overlay->backCallback = [this] { doBack(); };
    confirm_ = parent()->addChild(std::move(overlay), zOrder() + 1);
}

void SettingsLayer::confirmClosed(std::int32_t value) {
    if (confirm_) confirm_->removeFromParent();
    confirm_.reset();
    if (value != ConfirmLayer::kResultYes) return;
    // The screens below show it when they come back on top.
    resetProgress(ctx_);
}
