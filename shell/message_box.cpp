/*
 * Builds a message box as a layer: a dimmed backdrop, a white panel sized from its measured text,
 * and one to three buttons depending on the kind. createWithMessage leaves title, text and kind in
 * static members for init to read, so they must be set before init runs. Buttons, the Back key and
 * the keyboard listeners all end in report, which passes the answer to closeCallback. The box does
 * not remove itself after an answer; that is up to whoever set the callback.
 */
#include "shell/message_box.h"

#include "levels/saved_state.h"
#include "platform/menu/menu.h"
#include "platform/menu/text_button.h"
#include "platform/nodes/rect_node.h"
#include "platform/scene/stage.h"

#include <vector>

using namespace platform;

std::string CMessageBox::s_title;
std::string CMessageBox::s_message;
std::int32_t CMessageBox::s_kind = 0;

namespace {

constexpr float kMessageFontSize = 34;
constexpr float kSideMargin = 80;
constexpr float kWrapWidth = 720;
constexpr float kButtonWidth = 160;
constexpr float kButtonHeight = 60;
constexpr int kTextButtonFontSize = 38;

// Back to front: the dimmer, the panel with its title band, texts and buttons, then the captions.
// Captions are separate nodes, so they need a higher value than the buttons they sit on.
constexpr int kZDimmer = 200;
constexpr int kZBox = 205;
constexpr int kZText = 210;
constexpr int kZCaption = 212;

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kDim{0, 0, 0, 192};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kTitleBand{56, 142, 60, 255};

struct Captions {
    const char* yes;
    const char* no;
    const char* after;
    const char* ok;
};
constexpr Captions kJapanese{"はい", "いいえ", "後で", "OK"};
constexpr Captions kEnglish{"Yes", "No", "After", "OK"};

Size visibleSize() {
    Stage* stage = Stage::current();
    return stage ? stage->visibleSize() : Size{kDesignWidth, kDesignHeight};
}

Vec2 visibleOrigin() {
    Stage* stage = Stage::current();
    return stage ? stage->visibleOrigin() : Vec2{0, 0};
}

} // namespace

std::unique_ptr<CMessageBox> CMessageBox::createWithMessage(const std::string& title,
                                                            const std::string& message,
                                                            std::int32_t kind) {
    s_title = title;
    s_message = message;
    s_kind = kind;
    // A box whose init fails is destroyed here and the caller gets null, so the result needs a
    // check before closeCallback is set on it.
    auto box = std::make_unique<CMessageBox>();
    if (!box->init()) return nullptr;
    return box;
}

