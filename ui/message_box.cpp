/*
 * Builds a modal question and turns every way of answering it into one integer handed to
 * closeCallback. The factories construct the box and run init, which measures the message, sizes
 * the white box round it, takes the buttons from the caller's choices or else from the kind, and
 * adds the key listeners. Taps, letters, Enter and the back key all end in report. An answer given
 * while closeCallback is unset is dropped, so the owner assigns it before the player can respond.
 */
#include "ui/message_box.h"

#include "levels/saved_state.h"
#include "levels/text.h"
#include "platform/menu/menu.h"
#include "platform/nodes/rect_node.h"
#include "platform/speech/announce.h"
#include "ui/visible_area.h"

#include <algorithm>
#include <vector>

using namespace platform;

namespace {

constexpr float kMessageFontSize = 34;
constexpr float kSideMargin = 80;
constexpr float kWrapWidth = 720;
constexpr float kButtonWidth = 160;
constexpr float kButtonHeight = 60;
// A choice box's buttons: at least a fingertip on a phone's small window, and a gap between.
constexpr float kChoiceWidth = 176, kChoiceHeight = 100, kChoiceGap = 16;

// Layers from back to front. The menu shares kZText, so the captions need the higher kZCaption to
// stay visible over the button images.
constexpr int kZDimmer = 200;
constexpr int kZBox = 205;
constexpr int kZText = 210;
constexpr int kZCaption = 212;

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kDim{0, 0, 0, 192};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kTitleBand{56, 142, 60, 255};

constexpr Text kYes{"はい", "Yes"};
constexpr Text kNo{"いいえ", "No"};
constexpr Text kAfter{"後で", "After"};
constexpr Text kOk = sameInBoth("OK");
constexpr const char* kGameTitle = "Quilvane";

} // namespace

CMessageBox::CMessageBox(std::string title, std::string message, std::int32_t kind)
    : title_(std::move(title)), message_(std::move(message)), kind_(kind) {}

std::unique_ptr<CMessageBox> CMessageBox::createWithMessage(const std::string& title,
                                                            const std::string& message,
                                                            std::int32_t kind) {
    auto box = std::make_unique<CMessageBox>(title, message, kind);
    if (!box->init()) return nullptr;
    // Every box is told as it opens: a player who cannot see it hears the question.
    platform::announce(message, storedJapanese() ? "ja" : "en");
    return box;
}

std::unique_ptr<CMessageBox> CMessageBox::createWithChoices(const std::string& title,
                                                            const std::string& message,
                                                            std::vector<Choice> choices) {
    // Without this check an empty list would make init fall back to the plain Yes and No buttons
    // of the kind.
    if (choices.empty()) return nullptr;
    // The kind draws no buttons here, but it switches on the Y and N keys. The owner's callback
    // must therefore cope with results 1 and 0 even if none of the choices carries them.
    auto box = std::make_unique<CMessageBox>(title, message, kYesNo);
    // Must come before init, which reads the choices both for the box's size and for its buttons.
    box->ownChoices_ = std::move(choices);
    if (!box->init()) return nullptr;
    return box;
}

