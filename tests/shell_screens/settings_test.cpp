// The settings screen and its reset confirmation, opened over the screens of play and
// driven by taps on its controls.
#include "game/game_layer.h"
#include "levels/global.h"
#include "platform/menu/text_button.h"
#include "platform/menu/toggle_button.h"
#include "platform/scene/stage.h"
#include "select/level_layer.h"
#include "settings/confirm_layer.h"
#include "settings/settings_layer.h"
#include "shell/navigation.h"
#include "tests/shell_screens/shell_fixture.h"
#include "tests/support/screen_lookup.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// A hundred characters, one '=' and then 99 '-'. The reset tests compare both the stored record
// and g.rec with it after a "Yes".
const std::string kFreshRecord = "=" + std::string(99, '-');

class SettingsTest : public shelltest::ShellTest {
protected:
    // The title, the level selection of `mode`, the game screen on level 1 when asked, and
    // settings on top, each pushed as the buttons push them.
    void openSettings(PlayMode mode, bool overGame) {
        // launch() replaces the play context g with a fresh one, so the mode and the level index
        // have to be set after it.
        launch();
        chooseMode(g, mode);
        stage().pushScene(newScreen(Destination::LevelSelection));
        if (overGame) {
            // Level 1 has index 0. It is set before the game screen is made, since newScreen() is
            // not told the level.
            g.qix = 0;
            stage().pushScene(newScreen(Destination::Game));
        }
        // The flip takes 1.0 second and settle() waits 1.2, so the transition is over before the
        // first tap.
        stage().pushScene(newScreen(Destination::Settings), Transition::flipVertical(1.0));
        settle();
        ASSERT_NE(settings(), nullptr);
    }
    // Looks in the running scene at each call, so it gives null once another screen is on top.
    SettingsLayer* settings() {
        return shelltest::findNode<SettingsLayer>(*stage().runningScene());
    }
    // The toggles in menu order: sound effects, music, girl picture, silhouette.
    std::vector<ToggleButton*> toggles() {
        // Gathered anew at each call instead of being kept between taps. The settings screen must
        // be running, as settings() is dereferenced.
        std::vector<ToggleButton*> all;
        collect(*settings(), all);
        return all;
    }
    ConfirmLayer* confirm() { return shelltest::findNode<ConfirmLayer>(*stage().runningScene()); }
    // The text must match a visible label exactly. ASSERT_NE returns from the function it stands
    // in, which is why this helper returns void.
    void tapLabel(const std::string& text) {
        Label* l = label(text);
        ASSERT_NE(l, nullptr) << text;
        tapNode(*l);
    }

private:
    // A node comes before its children and siblings keep their order, which fixes the indices the
    // tests use. Hidden toggles are counted too, unlike in collectLabels().
    static void collect(Node& n, std::vector<ToggleButton*>& out) {
        if (auto* t = dynamic_cast<ToggleButton*>(&n)) out.push_back(t);
        for (Node* c : n.children()) collect(*c, out);
    }
};

TEST_F(SettingsTest, TogglesStartFromTheDefaultsAndStoreEachPress) {
    openSettings(PlayMode::Relax, false);
    ASSERT_EQ(toggles().size(), 4u);
    EXPECT_NE(label("Sound ON"), nullptr);
    EXPECT_NE(label("BGM ON"), nullptr);
    EXPECT_NE(label("Clear Progress"), nullptr);

    tapNode(*toggles()[0]);
    // The fallback -1 is a value no press stores, so a key that was never written fails instead of
    // passing for 0.
    EXPECT_EQ(store().getInt("soundEffect", -1), 0);
    EXPECT_NE(label("Sound OFF"), nullptr);
    EXPECT_EQ(label("Sound ON"), nullptr);

    // The choice goes round: four presses store 1, 2, 3 and then 0 again.
    for (int expected : {1, 2, 3, 0}) {
        tapNode(*toggles()[2]);
        EXPECT_EQ(store().getInt("girlPict", -1), expected);
    }
    tapNode(*toggles()[3]);
    EXPECT_EQ(store().getInt("silhouette", -1), 0);
    tapNode(*toggles()[3]);
    EXPECT_EQ(store().getInt("silhouette", -1), 1);
}