bool CMessageBox::init() {
    if (!Layer::init()) return false;
    const Captions& captions = storedJapanese() ? kJapanese : kEnglish;
    const Size visible = visibleSize();
    const Vec2 origin = visibleOrigin();
    const float w = visible.width, h = visible.height;

    auto message = Label::createWithSystemFont(s_message, "Meiryo", kMessageFontSize);
    message->setColor(kBlack);
    Size ms = message->contentSize();
    float boxWidth = ms.width + 2 * kSideMargin;
    // The text is measured unwrapped first, so a short message gets a narrow box. With a design
    // width of 800, text 600 wide gives a box of 760; text 700 wide would need 860, so it is
    // wrapped at 720 in a box of 800.
    if (boxWidth > kDesignWidth) {
        message->setFixedWidth(kWrapWidth);
        // Wrapping changes the height, and everything below is placed from it, so the size has to
        // be read again.
        ms = message->contentSize();
        boxWidth = kDesignWidth;
    }
    // 100 for the title band and the gap under it, 60 + 60 for the button row and the gap
    // above it, 30 below the buttons.
    const float boxHeight = ms.height + 250;
    // For text 100 high in a visible height of 1400 with origin 0, the box is 350 high and starts
    // at y 525. The button centres are then at 585, the text centre at 725 and the title band runs
    // from 835 to 875.
    const Vec2 boxOrigin{origin.x + (w - boxWidth) / 2, origin.y + (h - boxHeight) / 2};
    // setupButton reads this, so it must be set before the button loop.
    buttonY_ = boxOrigin.y + 60;
    message->setPosition(w / 2, boxOrigin.y + 150 + ms.height / 2);
    messageLabel_ = addChild(std::move(message), kZText);

    addChild(RectNode::create(kDim, w, h), kZDimmer)->setPosition(0, 0);
    addChild(RectNode::create(kWhite, boxWidth, boxHeight), kZBox)->setPosition(boxOrigin);
    addChild(RectNode::create(kTitleBand, boxWidth, 40), kZBox)
        ->setPosition(boxOrigin.x, boxOrigin.y + boxHeight - 40);
    addChild(Label::createWithSystemFont(s_title, "Arial", 28), kZText)
        ->setPosition(w / 2, boxOrigin.y + boxHeight - 20);

    TextButton::setDefaultFontSize(kTextButtonFontSize);

    struct Choice {
        const char* caption;
        float x;
        std::int32_t result;
    };
    std::vector<Choice> choices;
    if (s_kind == kYesNo) {
        choices = {{captions.yes, w * 0.33f, kResultYes}, {captions.no, w * 0.67f, kResultNo}};
    } else if (s_kind == kYesNoAfter) {
        choices = {{captions.yes, w * 0.25f, kResultYes},
                   {captions.no, w * 0.5f, kResultNo},
                   {captions.after, w * 0.75f, kResultAfter}};
    } else {
        choices = {{captions.ok, w * 0.5f, kResultOk}};
    }

    auto menu = Menu::create();
    menu->setPosition(0, 0);
    menu->setTrapsFocus(true);
    bool first = true;
    for (const Choice& c : choices) {
        // The first choice gets the highlighted image, matching the answer Enter gives. The result
        // is captured by value because the list of choices is gone once init returns.
        auto button = ImageButton::create(first ? "button-skyblue.png" : "button-white.png",
                                          "button-gray.png", "",
                                          [this, result = c.result](Button&) { report(result); });
        setupButton(*button, c.x, c.caption);
        menu->addButton(std::move(button));
        first = false;
    }
    addChild(std::move(menu), kZText);

    KeyListener keys;
    keys.released = [this](Key k) {
        if (k == Key::Back) onNo();
    };
    addKeyListener(std::move(keys));

    // By keyboard: Y and N answer a question box; Enter, unless the focus ring is on a
    // button, answers with the first button.
    const bool asks = s_kind == kYesNo || s_kind == kYesNoAfter;
    // Each branch above fills the list, so front() has an element; a new kind must add at least
    // one choice too.
    const std::int32_t firstAnswer = choices.front().result;
    KeyListener letters;
    letters.claimsPress = [asks](const KeyPress& k) {
        return asks && !k.ctrl && !k.alt && (k.letter == 'y' || k.letter == 'n');
    };
    // Any letter other than y counts as No here, so this relies on claimsPress accepting just y
    // and n. Ignoring repeats keeps a held key from answering more than once.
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

void CMessageBox::setupButton(ImageButton& button, float x, const std::string& caption) {
    button.setPosition(x, buttonY_);
    Size size = button.contentSize();
    // The image is stretched to 160 x 60 on each axis separately: one of 320 x 120 gets 0.5 on
    // both. The test also keeps a missing image's zero size out of the divisions.
    if (size.width > 0 && size.height > 0) {
        button.setScaleX(kButtonWidth / size.width);
        button.setScaleY(kButtonHeight / size.height);
    } else {
        // Without its image the button still answers taps over its place.
        button.setContentSize({kButtonWidth, kButtonHeight});
    }
    // The caption is a child of the box, not of the button, so the button's stretch does not
    // distort it.
    auto label = Label::createWithSystemFont(caption, "Arial", 24);
    label->setColor(kBlack);
    label->setPosition(x, buttonY_);
    addChild(std::move(label), kZCaption);
}

// Back gives kResultNo for every kind, so a box with just an OK button can report it as well as
// kResultOk.
void CMessageBox::onNo() {
    report(kResultNo);
}

void CMessageBox::report(std::int32_t result) {
    // A copy: the owner's callback may remove this box, and with it the callback.
    auto callback = closeCallback;
    if (callback) callback(result);
    // This member is static, so it can still be cleared when the callback has destroyed the box.
    // Instance members must not be used after the callback.
    s_message.clear();
}
