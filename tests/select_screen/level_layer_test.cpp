/*
 * Plays the level select screen with taps, drags and keys on a headless stage, then checks the
 * page, record, coins, store and ad calls that result. Stored pages, levels and records are set
 * before open(), since the screen takes them up as it opens. Tests that need a different store for
 * each case call openFreshStore() first and pop the screen at the end, so nothing carries over to
 * the next. Checks that depend on a finished page turn or scene change come after settle(), wait()
 * or a frame.
 */
#include "game/game_layer.h"
#include "levels/level_pack.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "select/level_layer.h"
#include "tests/select_screen/select_fixture.h"
#include "tests/support/screen_lookup.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Touch points on the four buttons, in the same coordinates as onScreen(); all of them lie outside
// the grid's own touch area.
constexpr Vec2 kPrevArrow{40, 700};
constexpr Vec2 kNextArrow{760, 700};
constexpr Vec2 kBackButton{40, 1360};
constexpr Vec2 kSettingsButton{760, 1360};

using LevelLayerTest = SelectScreenTest;

// Builds a record of exactly 100 characters, one per level: '-' is locked, '=' is open but not
// cleared, and a digit is cleared with that many stars. lockedRecord("==") opens levels 1 and 2
// and locks the other 98. A head longer than 100 would be cut.
std::string lockedRecord(std::string head) {
    head.resize(100, '-');
    return head;
}

