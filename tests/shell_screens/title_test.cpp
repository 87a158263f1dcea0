// The title screen's once-per-launch housekeeping and its buttons, through real launches on
// one device's store.
#include "help/tutorial_layer.h"
#include "levels/global.h"
#include "platform/locale/device_language.h"
#include "platform/nodes/rect_node.h"
#include "platform/scene/stage.h"
#include "select/level_layer.h"
#include "tests/shell_screens/shell_fixture.h"
#include "tests/support/screen_lookup.h"
#include "title/info_request.h"
#include "title/top_layer.h"

#include <climits>

using namespace platform;
using shelltest::Day;

namespace {

class TitleTest : public shelltest::ShellTest {
protected:
    // Null when another screen is running, which the help test uses to see that the title is back.
    TopLayer* title() { return shelltest::findNode<TopLayer>(*stage().runningScene()); }
    // Needs the title to be the running screen, as the result of the lookup is dereferenced.
    RectNode* band() { return shelltest::findNode<RectNode>(*title()); }
};

TEST_F(TitleTest, FirstRunGrantsTheStartCoinsAndBonusAndStoresTheDeviceLanguage) {
    struct Case {
        const char* device;
        int langJpn;
        const char* title;
        const char* relax;
    };
    for (Case c : {Case{"en", 0, "Brimble Quilvane", "Relax Mode"},
                   Case{"ja", 1, "ブリンブル クイルベイン", "リラックス モード"}}) {
        SCOPED_TRACE(c.device);
        overrideDeviceLanguage(c.device);
        // A folder of its own makes each language a true first run; in a shared one the second
        // case would find the first one's coins and language. It lies inside the fixture's folder
        // and is removed with it.
        useSettingsFolder(folder_ + "/" + c.device);
        // The recorder outlives launches, so the exact count of two calls below holds only from an
        // empty list.
        audio_.calls.clear();
        launch({2015, 7, 4});

        // 100 coins to start with plus the daily bonus of 2.
        EXPECT_EQ(g.coins, 102);
        EXPECT_EQ(store().getInt("nCoin", -1), 102);
        EXPECT_EQ(store().getText("lastDay", ""), "2015/07/04");
        EXPECT_EQ(store().getInt("langJpn", -1), c.langJpn);
        EXPECT_EQ(g.isJapanese, c.langJpn == 1);
        EXPECT_EQ(g.packName, "basicPack");
        EXPECT_EQ(title()->titleText()->text(), c.title);
        EXPECT_EQ(title()->buttonText(TopLayer::kRelax)->text(), c.relax);
        ASSERT_EQ(audio_.calls.size(), 2u);
        EXPECT_EQ(audio_.calls[0], "preload music sound/nodoka-na-nichiyoubi.mp3");
        EXPECT_EQ(audio_.calls[1], "loop music sound/nodoka-na-nichiyoubi.mp3");
        EXPECT_FLOAT_EQ(audio_.volume, 0.3f);
    }
}

TEST_F(TitleTest, TheDailyBonusComesOnceOnAnyOtherDay) {
    launch({2015, 7, 4});
    ASSERT_EQ(g.coins, 102);
    // The cases share one store and build on each other, so their order matters: 102 stays 102 on
    // the same day, becomes 104 on the 5th, stays there on a second launch that day, and becomes
    // 106 on the earlier date.
    struct Case {
        Day day;
        int coins;
    };
    // The same day adds nothing; a later day and a clock set back each add 2.
    for (Case c : {Case{{2015, 7, 4}, 102}, Case{{2015, 7, 5}, 104}, Case{{2015, 7, 5}, 104},
                   Case{{2014, 12, 31}, 106}}) {
        launch(c.day);
        EXPECT_EQ(g.coins, c.coins) << c.day.year << "-" << c.day.month << "-" << c.day.day;
        EXPECT_EQ(store().getInt("nCoin", -1), c.coins);
    }
}

TEST_F(TitleTest, TheOlderCoinCountIsCarriedOver) {
    store().setInt("nHint", 7);
    // With today's date already stored no bonus is due, so the launch shows the carried count by
    // itself.
    store().setText("lastDay", "2015/07/04");
    launch({2015, 7, 4});
    EXPECT_EQ(g.coins, 7);
    EXPECT_FALSE(stored("nCoin")); // nothing changed, so nothing is written

    launch({2015, 7, 5});
    // The new key was still absent, so the count came from the old one again: 7 + 2 = 9. This time
    // it changed and is written under the new key.
    EXPECT_EQ(g.coins, 9);
    EXPECT_EQ(store().getInt("nCoin", -1), 9);
}

TEST_F(TitleTest, TheBonusStopsAtTheLargestCoinCount) {
    // Adding 2 to either start would overflow an int. The first has room for one coin and the
    // second for none, and both must end exactly at the limit.
    for (int start : {INT_MAX - 1, INT_MAX}) {
        store().setInt("nCoin", start);
        // Set again in each pass, because the launch stores its own day and the second pass would
        // otherwise get no bonus to clamp.
        store().setText("lastDay", "2015/07/03");
        launch({2015, 7, 4});
        EXPECT_EQ(g.coins, INT_MAX) << start;
        EXPECT_EQ(store().getInt("nCoin", -1), INT_MAX);
    }
}

TEST_F(TitleTest, MusicOffIsPreloadedButNotPlayed) {
    store().setInt("BGM", 0);
    launch();
    // A single call means that the loop was never started.
    ASSERT_EQ(audio_.calls.size(), 1u);
    EXPECT_EQ(audio_.calls[0], "preload music sound/nodoka-na-nichiyoubi.mp3");
    EXPECT_EQ(audio_.playingMusic, "");
}

TEST_F(TitleTest, TheLanguageButtonSwitchesInPlaceAndBackAgain) {
    launch();
    ASSERT_EQ(title()->titleText()->text(), "Brimble Quilvane");
    // Keeps the text of each shown label in order, so the comparison after two presses also
    // catches a label that was added, lost or moved in the tree.
    const std::vector<std::string> english = labelTexts();
    const Size bandSize = band()->contentSize();
    EXPECT_EQ(title()->buttonText(TopLayer::kLanguage)->text(), "日本語/【English】");

    tapNode(*title()->button(TopLayer::kLanguage));
    // The press itself writes the choice, and the captions below change without a new launch.
    EXPECT_EQ(store().getInt("langJpn", -1), 1);
    EXPECT_TRUE(g.isJapanese);
    EXPECT_EQ(title()->titleText()->text(), "ブリンブル クイルベイン");
    EXPECT_EQ(title()->buttonText(TopLayer::kRelax)->text(), "リラックス モード");
    EXPECT_EQ(title()->buttonText(TopLayer::kChallenge)->text(), "チャレンジ モード");
    EXPECT_EQ(title()->buttonText(TopLayer::kHelp)->text(), "ヘルプ");
    EXPECT_EQ(title()->buttonText(TopLayer::kLanguage)->text(), "【日本語】/English");

    tapNode(*title()->button(TopLayer::kLanguage));
    EXPECT_EQ(store().getInt("langJpn", -1), 0);
    EXPECT_FALSE(g.isJapanese);
    EXPECT_EQ(labelTexts(), english);
    // The band must come back to its size too, not just the texts.
    EXPECT_EQ(band()->contentSize(), bandSize);
}

TEST_F(TitleTest, TheTitleFitsItsBandInEitherLanguage) {
    for (int japanese : {0, 1}) {
        store().setInt("langJpn", japanese);
        launch();
        Label* t = title()->titleText();
        // The content size is the width before scaling, so it is multiplied by the scale to get
        // the width on screen.
        const float shown = t->contentSize().width * t->scaleX();
        // Leaves at least 40 units of the band free in total.
        EXPECT_LE(shown, band()->contentSize().width - 40) << japanese;
        // The band's position is its lower edge, so half the height is added to reach the centre,
        // which must stay at 1220 in both languages.
        EXPECT_NEAR(band()->position().y + band()->contentSize().height / 2, 1220, 0.5);
    }
}

TEST_F(TitleTest, ModeButtonsFillThePlayContextAndOpenTheLevelSelection) {
    struct Case {
        TopLayer::ButtonIndex button;
        bool challenge;
        const char* mode;
        const char* recKey;
        const char* lpKey;
        const char* qixKey;
        const char* stepRecKey;
    };
    for (Case c : {Case{TopLayer::kRelax, false, "Relax", "recBasicPackRelax", "lpBasicPackRelax",
                        "qixBasicPackRelax", "stepRecRelax"},
                   Case{TopLayer::kChallenge, true, "Challenge", "recBasicPackChallenge",
                        "lpBasicPackChallenge", "qixBasicPackChallenge", "stepRecChallenge"}}) {
        SCOPED_TRACE(c.mode);
        // A launch resets the play context, so the second mode can't pass on keys left by the
        // first.
        launch();
        tapNode(*title()->button(c.button));
        settle();
        EXPECT_EQ(g.isChallenge, c.challenge);
        EXPECT_EQ(g.modeName, c.mode);
        EXPECT_EQ(g.recKey, c.recKey);
        EXPECT_EQ(g.lpKey, c.lpKey);
        EXPECT_EQ(g.qixKey, c.qixKey);
        EXPECT_EQ(g.stepRecKey, c.stepRecKey);
        // The title stays below the level selection.
        ASSERT_EQ(stage().sceneCount(), 2u);
        EXPECT_NE(shelltest::findNode<LevelLayer>(*stage().runningScene()), nullptr);
        EXPECT_NE(screenOnStack<LevelLayer>(), nullptr);
    }
}

TEST_F(TitleTest, HelpOpensTheTutorialAndTheBackKeyThereDoesNotQuit) {
    launch();
    tapNode(*title()->button(TopLayer::kHelp));
    settle();
    ASSERT_NE(shelltest::findNode<TutorialLayer>(*stage().runningScene()), nullptr);
    // The first back key closes only the tutorial; the same key pressed on the title then ends the
    // stage.
    headless().key(Key::Back);
    headless().frames(2);
    EXPECT_FALSE(stage().hasEnded());
    ASSERT_NE(title(), nullptr);

    headless().key(Key::Back);
    headless().frames(1);
    EXPECT_TRUE(stage().hasEnded());
}

TEST_F(TitleTest, TheAdUnitsAreCachedAndTheBannerShown) {
    launch();
    // Loading takes no simulated time but is still worked through frame by frame, so a few more
    // frames are run before the states are read.
    headless().frames(2);
    for (const char* unit : {"gameover", "rewarded"}) {
        EXPECT_EQ(ads_->state(unit), SimulatedAdNetwork::UnitState::Loaded) << unit;
    }
    // The listener shows the banner the moment it arrives.
    EXPECT_EQ(ads_->banner(), std::optional<std::string>("home"));
}

TEST_F(TitleTest, TheInfoRequestGoesOutOncePerLaunchToTheBuildsHost) {
    // Has to come before the launch, since the request is sent during it.
    overrideInfoHostForTests("info.example:8080");
    launch();
    // Leaving the title and coming back must not send a second request, hence the count of one
    // below.
    tapNode(*title()->button(TopLayer::kHelp));
    settle();
    headless().key(Key::Back);
    headless().frames(2);
    ASSERT_EQ(http_.requests().size(), 1u);
    EXPECT_EQ(http_.requests()[0].url,
              "http://info.example:8080/games/Quilvane/info.txt?from=A1.030");
    EXPECT_EQ(http_.requests()[0].tag, "GET info.txt");

    // A failed answer changes nothing the player sees.
    const std::vector<std::string> before = labelTexts();
    // A default response stands for a failed request here.
    http_.answer(0, HttpResponse{});
    headless().frames(2);
    EXPECT_EQ(labelTexts(), before);
    EXPECT_EQ(g.coins, 102);

    clearInfoHostOverride();
    launch();
    // The recorder keeps the first launch's request. The second launch adds one if the build has a
    // host, giving 2, and sends nothing if the host is empty, leaving 1.
    EXPECT_EQ(http_.requests().size(), infoHost().empty() ? 1u : 2u);
}

} // namespace