TEST_F(SettingsTest, CaptionsFollowTheStoredLanguage) {
    // Stored before the launch so that the screens are built with it. The fixture sets the device
    // language to "en", so the Japanese captions can only come from this key; "Settings" and "BGM
    // ON" read the same in both languages.
    store().setInt("langJpn", 1);
    openSettings(PlayMode::Relax, false);
    for (const char* text : {"Settings", "進捗クリア", "効果音 ON", "BGM ON"}) {
        EXPECT_NE(label(text), nullptr) << text;
    }
}

TEST_F(SettingsTest, MusicSwitchedOnHereStartsAtTheCurrentVolume) {
    store().setInt("BGM", 0);
    openSettings(PlayMode::Relax, false);
    EXPECT_NE(label("BGM OFF"), nullptr);
    // A volume of 0.7 set by hand shows below that starting the music leaves it alone. Clearing
    // the calls drops those made by the launch, so the exact one-entry list expected after the tap
    // holds only what the tap caused.
    audio_.volume = 0.7f;
    audio_.calls.clear();

    tapNode(*toggles()[1]);
    EXPECT_EQ(store().getInt("BGM", -1), 1);
    EXPECT_EQ(audio_.calls, std::vector<std::string>{"loop music sound/nodoka-na-nichiyoubi.mp3"});
    EXPECT_FLOAT_EQ(audio_.volume, 0.7f);

    tapNode(*toggles()[1]);
    EXPECT_EQ(store().getInt("BGM", -1), 0);
    EXPECT_EQ(audio_.calls.back(), "stop music");
}

TEST_F(SettingsTest, ResetAskedFirstAndThenClearsOnlyTheCurrentMode) {
    // One reset: the mode played, the answer given, the two keys that "Yes" must clear and the
    // record of the other mode, which must stay.
    struct Case {
        PlayMode mode;
        bool yes;
        const char* recKey;
        const char* stepKey;
        const char* otherRecKey;
    };
    for (Case c :
         {Case{PlayMode::Relax, false, "recBasicPackRelax", "stepRecRelax",
               "recBasicPackChallenge"},
          Case{PlayMode::Relax, true, "recBasicPackRelax", "stepRecRelax", "recBasicPackChallenge"},
          Case{PlayMode::Challenge, false, "recBasicPackChallenge", "stepRecChallenge",
               "recBasicPackRelax"},
          Case{PlayMode::Challenge, true, "recBasicPackChallenge", "stepRecChallenge",
               "recBasicPackRelax"}}) {
        SCOPED_TRACE(std::string(c.recKey) + (c.yes ? " yes" : " no"));
        // Three characters and 97 '-' make 100, the same length as kFreshRecord. The texts are
        // written again for each case because the store outlives the relaunch and an earlier "Yes"
        // has cleared some of them.
        const std::string played = "32=" + std::string(97, '-');
        for (const char* key : {"recBasicPackRelax", "recBasicPackChallenge"})
            store().setText(key, played);
        for (const char* key : {"stepRecRelax", "stepRecChallenge"}) store().setText(key, "9,12,");
        store().setInt("lpBasicPackRelax", 0);
        openSettings(c.mode, false);
        // Read after openSettings(), because the launch inside it replaces g and the coins with
        // it.
        const int coins = g.coins;

        tapLabel("Clear Progress");
        ASSERT_NE(confirm(), nullptr);
        EXPECT_NE(label("Are You Sure ?"), nullptr);
        // A second press while it is open opens no second overlay.
        tapNode(*label("Clear Progress"));
        // findNode() stops at its first hit and could not tell one overlay from two, so the
        // scene's direct children are counted.
        int overlays = 0;
        for (Node* n : stage().runningScene()->children())
            overlays += dynamic_cast<ConfirmLayer*>(n) != nullptr;
        EXPECT_EQ(overlays, 1);

        tapLabel(c.yes ? "Yes" : "No");
        EXPECT_EQ(confirm(), nullptr);
        EXPECT_EQ(store().getText(c.recKey, ""), c.yes ? kFreshRecord : played);
        // A missing key would read as "?", which is neither of the expected values, so it fails
        // for both answers.
        EXPECT_EQ(store().getText(c.stepKey, "?"), c.yes ? "" : "9,12,");
        EXPECT_EQ(store().getText(c.otherRecKey, ""), played);
        EXPECT_EQ(g.coins, coins);
        // The play context must follow the store: g.rec equals the fresh record after "Yes" and
        // differs from it after "No".
        EXPECT_EQ(g.rec == kFreshRecord, c.yes);
        EXPECT_NE(label("Clear Progress"), nullptr);
    }
}

