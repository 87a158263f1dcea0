/*
 * Holds the player on a waiting screen until the settings folder can be claimed, then swaps in the
 * first screen. init builds the texts and, where the other copy can be asked to show itself, a
 * button with two status lines; layOut then places them all as one column. update does the waiting
 * with two clocks, one spacing the claims of the folder, the other timing the answer to the
 * button's question. leaving_ is raised by whichever comes first, the won claim or the back key,
 * and keeps the other from acting afterwards.
 */
#include "shell/open_elsewhere_layer.h"

#include "platform/base/log.h"
#include "platform/menu/image_button.h"
#include "platform/menu/menu.h"
#include "platform/scene/stage.h"
#include "platform/store/settings_folder_claim.h"
#include "platform/store/settings_store.h"
#include "ui/ui_kit.h"
#include "ui/visible_area.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// The player's language is in the store this copy must not read, so every text is shown in
// both, Japanese above English.
struct OpenElsewhereTexts {
    const char* japanese;
    const char* english;
};
#ifdef __EMSCRIPTEN__
constexpr OpenElsewhereTexts kMessage{
    "このゲームは、ほかのタブで\nすでに開いています。\n\nそちらを閉じると、\nここで始まります。",
    "The game is already open\nin another tab.\n\nWhen you close it there,\nit starts here."};
#else
constexpr OpenElsewhereTexts kMessage{
    "このゲームは、ほかのウィンドウで\nすでに開いています。\n\nそちらを閉じると、\nここで始まります"
    "。",
    "The game is already open\nin another window.\n\nWhen you close it there,\nit starts here."};
#endif
constexpr OpenElsewhereTexts kShowOther{"もう一方のタブを表示", "Show the other tab"};
constexpr OpenElsewhereTexts kShown{"名前に★が付いたタブで\nゲームが開いています。",
                                    "The game is open in the tab\nwith a ★ in its name."};
constexpr OpenElsewhereTexts kNoAnswer{
    "返事がありません。このページを開いた\nほかのタブかウィンドウを探してください。",
    "No answer came: look for another tab\nor window with this page open."};

constexpr float kTextSize = 40, kStatusSize = 30, kCaptionSize = 34;
constexpr Color kBlack{0, 0, 0, 255};
// Every line keeps this far from the window's sides.
constexpr float kSideMargin = 40;
constexpr float kBlockGap = 70, kButtonGap = 80, kStatusGap = 36, kLineGap = 14;
constexpr Size kButtonSize{560, 120};
// How often the folder is asked for again, and how long the other tab has to answer.
constexpr float kAskEvery = 1.0f;
constexpr float kAnswerWithin = 3.0f;

// The position given here is only a placeholder: layOut can place a text only once all heights are
// known.
Ref<Label> addCentredLabel(Node& parent, const std::string& text, float size) {
    Ref<Label> label = addLabel(parent, text, {0, 0}, kBlack, size, 1);
    if (label) label->setAlignment(TextAlign::Center);
    return label;
}

} // namespace

std::unique_ptr<Scene> OpenElsewhereLayer::createScene(SceneFactory title) {
    auto scene = Scene::create();
    auto layer = std::make_unique<OpenElsewhereLayer>();
    // Set before init, so that the layer has its way onward before it can run; update calls it
    // once the folder is won.
    layer->title_ = std::move(title);
    // When init fails the scene is still returned, but without the layer in it.
    if (layer->init()) scene->addChild(std::move(layer));
    return scene;
}

bool OpenElsewhereLayer::init() {
    if (!Layer::init()) return false;
    log("settings: another copy of the game holds %s; this one waits and plays nothing until it "
        "closes",
        settingsFolder().c_str());
    const Size vis = visibleDesignSize();
    const Vec2 origin = visibleDesignOrigin();
    addSprite(*this, "japanese-paper11.png", {origin.x + vis.width / 2, origin.y + vis.height / 2},
              kDesignWidth, kDesignHeight, 0);
    japanese_ = addCentredLabel(*this, kMessage.japanese, kTextSize);
    english_ = addCentredLabel(*this, kMessage.english, kTextSize);
    // Has to come before layOut, which measures the button and its status lines and treats them as
    // absent when they were not built.
    if (canAskHolderToShow()) buildShowOther();
    layOut();
    enableKeys();
    scheduleUpdate();
    return true;
}

void OpenElsewhereLayer::buildShowOther() {
    auto menu = Menu::create();
    menu->setPosition(0, 0);
    // The title's plate: its picture is among the few a page has before the later files come.
    auto button = ImageButton::create("menuBG.png", "menuBG.png", "",
                                      [this](Button&) { menuShowOtherCallback(); });
    const Size own = button->contentSize();
    // A picture without a size gives nothing to divide by: the button then keeps its own scale and
    // gets no caption. Otherwise a picture 280 wide and 120 high is scaled by 2 and 1, and its
    // caption by 0.5 and 1, so the letters keep their shape.
    if (own.width > 0 && own.height > 0) {
        button->setScaleX(kButtonSize.width / own.width);
        button->setScaleY(kButtonSize.height / own.height);
        auto caption = Label::createWithSystemFont(
            std::string(kShowOther.japanese) + "\n" + kShowOther.english, "Arial", kCaptionSize);
        caption->setAlignment(TextAlign::Center);
        caption->setPosition(own.width / 2, own.height / 2);
        // The plate is stretched; its caption is not.
        caption->setScaleX(1 / button->scaleX());
        caption->setScaleY(1 / button->scaleY());
        button->addChild(std::move(caption), 1);
    }
    showOther_ = menu->addButton(std::move(button));
    addChild(std::move(menu), 2);
    // Laid out at the size of their longest answer, then emptied until one comes.
    statusJapanese_ = addCentredLabel(*this, kNoAnswer.japanese, kStatusSize);
    statusEnglish_ = addCentredLabel(*this, kNoAnswer.english, kStatusSize);
}

