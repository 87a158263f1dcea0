// The question box played through the headless stage: real taps on its buttons, the back
// key, its layout read from the node tree, its captions in both languages.
#include "levels/store_keys.h"
#include "platform/headless/headless_stage.h"
#include "platform/menu/menu.h"
#include "platform/menu/text_button.h"
#include "platform/nodes/rect_node.h"
#include "platform/resources/resource_paths.h"
#include "platform/store/settings_store.h"
#include "tests/support/temp_store.h"
#include "ui/message_box.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// Puts question boxes on a bare layer of a headless stage, presses them with taps and keys, and
// compares the answers their closeCallback appends to results_: 1 for yes, 0 for no, 2 for After,
// 3 for OK. Static helpers find a box's buttons, captions and white rectangle among its child
// nodes by kind, z-order and colour. A box stays on the layer after answering, so a test that
// opens several in turn removes each one, runs a frame and clears results_ where the next answers
// are compared from the start.
class MessageBoxTest : public TempStoreTest {
protected:
    // The base call comes first, so that the store is fresh and empty before a box takes its
    // language from it. The scene owns the layer; screen_ is only a pointer to it, taken before
    // the move.
    void SetUp() override {
        TempStoreTest::SetUp();
        resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
        ASSERT_TRUE(headless_.ok());
        auto scene = Scene::create();
        auto layer = std::make_unique<Layer>();
        screen_ = layer.get();
        scene->addChild(std::move(layer));
        headless_.stage().runWithScene(std::move(scene));
        headless_.frames(1);
    }

    // A box added to the screen at z-order 4, as the game screen adds it, recording answers.
    CMessageBox* open(const std::string& message, std::int32_t kind,
                      const std::string& title = "Quilvane") {
        auto box = CMessageBox::createWithMessage(title, message, kind);
        EXPECT_TRUE(box);
        box->closeCallback = [this](std::int32_t r) { results_.push_back(r); };
        // Taken before the move, since box is empty afterwards. The layer owns the box, so the
        // pointer holds only until the box is removed.
        CMessageBox* raw = box.get();
        screen_->addChild(std::move(box), 4);
        headless_.frames(1);
        return raw;
    }

    // Looks at direct children only and keeps their order. Callers cast the result by this kind
    // name alone, so the name has to match the class.
    static std::vector<Node*> ofKind(const Node& parent, const std::string& kind) {
        std::vector<Node*> out;
        for (Node* n : parent.children())
            if (n->kind() == kind) out.push_back(n);
        return out;
    }
    // Keeps the order in which the menu holds its buttons, which the tests match index by index
    // with answers and captions. A menu child of another class would appear as nullptr.
    static std::vector<ImageButton*> buttons(const CMessageBox& box) {
        std::vector<ImageButton*> out;
        for (Node* menu : ofKind(box, "menu"))
            for (Node* b : menu->children()) out.push_back(dynamic_cast<ImageButton*>(b));
        return out;
    }
    // The caption labels, z-order 212, left to right.
    static std::vector<Label*> captions(const CMessageBox& box) {
        std::vector<Label*> out;
        for (Node* n : ofKind(box, "label"))
            if (n->zOrder() == 212) out.push_back(static_cast<Label*>(n));
        // Sorted by x because child order need not be screen order; the tests read c[0] as the
        // leftmost caption.
        std::sort(out.begin(), out.end(),
                  [](Label* a, Label* b) { return a->position().x < b->position().x; });
        return out;
    }
    // The whole text has to match, line breaks included; nullptr when no label has it.
    static Label* labelWithText(const CMessageBox& box, const std::string& text) {
        for (Node* n : ofKind(box, "label"))
            if (static_cast<Label*>(n)->text() == text) return static_cast<Label*>(n);
        return nullptr;
    }
    // The white box: the rect at z-order 205 that is not the title band.
    static RectNode* whiteBox(const CMessageBox& box) {
        for (Node* n : ofKind(box, "rect")) {
            auto* r = static_cast<RectNode*>(n);
            if (r->zOrder() == 205 && r->fill() == Color{255, 255, 255, 255}) return r;
        }
        return nullptr;
    }
    // The position is relative to the button's menu and is used here as a point on the stage,
    // which holds while the box and its menu stand at the origin.
    void tapButton(const ImageButton& b) { headless_.tap(b.position()); }