TEST_F(LevelLayerTest, FirstEntryWithAnEmptyStoreOpensOnlyLevelOneInEitherMode) {
    struct Case {
        PlayMode mode;
        const char* title;
        const char* progress;
    } cases[] = {
        {PlayMode::Relax, "Relax", "0 / 100 cleared"},
        {PlayMode::Challenge, "Challenge", "0 (0, 0, 0, 0) / 100 cleared"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Without this the second mode would start from whatever the first one left in the store.
        openFreshStore();
        LevelLayer& s = open(c.mode, 7);
        EXPECT_EQ(g.rec, lockedRecord("="));
        // Loading pads the record in memory only.
        EXPECT_EQ(store().getText(g.recKey, "absent"), "absent");
        EXPECT_EQ(s.shownPage(), 0);
        EXPECT_EQ(s.progressText()->text(), c.progress);
        EXPECT_FALSE(s.prevArrow()->isEnabled());
        EXPECT_TRUE(s.nextArrow()->isEnabled());
        EXPECT_EQ(s.coinText()->text(), "7");
        EXPECT_FALSE(grid().lockOf(0));
        // ASSERT ends the test at the first cell without a lock instead of reporting up to 99 of
        // them.
        for (int ix = 1; ix < 100; ++ix) ASSERT_TRUE(grid().lockOf(ix)) << ix;
        bool titled = false;
        // The title is looked for by its text among all the nodes under the screen, so its place
        // in the tree does not matter.
        for (Node* n : allNodes(s))
            if (auto* l = dynamic_cast<Label*>(n); l && l->text() == c.title) titled = true;
        EXPECT_TRUE(titled);
        stage().popScene();
        headless->frames(1);
        EXPECT_EQ(screenOnStack<LevelLayer>(), nullptr);
    }
}

// The cleared levels need not be in a row: the 0 comes after an '=', so a count that stopped at
// the first uncleared level would give 11, not 12. The Challenge text lists the counts from three
// stars down to none.
TEST_F(LevelLayerTest, ProgressCountsClearedLevelsByStars) {
    // 12 cleared: five with three stars, four with two, two with one, one with none.
    const std::string rec = lockedRecord("33333222211=0=-=");
    struct Case {
        PlayMode mode;
        const char* progress;
    } cases[] = {{PlayMode::Relax, "12 / 100 cleared"},
                 {PlayMode::Challenge, "12 (5, 4, 2, 1) / 100 cleared"}};
    for (const Case& c : cases) {
        openFreshStore();
        store().setText(modeInfo(c.mode).recKey, rec);
        EXPECT_EQ(open(c.mode).progressText()->text(), c.progress);
        stage().popScene();
        headless->frames(1);
    }
}

TEST_F(LevelLayerTest, ShortRecordIsPaddedAndLongOneKeptWithoutWritingEither) {
    // One length on each side of 100: 80 gains 20 locked levels in memory, while 120 keeps all its
    // characters.
    for (std::size_t length : {std::size_t{80}, std::size_t{120}}) {
        openFreshStore();
        const std::string stored(length, '=');
        store().setText(key::kRecRelax, stored);
        open(PlayMode::Relax);
        EXPECT_EQ(g.rec.size(), std::max<std::size_t>(length, 100));
        EXPECT_EQ(g.rec.substr(0, length), stored);
        if (length < 100) {
            EXPECT_EQ(g.rec.substr(length), std::string(100 - length, '-'));
        }
        EXPECT_EQ(store().getText(key::kRecRelax, ""), stored);
        stage().popScene();
        headless->frames(1);
    }
}

TEST_F(LevelLayerTest, StoredPageAndLevelOutOfRangeAreClampedButKeptInTheStore) {
    // The cases are above the range, below it and inside it. With five pages of 20 levels the last
    // valid values are page 4 and level index 99.
    struct Case {
        int storedPage, storedLevel, page, level;
    } cases[] = {{7, 250, 4, 99}, {-3, -8, 0, 0}, {2, 41, 2, 41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedPage);
        openFreshStore();
        store().setInt(key::kLastPageRelax, c.storedPage);
        store().setInt(key::kLastLevelRelax, c.storedLevel);
        LevelLayer& s = open(PlayMode::Relax);
        EXPECT_EQ(s.shownPage(), c.page);
        EXPECT_EQ(g.qix, c.level);
        // A page is 800 wide and the grid moves left to show later ones, so page 4 puts it at
        // -3200.
        EXPECT_FLOAT_EQ(grid().position().x, -800.0f * static_cast<float>(c.page));
        EXPECT_EQ(s.prevArrow()->isEnabled(), c.page != 0);
        EXPECT_EQ(s.nextArrow()->isEnabled(), c.page != 4);
        // The default 99 differs from every stored value here, so a key that had been removed
        // would fail the check as well.
        EXPECT_EQ(store().getInt(key::kLastPageRelax, 99), c.storedPage);
        EXPECT_EQ(store().getInt(key::kLastLevelRelax, 99), c.storedLevel);
        // A tap on the last cell of the page shown reaches a real (locked) level.
        tap(onScreen(c.page * 20 + 19));
        EXPECT_TRUE(s.openBox());
        stage().popScene();
        headless->frames(2);
    }
}

TEST_F(LevelLayerTest, TapOfTwentyUnitsOpensTheLevelAndTwentyOneTurnsThePage) {
    store().setText(key::kRecRelax, lockedRecord("==="));
    LevelLayer& s = open(PlayMode::Relax);
    const Vec2 level3 = onScreen(2);
    // The limit is on the distance, not on each axis: 12 across and 16 down make sqrt(144 + 256) =
    // 20, which still counts as a tap.
    drag(level3, level3 + Vec2{-12, -16}); // 20 units
    EXPECT_EQ(g.qix, 2);
    EXPECT_EQ(store().getInt(key::kLastLevelRelax, -1), 2);
    EXPECT_EQ(s.shownPage(), 0);
    // The game screen comes in with a horizontal flip.
    EXPECT_TRUE(stage().inTransition());
    headless->wait(1.1);
    ASSERT_NE(screenOnStack<GameLayer>(), nullptr);
    // The scene under the level screen, the level screen itself and the game.
    EXPECT_EQ(stage().sceneCount(), 3u);
    stage().popScene();
    headless->frames(2);
    ASSERT_EQ(stage().sceneCount(), 2u);

    // Reset so that a drag wrongly taken as a tap would show, as it would set the index to 2
    // again.
    g.qix = 0;
    drag(level3, level3 + Vec2{-21, 0});
    EXPECT_EQ(g.qix, 0);
    EXPECT_EQ(s.shownPage(), 1);
}

TEST_F(LevelLayerTest, TapThatStartsOutsideTheGridDoesNothingEvenIfItEndsOnACell) {
    store().setText(key::kRecRelax, lockedRecord("=="));
    LevelLayer& s = open(PlayMode::Relax);
    const Vec2 level2 = onScreen(1);
    // Each start is just outside one edge: above at y 1100, right at x 720, left at x 79.9. The
    // move of 15 is short enough for a tap, and the first one ends at y 1085, on the open level 2,
    // so only the starting point can rule it out.
    for (Vec2 start : {Vec2{level2.x, 1100}, Vec2{720, 1000}, Vec2{79.9f, 1000}}) {
        drag(start, start + Vec2{0, -15});
        EXPECT_EQ(g.qix, 0);
        EXPECT_FALSE(s.openBox());
    }
    EXPECT_EQ(stage().sceneCount(), 2u);
    // The corners that belong to the grid: level 4 is locked and asks to be unlocked; level
    // 1 opens.
    tap({719, 1099});
    EXPECT_TRUE(s.openBox());
    answer(1);
    // The grid ignores touches until a frame has passed after an answer, so the next tap would be
    // lost without this.
    headless->frames(1);
    tap({80, 1099});
    EXPECT_EQ(stage().sceneCount(), 3u);
}

TEST_F(LevelLayerTest, DragsStopAtTheFirstAndLastPage) {
    LevelLayer& s = open(PlayMode::Relax);
    // Dragging to the right asks for the page before, which page 0 does not have; the grid must
    // come back to rest at 0.
    drag({300, 700}, {500, 700});
    settle();
    EXPECT_EQ(s.shownPage(), 0);
    EXPECT_FLOAT_EQ(grid().position().x, 0);

    for (int expected = 1; expected <= 4; ++expected) {
        drag({500, 700}, {300, 700});
        settle();
        EXPECT_EQ(s.shownPage(), expected);
    }
    EXPECT_FALSE(s.nextArrow()->isEnabled());
    EXPECT_TRUE(s.prevArrow()->isEnabled());
    EXPECT_EQ(s.pageDots()[4]->imageName(), "dot_orange.png");
    EXPECT_EQ(store().getInt(key::kLastPageRelax, -1), 4);

    // One more drag to the left on the last page must leave the grid at 4 * -800 = -3200.
    drag({500, 700}, {300, 700});
    settle();
    EXPECT_EQ(s.shownPage(), 4);
    EXPECT_FLOAT_EQ(grid().position().x, -3200);

    drag({300, 700}, {500, 700});
    settle();
    EXPECT_EQ(s.shownPage(), 3);
    // A drag straight up or down turns nothing.
    drag({300, 500}, {300, 900});
    settle();
    EXPECT_EQ(s.shownPage(), 3);
}

TEST_F(LevelLayerTest, ArrowsTurnPagesAndQuickPressesAddUp) {
    LevelLayer& s = open(PlayMode::Challenge);
    tap(kPrevArrow);
    EXPECT_EQ(s.shownPage(), 0) << "the previous arrow is disabled on page 0";

    tap(kNextArrow);
    // Pressed without settling first: the second turn counts from the page already chosen, not
    // from where the grid has got to, so the result is 2.
    tap(kNextArrow);
    EXPECT_EQ(s.shownPage(), 2);
    settle();
    EXPECT_FLOAT_EQ(grid().position().x, -1600);
    EXPECT_EQ(store().getInt(key::kLastPageChallenge, -1), 2);
    // Each mode keeps its last page under its own key, so turning pages in Challenge leaves the
    // Relax key unwritten.
    EXPECT_EQ(store().getInt(key::kLastPageRelax, -1), -1);

    ASSERT_EQ(s.pageDots().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Sprite& dot = *s.pageDots()[static_cast<std::size_t>(i)];
        EXPECT_EQ(dot.imageName(), i == 2 ? "dot_orange.png" : "dot_gray.png");
        // Five dots 100 apart run from x 200 to 600, and the one for the current page is drawn
        // larger as well as in another colour.
        EXPECT_EQ(dot.position(), (Vec2{200.0f + 100.0f * static_cast<float>(i), 200}));
        EXPECT_NEAR(dot.contentSize().width * dot.scaleX(), i == 2 ? 33.333332f : 25.0f, 1e-4);
    }
    EXPECT_TRUE(s.prevArrow()->isEnabled());
    EXPECT_TRUE(s.nextArrow()->isEnabled());

    // Only two pages are left after page 2, so two of these four presses must have no effect.
    for (int i = 0; i < 4; ++i) tap(kNextArrow);
    settle();
    EXPECT_EQ(s.shownPage(), 4);
    EXPECT_FLOAT_EQ(grid().position().x, -3200);
}

TEST_F(LevelLayerTest, UnlockingWithOneCoinOpensTheLevelAndStoresIt) {
    LevelLayer& s = open(PlayMode::Challenge, 1);
    tap(onScreen(1));
    ASSERT_TRUE(s.openBox());
    EXPECT_EQ(boxMessage(), "Do you use 1 coin to release the lock ?");
    EXPECT_EQ(s.openBox()->zOrder(), 6);
    answer(0);
    EXPECT_FALSE(s.openBox());
    EXPECT_EQ(g.coins, 0);
    EXPECT_EQ(store().getInt(key::kCoins, -1), 0);
    EXPECT_EQ(s.coinText()->text(), "0");
    EXPECT_EQ(g.rec[1], '=');
    EXPECT_EQ(store().getText(key::kRecChallenge, ""), lockedRecord("=="));
    EXPECT_FALSE(grid().lockOf(1));
    EXPECT_EQ(grid().numberOf(1)->color(), (Color{0, 0, 0, 255}));
    // Unlocking moves the number to the cell's centre; a locked level has it 20 lower.
    EXPECT_EQ(numberAt(1), onScreen(1));
    EXPECT_EQ(g.qix, 0) << "unlocking does not open the level";
}

TEST_F(LevelLayerTest, AnsweringNoOrBackChangesNothing) {
    LevelLayer& s = open(PlayMode::Relax, 3);
    tap(onScreen(5));
    ASSERT_TRUE(s.openBox());
    answer(1);
    EXPECT_FALSE(s.openBox());
    EXPECT_EQ(g.coins, 3);
    EXPECT_EQ(g.rec, lockedRecord("="));
    EXPECT_EQ(store().getText(key::kRecRelax, "absent"), "absent");
    EXPECT_TRUE(grid().lockOf(5));
    EXPECT_EQ(numberAt(5), (onScreen(5) + Vec2{0, -20}));

    // The language is changed while the screen is open, and the next box must already use it.
    store().setInt(key::kLanguageJapanese, 1);
    headless->frames(1);
    tap(onScreen(6));
    EXPECT_EQ(boxMessage(), "1コインを消費して、ロックを解除しますか？");
    headless->key(Key::Back);
    headless->frames(1);
    EXPECT_EQ(stage().runningScene(), base) << "the back key answers no and leaves";
    EXPECT_EQ(g.coins, 3);
}

TEST_F(LevelLayerTest, TheTouchThatAnswersTheBoxDoesNotReachTheGrid) {
    store().setText(key::kRecRelax, lockedRecord("="));
    LevelLayer& s = open(PlayMode::Relax, 3);
    tap(onScreen(1));
    ASSERT_TRUE(s.openBox());
    // Answer by hand, then end a grid touch in the same frame: it must be ignored.
    s.onMBClosed(0);
    headless->down(onScreen(0));
    headless->up(onScreen(0));
    EXPECT_EQ(g.qix, 0);
    EXPECT_FALSE(s.openBox());
    headless->frames(1);
    tap(onScreen(1));
    EXPECT_TRUE(s.openBox()) << "after one frame the grid takes taps again";
}

TEST_F(LevelLayerTest, WithNoCoinsALockedLevelOffersAVideo) {
    struct Case {
        bool japanese;
        const char* message;
    } cases[] = {
        {false, "cann't be unlocked because of No Coins.\nWould you like to watch video ads\nand "
                "get 10 coins ?"},
        {true, "コイン数が０なので、アンロックできません。\n動画広告をみて、コインを10枚ゲット\nし"
               "ますか？"},
    };
    for (const Case& c : cases) {
        openFreshStore();
        LevelLayer& s = open(PlayMode::Relax, 0);
        // Set after open(), so the message has to follow the language at the time of the tap, not
        // the one at opening.
        store().setInt(key::kLanguageJapanese, c.japanese ? 1 : 0);
        tap(onScreen(3));
        ASSERT_TRUE(s.openBox());
        EXPECT_EQ(boxMessage(), c.message);
        // Drops whatever was logged so far, so the check below covers the answer alone.
        ads.calls.clear();
        answer(1);
        EXPECT_FALSE(s.openBox());
        EXPECT_TRUE(ads.calls.empty());
        EXPECT_EQ(g.rec[3], '-');
        stage().popScene();
        headless->frames(1);
    }
}

TEST_F(LevelLayerTest, CoinButtonOffersAVideoAndYesShowsIt) {
    LevelLayer& s = open(PlayMode::Relax, 4);
    tap({60, s.coinText()->position().y});
    ASSERT_TRUE(s.openBox());
    EXPECT_EQ(boxMessage(), "Would you like to watch video ads\nand get 10 coins ?");
    answer(0);
    EXPECT_FALSE(s.openBox());
    // The order matters: the video is shown first and the next one requested after it. The log is
    // not cleared beforehand, so opening the screen and asking the question must not add calls.
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"show rewarded", "cache rewarded"}));
    EXPECT_EQ(g.coins, 4) << "coins come with the reward, not with the answer";
}

