#include "title/top_layer.h"

#include "levels/ad_units.h"
#include "levels/banner.h"
#include "levels/saved_state.h"
#include "levels/text.h"
#include "platform/ads/ad_network.h"
#include "platform/audio/audio_engine.h"
#include "platform/locale/device_language.h"
#include "platform/menu/menu.h"
#include "platform/nodes/rect_node.h"
#include "title/info_request.h"
#include "ui/caption_button.h"
#include "ui/music.h"
#include "ui/ui_kit.h"
#include "ui/visible_area.h"

#include <algorithm>
#include <string>

using namespace platform;

namespace {

constexpr Text kTitle{"ブリンブル クイルベイン", "Brimble Quilvane"};
// In the order of TopLayer::ButtonIndex. The brackets mark the language in use.
constexpr Text kButtons[] = {
    {"リラックス モード", "Relax Mode"},
    {"チャレンジ モード", "Challenge Mode"},
    {"ヘルプ", "Help"},
    {"【日本語】/English", "日本語/【English】"},
};
// What a screen reader calls the corner button and the language button.
constexpr Text kPuzzlesName{"マイパズル", "My puzzles"};
constexpr Text kLanguageName{"言語：日本語（English に切り替え）",
                             "Language: English (switch to 日本語)"};
// What the buttons show before the stored language is applied.
constexpr const char* kFirstButtonTexts[] = {"リラックス モード", "チャレンジ モード", "ヘルプ",
                                             "日本語/English"};
constexpr const char* kCredits[] = {
    "(C) 2026 The Quilvane Team",
    "Game and programs: the Quilvane team",
    "Art and music: the Quilvane team",
};
constexpr float kCreditY[] = {270, 230, 190};

constexpr Color kTitleColour{66, 0, 0, 255};
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr float kTitleFromTop = 180;
constexpr float kBandWidth = 600;
// The band runs this far above and below the title, and the title keeps this far from its ends.
constexpr float kBandMargin = 20;
constexpr float kButtonCaptionSize = 54;
constexpr float kVersionGap = 10;
// The corner button, as wide as the settings gear of level selection.
constexpr float kCornerButtonWidth = 72;

} // namespace

std::unique_ptr<Scene> TopLayer::createScene(const ScreenContext& context) {
    return sceneWith<TopLayer>(context);
}

bool TopLayer::init() {
    if (!Layer::init()) return false;
    const Size vis = visibleDesignSize();
    ctx_.packName = kBasicPackName;

    AudioEngine& audio = audioEngine();
    audio.preloadBackgroundMusic(kMusicFile);
    if (musicOn()) {
        audio.setBackgroundMusicVolume(kMusicVolume);
        audio.playBackgroundMusic(kMusicFile, true);
    }
    loadCoinsWithDailyBonus(ctx_);
    settleLanguage(ctx_, deviceIsJapanese());
    enableKeys();

    addSprite(*this, "japanese-paper11.png", {vis.width / 2, vis.height / 2}, kDesignWidth,
              kDesignHeight, 0);

    const float titleY = vis.height - kTitleFromTop;
    auto title = Label::createWithFont(kTitle.japanese, kGameFont, vis.width * 44 / 400);
    title->setColor(kTitleColour);
    title->setPosition(vis.width / 2, titleY);
    titleLabel_ = addChild(std::move(title), 10);
    fitTitleToBand();
    // Sized from the Japanese title, so the band stays put when the language changes.
    const float bandHeight =
        titleLabel_->contentSize().height * titleLabel_->scaleY() + 2 * kBandMargin;
    addChild(RectNode::create(kWhite, kBandWidth, bandHeight), 5)
        ->setPosition(vis.width / 2 - kBandWidth / 2, titleY - bandHeight / 2);
    updateTitleString();

    const float shownTitleHeight = titleLabel_->contentSize().height * titleLabel_->scaleY();
    auto version = Label::createWithFont(std::string("version ") + kGameVersion, kGameFont,
                                         vis.width * 16 / 400);
    version->setColor(kBlack);
    // A title shrunk to fit the band would bring the line up against it: it then keeps a
    // small gap below the band instead.
    const float underBand =
        titleY - bandHeight / 2 - kVersionGap - version->contentSize().height / 2;
    version->setPosition(vis.width / 2, std::min(titleY - shownTitleHeight - 20, underBand));
    addChild(std::move(version), 10);
    for (std::size_t i = 0; i < std::size(kCredits); ++i) {
        auto credit = Label::createWithFont(kCredits[i], kGameFont, vis.width * 16 / 400);
        credit->setColor(kBlack);
        credit->setPosition(vis.width / 2, kCreditY[i]);
        addChild(std::move(credit), 10);
    }

    const Button::Callback actions[] = {
        [this](Button& b) { menuRelaxCallback(b); },
        [this](Button& b) { menuChallengeCallback(b); },
        [this](Button& b) { menuHelpCallback(b); },
        [this](Button& b) { menuLanguageCallback(b); },
    };
    auto menu = Menu::create();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        CaptionButton made =
            makeCaptionButton("menuBG.png", kFirstButtonTexts[i], kButtonCaptionSize, actions[i]);
        labels_[i] = made.caption;
        buttons_[i] = menu->addButton(std::move(made.button));
    }
    menu->alignVertically();
    menu->setPosition(vis.width / 2, vis.height / 2);
    Ref<Menu> shownMenu = addChild(std::move(menu), 0);
    updateMenuString();
    addPuzzlesButton(*shownMenu);

    getInfoTxt();
    ctx_.initIMListener();
    adNetwork().cache(kHomeBanner);
    adNetwork().cache(kInteAd);
    adNetwork().cache(kRewardedAd);
    scheduleUpdate();
    return true;
}