    HeadlessStage headless_;
    Layer* screen_ = nullptr;
    std::vector<std::int32_t> results_;
};

} // namespace

TEST_F(MessageBoxTest, BoxFitsAShortMessageAndWrapsALongOneAt720) {
    struct Case {
        std::string message;
        bool wraps;
    };
    const std::string longLine =
        "This message is far too long to stand on one line of the box, so it wraps.";
    for (const Case& c :
         {Case{"Hi", false}, Case{"Unlock this level?", false}, Case{longLine, true}}) {
        CMessageBox* box = open(c.message, 4);
        Label* message = labelWithText(*box, c.message);
        ASSERT_NE(message, nullptr);
        RectNode* white = whiteBox(*box);
        ASSERT_NE(white, nullptr);
        const Size text = message->contentSize();
        const Size size = white->contentSize();
        // A short message gets 160 added to its width. A wrapped one is 720 wide and would make
        // 880, so the box is held at 800, the full width, and its x below comes to 0.
        if (c.wraps) {
            EXPECT_FLOAT_EQ(size.width, 800) << c.message;
            EXPECT_FLOAT_EQ(text.width, 720) << c.message;
            EXPECT_GT(message->lineCount(), 1u) << c.message;
        } else {
            EXPECT_FLOAT_EQ(size.width, text.width + 160) << c.message;
            EXPECT_EQ(message->lineCount(), 1u) << c.message;
        }
        // The 250 is 150 under the message and 100 over it. With a text 50 high the box is 300
        // high, its bottom at (1400 - 300) / 2 = 550, the message centred at 550 + 150 + 25 = 725
        // and the buttons at 610.
        EXPECT_FLOAT_EQ(size.height, text.height + 250) << c.message;
        // Centred on the screen, the message 150 above the box's bottom edge.
        EXPECT_FLOAT_EQ(white->position().x, (800 - size.width) / 2) << c.message;
        EXPECT_FLOAT_EQ(white->position().y, (1400 - size.height) / 2) << c.message;
        EXPECT_FLOAT_EQ(message->position().y, white->position().y + 150 + text.height / 2);
        for (ImageButton* b : buttons(*box))
            EXPECT_FLOAT_EQ(b->position().y, white->position().y + 60);
        box->removeFromParent();
        headless_.frames(1);
    }
}

TEST_F(MessageBoxTest, JapaneseYesNoHasItsCaptionsImagesAndAnswers) {
    // Written before open(), because the box is not handed a language and takes it from the store.
    settingsStore().setInt(key::kLanguageJapanese, 1);
    CMessageBox* box = open("レベルをアンロックしますか？", 4);
    std::vector<ImageButton*> b = buttons(*box);
    ASSERT_EQ(b.size(), 2u);
    std::vector<Label*> c = captions(*box);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0]->text(), "はい");
    EXPECT_EQ(c[1]->text(), "いいえ");
    EXPECT_EQ(b[0]->normalImageName(), "button-skyblue.png");
    EXPECT_EQ(b[1]->normalImageName(), "button-white.png");
    // 264 and 536, the same places the two-button English box has in the test of the kinds.
    EXPECT_FLOAT_EQ(b[0]->position().x, 800 * 0.33f);
    EXPECT_FLOAT_EQ(b[1]->position().x, 800 * 0.67f);
    for (ImageButton* button : b) {
        // The image's own size times the node's scale: the size on screen is what is fixed,
        // whatever the image measures.
        EXPECT_FLOAT_EQ(button->contentSize().width * button->scaleX(), 160);
        EXPECT_FLOAT_EQ(button->contentSize().height * button->scaleY(), 60);
    }
    EXPECT_EQ(c[0]->position(), b[0]->position());

    tapButton(*b[0]);
    tapButton(*b[1]);
    // The box stays until its owner removes it, and answers again.
    tapButton(*b[0]);
    EXPECT_EQ(results_, (std::vector<std::int32_t>{1, 0, 1}));
    EXPECT_FALSE(box->isRemoved());
}

