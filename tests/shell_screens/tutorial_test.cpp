// The help screen, played through real touches and keys over a plain screen below.
#include "help/tutorial_layer.h"
#include "platform/nodes/layer.h"
#include "platform/scene/stage.h"
#include "shell/navigation.h"
#include "tests/shell_screens/shell_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Opens the help screen over a plain scene and judges it by the labels it shows and by the number
// of scenes on the stack: two while help is open, one once it has closed. openOverBlank builds
// that starting point, so a close that pops too much or too little shows in the count. After each
// touch or key, frames are run before the count is read. The store outlives a reopened stage, so a
// language is written first and the screen opened afterwards.
class TutorialTest : public shelltest::ShellTest {
protected:
    void openOverBlank() {
        openStage();
        stage().runWithScene(Scene::create());
        headless().frames(1);
        stage().pushScene(newScreen(Destination::Help), Transition::flipHorizontal(1.0));
        settle();
        ASSERT_EQ(stage().sceneCount(), 2u);
    }
};

const char* const kEnglish =
    "Moving pieces left, right, up, or down,\ncould move the Girl to outside the box.\n";
const char* const kJapanese = "ピースを上下左右にスライドし\n箱入り娘を外に出してあげましょう。\n";

TEST_F(TutorialTest, ShowsTheGoalInTheStoredLanguageEnglishWhenAbsent) {
    struct Case {
        int langJpn; // -1: absent
        const char* text;
    };
    // The absent case has to come first: the loop sets the key but does not remove it, so from the
    // second case on the store holds a value.
    for (Case c : {Case{-1, kEnglish}, Case{0, kEnglish}, Case{1, kJapanese}}) {
        if (c.langJpn >= 0) store().setInt("langJpn", c.langJpn);
        openOverBlank();
        Label* goal = label(c.text);
        ASSERT_NE(goal, nullptr) << c.langJpn;
        EXPECT_EQ(goal->style().font, "Arial");
        EXPECT_FLOAT_EQ(goal->style().size, 42);
        EXPECT_FLOAT_EQ(goal->position().x, 400);
        // 466.67 is rounded to two places, hence a tolerance instead of float equality.
        EXPECT_NEAR(goal->position().y, 466.67, 0.01);
    }
}

struct Box {
    float left, bottom, right, top;
};

// Lays the scaled size around the position by the anchor: a 200 by 50 node at (400, 300) with
// anchor (0.5, 0.5) gives left 300, bottom 275, right 500, top 325. Parents' offsets are not
// added, so boxes compare only between nodes whose parents share an origin.
Box boxOf(const Node& n) {
    const Size size = n.contentSize();
    const float w = size.width * n.scaleX(), h = size.height * n.scaleY();
    const float left = n.position().x - n.anchor().x * w;
    const float bottom = n.position().y - n.anchor().y * h;
    return {left, bottom, left + w, bottom + h};
}

// The key list: in the game's face, inside the window's width, in the band between the
// picture and the goal (well above the banner), its two columns side by side with a row for
// each line, in both languages.
TEST_F(TutorialTest, TheKeyListStandsBetweenThePictureAndTheGoalInTheGamesFace) {
    // Half of 800 / 3 below 1050, about 916.67; the float literal keeps the division from
    // truncating.
    const float pictureBottom = 1050 - 800.0f / 3 / 2;
    const float bannerTop = 120;
    for (int langJpn : {0, 1}) {
        store().setInt("langJpn", langJpn);
        openOverBlank();
        std::vector<Label*> labels;
        shelltest::collectLabels(*stage().runningScene(), labels);
        Label* goal = label(langJpn ? kJapanese : kEnglish);
        ASSERT_NE(goal, nullptr);
        const Box goalBox = boxOf(*goal);
        std::vector<Label*> keys;
        for (Label* l : labels)
            if (l != goal) keys.push_back(l);
        ASSERT_EQ(keys.size(), 3u) << "a heading, the keys and their actions";
        for (Label* l : keys) {
            SCOPED_TRACE(std::to_string(langJpn) + ": " + l->text());
            EXPECT_EQ(l->style().font, "fonts/sp-setofont.ttf");
            const Box b = boxOf(*l);
            EXPECT_GE(b.left, 0);
            EXPECT_LE(b.right, 800);
            EXPECT_LE(b.top, pictureBottom);
            EXPECT_GE(b.bottom, goalBox.top);
            EXPECT_GT(b.bottom, bannerTop);
        }
        // Relies on collectLabels giving the heading first, then the left column, then the right.
        const Box heading = boxOf(*keys[0]), left = boxOf(*keys[1]), right = boxOf(*keys[2]);
        EXPECT_GE(heading.bottom, std::max(left.top, right.top)) << "the heading above the rows";
        EXPECT_LT(left.right, right.left);
        // Equal line counts and equal tops together keep each key level with its action.
        EXPECT_EQ(keys[1]->lineCount(), keys[2]->lineCount());
        EXPECT_FLOAT_EQ(left.top, right.top);
        endProcess();
    }
}

TEST_F(TutorialTest, OnlyAFinishedTouchAnywhereCloses) {
    openOverBlank();
    // On the picture: held and dragged, it stays open.
    headless().down({400, 1050});
    headless().frames(2);
    headless().move({300, 700});
    headless().frames(2);
    EXPECT_EQ(stage().sceneCount(), 2u);
    // The finger lifts 100 left of and 350 below where it went down, so the distance dragged does
    // not cancel the close.
    headless().up({300, 700});
    headless().frames(2);
    EXPECT_EQ(stage().sceneCount(), 1u);

    // On the text.
    stage().pushScene(newScreen(Destination::Help), Transition::none());
    headless().frames(2);
    ASSERT_EQ(stage().sceneCount(), 2u);
    headless().tap({400, 466});
    headless().frames(2);
    EXPECT_EQ(stage().sceneCount(), 1u);
}

// Both lifts arrive before the next frame, while the first close may still be under way. A second
// pop would take the plain scene too and leave the count below 1.
TEST_F(TutorialTest, TwoFingersLiftedTogetherCloseOnlyTheHelp) {
    openOverBlank();
    headless().down({200, 600}, 0);
    headless().down({600, 600}, 1);
    headless().frames(1);
    headless().up({200, 600}, 0);
    headless().up({600, 600}, 1);
    headless().frames(2);
    EXPECT_EQ(stage().sceneCount(), 1u);
}

TEST_F(TutorialTest, BackArrowAndBackKeyClose) {
    openOverBlank();
    // A touch anywhere closes as well, so this tap must still count as one close, not two.
    headless().tap({40, 1360});
    headless().frames(2);
    EXPECT_EQ(stage().sceneCount(), 1u);

    stage().pushScene(newScreen(Destination::Help), Transition::none());
    headless().frames(2);
    // A key without a meaning here leaves the screen open, which shows that the next close is
    // Back's doing.
    headless().key(Key::Other);
    headless().frames(2);
    EXPECT_EQ(stage().sceneCount(), 2u);
    headless().key(Key::Back);
    headless().frames(2);
    EXPECT_EQ(stage().sceneCount(), 1u);
}

} // namespace