void TopLayer::addPuzzlesButton(Menu& menu) {
    const Size vis = visibleDesignSize();
    auto button = ImageButton::create("puzzles_black.png", "puzzles_gray.png", "",
                                      [this](Button& b) { menuPuzzlesCallback(b); });
    const float own = button->contentSize().width;
    if (own > 0) button->setScale(kCornerButtonWidth / own);
    // In the menu of the four buttons, so that one touch at a time presses a button of the
    // title (two screens must never open at once); placed after they are stacked.
    const Vec2 corner{vis.width - kCornerButtonWidth / 2 - 10, vis.height - 50};
    button->setPosition(corner - menu.position());
    // Above the title in reading order, yet reached after the title's four buttons.
    button->setFocusRank(1);
    // A fingertip's tap area, grown past the screen's corner so that the part on it is one;
    // the picture keeps its size.
    button->setMinimumHitSize({kFingertip + 8, kFingertip + 8});
    button->setAccessibleName(kPuzzlesName.shown());
    puzzlesButton_ = menu.addButton(std::move(button));
}

void TopLayer::menuPuzzlesCallback(Button&) {
    navigation_.open(Destination::MyPuzzles);
}

void TopLayer::fitTitleToBand() {
    titleLabel_->setScale(1);
    const float width = titleLabel_->contentSize().width;
    const float room = kBandWidth - 2 * kBandMargin;
    if (width > room) titleLabel_->setScale(room / width);
}

void TopLayer::updateTitleString() {
    titleLabel_->setText(kTitle.shown());
    fitTitleToBand();
}

void TopLayer::updateMenuString() {
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (labels_[i]) labels_[i]->setText(kButtons[i].shown());
    if (buttons_[kLanguage]) buttons_[kLanguage]->setAccessibleName(kLanguageName.shown());
    if (puzzlesButton_) puzzlesButton_->setAccessibleName(kPuzzlesName.shown());
}

void TopLayer::update(float) {
    showBannerOnceLoaded(ctx_);
}

void TopLayer::onKeyReleased(Key key) {
    if (key != Key::Back) return;
    navigation_.endGame();
}

void TopLayer::menuRelaxCallback(Button&) {
    chooseMode(ctx_, PlayMode::Relax);
    navigation_.open(Destination::LevelSelection);
}

void TopLayer::menuChallengeCallback(Button&) {
    chooseMode(ctx_, PlayMode::Challenge);
    navigation_.open(Destination::LevelSelection);
}

void TopLayer::menuHelpCallback(Button&) {
    navigation_.open(Destination::Help);
}

void TopLayer::menuLanguageCallback(Button&) {
    switchLanguage(ctx_);
    updateTitleString();
    updateMenuString();
}

void TopLayer::getInfoTxt() {
    sendInfoRequest();
}