// The size the title gives text buttons, whatever another screen made before.
TEST_F(SettingsTest, ConfirmButtonsKeepTheTitlesTextButtonSize) {
    openSettings(PlayMode::Relax, false);
    // The default size is shared by all text buttons. With 38 set, a confirm button that relied on
    // the default would come out smaller than 72.
    for (int size : {72, 38}) {
        TextButton::setDefaultFontSize(size);
        tapLabel("Clear Progress");
        Label* yes = label("Yes");
        ASSERT_NE(yes, nullptr);
        EXPECT_FLOAT_EQ(yes->style().size, 72);
        tapLabel("No");
    }
}

TEST_F(SettingsTest, BackReturnsAndRefreshesOnlyAGameScreen) {
    openSettings(PlayMode::Relax, true);
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    // Kept only to compare addresses: after the return the game screen must hold another sprite,
    // not the old one.
    const Sprite* before = screenOnStack<GameLayer>()->girlSprite();
    tapNode(*toggles()[2]); // line drawing
    headless().tap({40, 1360});
    headless().frames(2);
    // Title, level selection, game and settings made four scenes; the tap took settings off and
    // left three.
    ASSERT_EQ(stage().sceneCount(), 3u);
    ASSERT_NE(screenOnStack<GameLayer>()->girlSprite(), nullptr);
    EXPECT_NE(screenOnStack<GameLayer>()->girlSprite(), before);
    EXPECT_EQ(shelltest::girlLook(*screenOnStack<GameLayer>()->girlSprite()), "girl-line.png");

    // From the level selection nothing is called; the back key leaves with the overlay open.
    openSettings(PlayMode::Relax, false);
    EXPECT_EQ(screenOnStack<GameLayer>(), nullptr);
    tapLabel("Clear Progress");
    headless().key(Key::Back);
    headless().frames(2);
    // The overlay is part of the settings scene and not a scene of its own, so one back key
    // removes both and leaves the title and the level selection.
    EXPECT_EQ(stage().sceneCount(), 2u);
    EXPECT_NE(screenOnStack<LevelLayer>(), nullptr);
}

TEST_F(SettingsTest, ResetWithNoLevelSelectionBelowClearsTheRecordAlone) {
    store().setText("recBasicPackRelax", "3" + std::string(99, '-'));
    launch();
    chooseMode(g, PlayMode::Relax);
    // Pushed straight over the title and without a transition, so two frames are enough where
    // openSettings() needs settle().
    stage().pushScene(newScreen(Destination::Settings));
    headless().frames(2);
    ASSERT_EQ(screenOnStack<LevelLayer>(), nullptr);
    tapLabel("Clear Progress");
    tapLabel("Yes");
    EXPECT_EQ(store().getText("recBasicPackRelax", ""), kFreshRecord);
    EXPECT_EQ(confirm(), nullptr);
}

} // namespace