TEST_F(LevelLayerTest, ButtonsDoNothingWhileABoxIsOpenButTheBackKeyLeaves) {
    LevelLayer& s = open(PlayMode::Relax, 2);
    tap(onScreen(1));
    ASSERT_TRUE(s.openBox());
    // Kept to compare pointers: the box must stay the same object. The coin button in the list
    // would otherwise put up a question of its own.
    CMessageBox* box = s.openBox();
    for (Vec2 button : {kNextArrow, kPrevArrow, kBackButton, kSettingsButton,
                        Vec2{60, s.coinText()->position().y}}) {
        tap(button);
        EXPECT_EQ(s.openBox(), box);
    }
    // 300 units is far beyond the tap limit and would turn to page 1 if no box were open.
    drag({500, 700}, {200, 700});
    EXPECT_EQ(s.shownPage(), 0);
    EXPECT_EQ(stage().sceneCount(), 2u);

    headless->key(Key::Back);
    headless->frames(1);
    EXPECT_EQ(stage().runningScene(), base);
    EXPECT_EQ(screenOnStack<LevelLayer>(), nullptr);
    EXPECT_EQ(g.coins, 2);
}

TEST_F(LevelLayerTest, BackButtonAndBackKeyReturnToTheScreenBelow) {
    for (bool byKey : {false, true}) {
        open(PlayMode::Relax);
        if (byKey)
            headless->key(Key::Back);
        else
            tap(kBackButton);
        headless->frames(1);
        EXPECT_EQ(stage().runningScene(), base);
        EXPECT_EQ(screenOnStack<LevelLayer>(), nullptr);
    }
}