bool CMessageBox::init() {
    if (!Layer::init()) return false;
    setHoldsInput(true);
    const Size visible = visibleDesignSize();
    const Vec2 origin = visibleDesignOrigin();
    const float w = visible.width, h = visible.height;

    auto message = Label::createWithSystemFont(message_, "Meiryo", kMessageFontSize);
    message->setColor(kBlack);
    Size ms = message->contentSize();
    const auto ownCount = static_cast<float>(ownChoices_.size());
    // One gap before each button and one after the last: three choices need 3 * 176 + 4 * 16 =
    // 592. With no choices this is only 16, so the message sets the width.
    const float rowWidth = ownCount * kChoiceWidth + (ownCount + 1) * kChoiceGap;
    float boxWidth = std::max(ms.width + 2 * kSideMargin, rowWidth);
    // A message too wide for the screen is wrapped and then measured again, because the box height
    // below depends on the height after wrapping.
    if (boxWidth > kDesignWidth) {
        message->setFixedWidth(kWrapWidth);
        ms = message->contentSize();
        boxWidth = kDesignWidth;
    }
    // 100 for the title band and the gap under it, 60 + 60 for the button row and the gap
    // above it, 30 below the buttons.
    const float rowHeight = ownChoices_.empty() ? kButtonHeight : kChoiceHeight;
    const float boxHeight = ms.height + 190 + rowHeight;
    // Centres the box. With a message 40 high and a row of 100, the box is 330 high, the buttons'
    // centre lies 80 above its bottom and the message's centre 210, which leaves 100 above the
    // text for the band and its gap.
    const Vec2 boxOrigin{origin.x + (w - boxWidth) / 2, origin.y + (h - boxHeight) / 2};
    // Set before any call to setupButton, which takes the height of the button and its caption
    // from it.
    buttonY_ = boxOrigin.y + 30 + rowHeight / 2;
    message->setPosition(w / 2, boxOrigin.y + 90 + rowHeight + ms.height / 2);
    messageLabel_ = addChild(std::move(message), kZText);

    addChild(RectNode::create(kDim, w, h), kZDimmer)->setPosition(0, 0);
    addChild(RectNode::create(kWhite, boxWidth, boxHeight), kZBox)->setPosition(boxOrigin);
    addChild(RectNode::create(kTitleBand, boxWidth, 40), kZBox)
        ->setPosition(boxOrigin.x, boxOrigin.y + boxHeight - 40);
    addChild(Label::createWithSystemFont(title_, "Arial", 28), kZText)
        ->setPosition(w / 2, boxOrigin.y + boxHeight - 20);

    struct Placed {
        std::string caption;
        float x;
        std::int32_t result;
    };
    std::vector<Placed> choices;
    if (!ownChoices_.empty()) {
        // The centre of the first button. Two choices make a row of 400, so with w at 800 the
        // centres are 304 and 496, evenly placed about 400.
        float x = w / 2 - rowWidth / 2 + kChoiceGap + kChoiceWidth / 2;
        for (const Choice& c : ownChoices_) {
            choices.push_back({c.caption, x, c.result});
            x += kChoiceWidth + kChoiceGap;
        }
    } else if (kind_ == kYesNo) {
        choices = {{kYes.shown(), w * 0.33f, kResultYes}, {kNo.shown(), w * 0.67f, kResultNo}};
    } else if (kind_ == kYesNoAfter) {
        choices = {{kYes.shown(), w * 0.25f, kResultYes},
                   {kNo.shown(), w * 0.5f, kResultNo},
                   {kAfter.shown(), w * 0.75f, kResultAfter}};
    } else {
        choices = {{kOk.shown(), w * 0.5f, kResultOk}};
    }

    auto menu = Menu::create();
    menu->setPosition(0, 0);
    menu->setTrapsFocus(true);
    bool first = true;
    for (const Placed& c : choices) {
        // The first button alone gets the blue image, marking the answer that Enter gives.
        auto button = ImageButton::create(first ? "button-skyblue.png" : "button-white.png",
                                          "button-gray.png", "",
                                          [this, result = c.result](Button&) { report(result); });
        setupButton(*button, c.x, c.caption);
        // Runs after setupButton and replaces its 160 x 60 scale with the choice size. A button
        // without its image already has a content size of 160 x 60 by now, so it is scaled by 1.1
        // across and about 1.67 up.
        if (!ownChoices_.empty()) {
            const Size own = button->contentSize();
            if (own.width > 0 && own.height > 0) {
                button->setScaleX(kChoiceWidth / own.width);
                button->setScaleY(kChoiceHeight / own.height);
            } else {
                button->setContentSize({kChoiceWidth, kChoiceHeight});
            }
        }
        menu->addButton(std::move(button));
        first = false;
    }
    addChild(std::move(menu), kZText);

    KeyListener keys;
    keys.released = [this](Key k) {
        if (k != Key::Back) return;
        // Copied first: the box may be gone after it reports.
        auto back = backCallback;
        onNo();
        if (back) back();
    };
    addKeyListener(std::move(keys));

    // By keyboard: Y and N answer a question box; Enter, unless the focus ring is on a
    // button, answers with the first button.
    const bool asks = kind_ == kYesNo || kind_ == kYesNoAfter;
    // Copied out because `choices` is local to init, while the Enter listener lives on. The list
    // has at least one entry on every path above, so front() is valid.
    const std::int32_t firstAnswer = choices.front().result;
    KeyListener letters;
    letters.claimsPress = [asks](const KeyPress& k) {
        return asks && !k.ctrl && !k.alt && (k.letter == 'y' || k.letter == 'n');
    };
    // Whatever is not 'y' counts as No, which relies on claimsPress admitting only y and n.
    // Repeats of a held key are claimed too but report nothing, so one long press answers once.
    letters.pressed = [this](const KeyPress& k) {
        if (!k.repeat) report(k.letter == 'y' ? kResultYes : kResultNo);
    };
    addKeyListener(std::move(letters));
    KeyListener enter;
    enter.pressed = [this, firstAnswer](const KeyPress& k) {
        if (k.key == Key::Enter && !k.repeat && !k.ctrl && !k.alt) report(firstAnswer);
    };
    addKeyListener(std::move(enter));
    return true;
}

// Positions and scales the button but leaves adding it to the caller. The caption becomes a child
// of the box and not of the button, so the uneven scale does not stretch its letters; the button
// gets the same words as its accessible name. An image of 320 x 120 is scaled by 0.5 both ways.
void CMessageBox::setupButton(ImageButton& button, float x, const std::string& caption) {
    button.setPosition(x, buttonY_);
    Size size = button.contentSize();
    if (size.width > 0 && size.height > 0) {
        button.setScaleX(kButtonWidth / size.width);
        button.setScaleY(kButtonHeight / size.height);
    } else {
        // Without its image the button still answers taps over its place.
        button.setContentSize({kButtonWidth, kButtonHeight});
    }
    button.setAccessibleName(caption);
    auto label = Label::createWithSystemFont(caption, "Arial", 24);
    label->setColor(kBlack);
    label->setPosition(x, buttonY_);
    addChild(std::move(label), kZCaption);
}

void CMessageBox::onNo() {
    report(kResultNo);
}

// Once the callback has run, this object may no longer exist, so no member may be touched after
// the call, here or in a listener that calls report.
void CMessageBox::report(std::int32_t result) {
    // A copy: the owner's callback may remove this box, and with it the callback.
    auto callback = closeCallback;
    if (callback) callback(result);
}

std::unique_ptr<CMessageBox> createGameQuestion(const std::string& message) {
    return CMessageBox::createWithMessage(kGameTitle, message, CMessageBox::kYesNo);
}

// Built as a choice box, so its buttons are 176 x 100 and sit side by side about the middle.
// Results and keys match those of createGameQuestion.
std::unique_ptr<CMessageBox> createGameYesNo(const std::string& message) {
    return CMessageBox::createWithChoices(
        kGameTitle, message,
        {{kYes.shown(), CMessageBox::kResultYes}, {kNo.shown(), CMessageBox::kResultNo}});
}

// Gives nullptr for an empty list, so a caller that builds its choices at run time has to check
// the result.
std::unique_ptr<CMessageBox> createGameChoice(const std::string& message,
                                              std::vector<CMessageBox::Choice> choices) {
    return CMessageBox::createWithChoices(kGameTitle, message, std::move(choices));
}