TEST_F(MessageBoxTest, EachKindShowsItsButtonsAndTheBackKeyAlwaysAnswersNo) {
    struct Case {
        std::int32_t kind;
        std::vector<std::string> captions;
        std::vector<float> xs;
        std::vector<std::int32_t> answers;
    };
    // Kinds 7 and 0 both give the single OK. Its button answers 3, yet the back key on the same
    // box answers 0, so an owner has to expect both.
    for (const Case& c : {Case{4, {"Yes", "No"}, {264, 536}, {1, 0}},
                          Case{5, {"Yes", "No", "After"}, {200, 400, 600}, {1, 0, 2}},
                          Case{7, {"OK"}, {400}, {3}}, Case{0, {"OK"}, {400}, {3}}}) {
        results_.clear();
        CMessageBox* box = open("Question", c.kind);
        std::vector<ImageButton*> b = buttons(*box);
        std::vector<Label*> labels = captions(*box);
        ASSERT_EQ(b.size(), c.captions.size()) << "kind " << c.kind;
        ASSERT_EQ(labels.size(), c.captions.size()) << "kind " << c.kind;
        for (std::size_t i = 0; i < b.size(); ++i) {
            EXPECT_EQ(labels[i]->text(), c.captions[i]) << "kind " << c.kind;
            EXPECT_NEAR(b[i]->position().x, c.xs[i], 0.01) << "kind " << c.kind;
            tapButton(*b[i]);
        }
        EXPECT_EQ(results_, c.answers) << "kind " << c.kind;
        // Emptied so that the back key's answer is compared alone, not after those of the taps.
        results_.clear();
        headless_.key(Key::Back);
        EXPECT_EQ(results_, (std::vector<std::int32_t>{0})) << "kind " << c.kind;
        // Removed before the next kind opens, so that its taps and keys meet one box only.
        box->removeFromParent();
        headless_.frames(1);
    }
}

TEST_F(MessageBoxTest, OwnerRemovingTheBoxInItsCallbackEndsIt) {
    auto made = CMessageBox::createWithMessage("Quilvane", "Watch a video?", 4);
    // A Ref turns false once its node is gone, so the test can ask about the box after its
    // removal, where a plain pointer would dangle.
    Ref<CMessageBox> box = screen_->addChild(std::move(made), 4);
    int calls = 0;
    box->closeCallback = [&](std::int32_t) {
        ++calls;
        // The box goes while its own press is still being delivered, so the press handling must
        // not touch it after the callback returns.
        box->removeFromParent();
    };
    headless_.frames(1);
    // Copied before the tap, since the button goes away with the box and could not be asked for
    // its position later.
    const Vec2 yes = buttons(*box)[0]->position();
    headless_.tap(yes);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(box);
    // Neither the old place of the button nor the back key may reach the removed box: calls stays
    // at 1.
    headless_.tap(yes);
    headless_.key(Key::Back);
    EXPECT_EQ(calls, 1);
}

// closeCallback is left empty here, so each way of answering has to check it before the call;
// calling an empty std::function would throw.
TEST_F(MessageBoxTest, BoxWithoutCallbackIgnoresPresses) {
    auto made = CMessageBox::createWithMessage("Quilvane", "Nobody listens", 7);
    CMessageBox* box = made.get();
    screen_->addChild(std::move(made), 4);
    headless_.frames(1);
    tapButton(*buttons(*box)[0]);
    headless_.key(Key::Back);
    // Called directly as well, so the check is tried without a key or tap leading to it.
    box->onNo();
    EXPECT_FALSE(box->isRemoved());
}

// Both boxes stay on the layer together, so each must hold its own copy of title and message
// rather than read shared text when it is looked at.
TEST_F(MessageBoxTest, BoxesMadeOneAfterTheOtherShowTheirOwnTexts) {
    CMessageBox* first = open("First question", 4, "One");
    headless_.key(Key::Back); // empties the carried message, not the shown one
    CMessageBox* second = open("Second question", 7, "Two");
    EXPECT_NE(labelWithText(*first, "First question"), nullptr);
    EXPECT_NE(labelWithText(*first, "One"), nullptr);
    EXPECT_NE(labelWithText(*second, "Second question"), nullptr);
    EXPECT_NE(labelWithText(*second, "Two"), nullptr);
    EXPECT_EQ(labelWithText(*second, "First question"), nullptr);
    EXPECT_EQ(buttons(*first).size(), 2u);
    EXPECT_EQ(buttons(*second).size(), 1u);
}