TEST_F(LevelLayerTest, SettingsButtonPushesTheSettingsScreenWithAVerticalFlip) {
    open(PlayMode::Relax);
    tap(kSettingsButton);
    EXPECT_TRUE(stage().inTransition());
    // Lets the flip finish before the stack is counted; the level screen stays on it, below the
    // settings.
    headless->wait(1.1);
    EXPECT_EQ(stage().sceneCount(), 3u);
    EXPECT_NE(screenOnStack<LevelLayer>(), nullptr);
}

TEST_F(LevelLayerTest, ReturningAfterLevelFortyOneShowsItsPage) {
    LevelLayer& s = open(PlayMode::Relax);
    // The page comes from the level index divided by 20: index 40, which is level 41, gives page
    // 2.
    g.qix = 40;
    s.updateQPage();
    settle();
    EXPECT_EQ(s.shownPage(), 2);
    EXPECT_FLOAT_EQ(grid().position().x, -1600);
    EXPECT_EQ(s.pageDots()[2]->imageName(), "dot_orange.png");
    EXPECT_TRUE(s.prevArrow()->isEnabled());
    EXPECT_TRUE(s.nextArrow()->isEnabled());
    EXPECT_EQ(store().getInt(key::kLastPageRelax, -1), 2);

    // Same page: nothing moves.
    g.qix = 59;
    s.updateQPage();
    // Index 59 is the last on page 2, so no slide may be started. The earlier settle() matters
    // here, as a slide still running would be counted too.
    EXPECT_EQ(grid().actionCount(), 0u);
}

TEST_F(LevelLayerTest, CoinCountShowsWhenTheScreenComesBack) {
    LevelLayer& s = open(PlayMode::Relax, 5);
    stage().pushScene(Scene::create());
    headless->frames(1);
    g.coins = 17;
    // g.coins is written directly here, so the test also has to note the change for the screen to
    // pick up.
    g.changes.note(ModelPart::Coins);
    stage().popScene();
    // The label is read after a frame, which gives the uncovered screen its chance to catch up.
    headless->frames(1);
    EXPECT_EQ(s.coinText()->text(), "17");
}

TEST_F(LevelLayerTest, BannerIsShownOnceItHasLoaded) {
    open(PlayMode::Relax);
    EXPECT_FALSE(g.bannerShown);
    // The banner loads only after the screen has opened, so the screen has to keep looking on
    // later frames. Three frames run but one show call is expected, so it must also stop once the
    // banner is up.
    ads.loaded.insert("home");
    headless->frames(3);
    EXPECT_TRUE(g.bannerShown);
    EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "show home"), 1);
}

} // namespace