// Meant to run once, from init: it multiplies the button's present scale and empties the status
// lines at the end, so a second run would shrink the button again and measure empty texts.
void OpenElsewhereLayer::layOut() {
    const Size vis = visibleDesignSize();
    const Vec2 origin = visibleDesignOrigin();
    std::vector<Label*> labels;
    for (const Ref<Label>& l : {japanese_, english_, statusJapanese_, statusEnglish_})
        if (l) labels.push_back(l.get());
    // One scale for every text, so that the column reads as one: the widest line fits.
    float widest = kButtonSize.width;
    for (Label* l : labels) widest = std::max(widest, l->contentSize().width);
    // The scale only ever shrinks. With 640 visible and a widest line of 700, the room is 640 - 80
    // = 560 and everything is scaled by 0.8.
    const float fit = std::min(1.0f, (vis.width - 2 * kSideMargin) / widest);
    for (Label* l : labels) l->setScale(fit);
    if (showOther_) {
        showOther_->setScaleX(showOther_->scaleX() * fit);
        showOther_->setScaleY(showOther_->scaleY() * fit);
    }

    struct Row {
        Node* node;
        float height, gapAbove;
    };
    std::vector<Row> rows;
    // contentSize leaves the scale out, so the heights are right only after the scales above have
    // been set.
    auto heightOf = [](Node& n) { return n.contentSize().height * std::fabs(n.scaleY()); };
    rows.push_back({japanese_.get(), heightOf(*japanese_), 0});
    rows.push_back({english_.get(), heightOf(*english_), kBlockGap * fit});
    if (showOther_) {
        rows.push_back({showOther_.get(), heightOf(*showOther_), kButtonGap * fit});
        rows.push_back({statusJapanese_.get(), heightOf(*statusJapanese_), kStatusGap * fit});
        rows.push_back({statusEnglish_.get(), heightOf(*statusEnglish_), kLineGap * fit});
    }
    float total = 0;
    for (const Row& r : rows) total += r.gapAbove + r.height;
    // Centres the column on the visible area, working downwards. Rows of 200 and 200 with a gap of
    // 70 make 470: in a height of 1400 from 0 the top is 935, the rows' centres lie at 835 and
    // 565, and the column ends at 465.
    float top = origin.y + vis.height / 2 + total / 2;
    const float centreX = origin.x + vis.width / 2;
    for (const Row& r : rows) {
        top -= r.gapAbove;
        r.node->setPosition(centreX, top - r.height / 2);
        top -= r.height;
    }
    if (statusJapanese_) statusJapanese_->setText("");
    if (statusEnglish_) statusEnglish_->setText("");
}

void OpenElsewhereLayer::menuShowOtherCallback() {
    showStatus("", "");
    asking_ = askHolderToShow();
    // Each press starts the full answering time again, even while an earlier question is still
    // open.
    sinceCalled_ = 0;
    log("settings: asked the other copy of the game to show itself");
    if (!asking_) showStatus(kNoAnswer.japanese, kNoAnswer.english);
}

void OpenElsewhereLayer::showStatus(const char* japanese, const char* english) {
    if (statusJapanese_) statusJapanese_->setText(japanese);
    if (statusEnglish_) statusEnglish_->setText(english);
}

void OpenElsewhereLayer::update(float dt) {
    if (asking_) {
        sinceCalled_ += dt;
        // The answer is looked for before the time limit, so one that is found in the very frame
        // the time runs out still counts.
        if (holderHasShown()) {
            asking_ = false;
            log("settings: the other copy of the game has shown itself");
            showStatus(kShown.japanese, kShown.english);
        } else if (sinceCalled_ >= kAnswerWithin) {
            asking_ = false;
            log("settings: the other copy of the game did not answer");
            showStatus(kNoAnswer.japanese, kNoAnswer.english);
        }
    }
    sinceAsked_ += dt;
    // The clock starts at zero, so the first claim from here comes a second after the screen
    // starts updating, not at once.
    if (leaving_ || sinceAsked_ < kAskEvery) return;
    sinceAsked_ = 0;
    if (claimSettingsFolder() == FolderClaim::HeldElsewhere) return;
    // Raised before the first screen is made, so that no later frame can claim and start the game
    // a second time.
    leaving_ = true;
    log("settings: the other copy of the game has closed; the game starts here");
    // Anything read while waiting (the screen reader's names read the language) saw the
    // other copy's folder as it was then.
    reopenSettingsStore();
    Stage* stage = Stage::current();
    if (!stage) return;
    // Opened without the kept window, it keeps its own from now on.
    stage->view().setRemembersPlacement(true);
    // title_ is called only here, after the store has been reopened, so that the first screen is
    // built from the settings as they are now.
    stage->runWithScene(title_());
}

void OpenElsewhereLayer::onKeyReleased(Key key) {
    if (key != Key::Back || leaving_) return;
    leaving_ = true;
    if (Stage* stage = Stage::current()) stage->end();
}