TEST_F(MessageBoxTest, MakingABoxLeavesTheTextButtonFontSizeAsItIs) {
    // The default is static and shared by all text buttons, so a box that changed it while being
    // built would alter buttons made later elsewhere.
    TextButton::setDefaultFontSize(20);
    open("Hello", 4);
    EXPECT_EQ(TextButton::defaultFontSize(), 20);
}

TEST_F(MessageBoxTest, DrawsDimmerBoxTitleBandAndButtons) {
    settingsStore().setInt(key::kLanguageJapanese, 1);
    CMessageBox* box = open("動画広告をみて、コインを10枚ゲット\nしますか？", 4);
    RectNode* white = whiteBox(*box);
    ASSERT_NE(white, nullptr);
    const Vec2 o = white->position();
    const Size size = white->contentSize();
    // The surface belongs to the caller. The lambda below reads its pixels, so every sample has to
    // be taken before it is freed.
    SDL_Surface* frame = headless_.stage().captureDesignFrame();
    ASSERT_NE(frame, nullptr);
    // With the variable set to a path, the frame is also saved there for a look by eye; the checks
    // do not depend on it.
    if (const char* out = std::getenv("QUILVANE_MESSAGE_BOX_SHOT")) IMG_SavePNG(frame, out);
    auto at = [frame](float x, float y) {
        // Design y counts up from the bottom and surface rows count down from the top: y 20 is row
        // 1379. The pitch is in bytes, so the row is found on a byte pointer before being read as
        // 32-bit pixels.
        int px = static_cast<int>(x), py = static_cast<int>(1400 - 1 - y);
        auto* row = static_cast<Uint8*>(frame->pixels) + py * frame->pitch;
        SDL_Color c;
        SDL_GetRGBA(reinterpret_cast<Uint32*>(row)[px], frame->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    // Three places clear of text and buttons: the screen's lower left corner outside the box, then
    // 5 in from the box's upper left corner for the band and 5 in from its lower left for the
    // white.
    const SDL_Color dim = at(20, 20), band = at(o.x + 5, o.y + size.height - 5),
                    inside = at(o.x + 5, o.y + 5);
    SDL_FreeSurface(frame);
    EXPECT_LT(dim.r + dim.g + dim.b, 20);
    EXPECT_NEAR(band.r, 56, 3);
    EXPECT_NEAR(band.g, 142, 3);
    EXPECT_NEAR(band.b, 60, 3);
    // Exactly 765, with no tolerance: the white must be opaque and lie above the dimmer.
    EXPECT_EQ(inside.r + inside.g + inside.b, 3 * 255);
}

TEST_F(MessageBoxTest, KeysAnswerIt) {
    // A button on the screen under the box, which the keyboard must not reach.
    int screenPresses = 0;
    auto menu = Menu::create();
    menu->setPosition(0, 0);
    menu->addButton(ImageButton::create("button-white.png", "button-gray.png", "",
                                        [&](Button&) { ++screenPresses; }))
        ->setPosition(400, 200);
    screen_->addChild(std::move(menu), 1);
    // Runs a frame after each key, so that a moved ring or an answer has taken effect before the
    // next one.
    auto press = [this](Key k, char letter = 0) {
        KeyPress p;
        p.key = k;
        p.letter = letter;
        headless_.stroke(p);
        headless_.frames(1);
    };
    CMessageBox* box = open("Unlock?", 4);
    press(Key::Other, 'y');
    press(Key::Other, 'n');
    press(Key::Enter); // no focus ring yet: the first button
    EXPECT_EQ(results_, (std::vector<std::int32_t>{1, 0, 1}));
    results_.clear();
    press(Key::Tab); // the ring shows on Yes
    press(Key::Tab); // and moves to No, never to the screen's button
    press(Key::Enter);
    // From No, two steps round a ring of two buttons lead back to No, so Space answers 0. Were the
    // screen's button a third stop, the ring would stand on Yes and the answer would be 1.
    press(Key::Tab);
    press(Key::Tab);
    press(Key::Space);
    EXPECT_EQ(results_, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(screenPresses, 0);
    box->removeFromParent();
    headless_.frames(1);

    results_.clear();
    open("Done.", 7);
    press(Key::Other, 'y');  // an OK box has no yes
    headless_.tap({50, 50}); // the pointer hides the ring: Enter answers with OK
    press(Key::Enter);
    // A single 3: neither the letter nor the tap beside the button added an answer.
    EXPECT_EQ(results_, (std::vector<std::int32_t>{3}));
}
