/*
 * Checks how the grid of levels draws the record: the place of each cell, its lock, number and
 * stars, and the page backgrounds with the highlight. Tests store a record, open the screen and
 * may then change g.rec by hand. Such a change is followed by a refresh through updateQNumber() or
 * updateStars(), on the grid or through the screen, while the highlight follows g.qix by itself on
 * the next frame.
 */
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "tests/select_screen/select_fixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using QListLayerTest = SelectScreenTest;

std::string record(std::string head) {
    head.resize(100, '-');
    return head;
}

std::vector<Sprite*> starsOn(QListLayer& grid) {
    std::vector<Sprite*> out;
    for (Node* n : grid.children())
        if (auto* s = dynamic_cast<Sprite*>(n); s && s->imageName().rfind("star", 0) == 0)
            out.push_back(s);
    return out;
}

TEST_F(QListLayerTest, CellsOfLevelsOneTwentyAndTwentyOne) {
    open(PlayMode::Relax);
    // Pages are 800 wide with 4 columns and 5 rows, 160 apart. Index 19 is column 3, row 4: 160 +
    // 3 * 160 = 640 and 1020 - 4 * 160 = 380. Index 20 starts page 1 at 800 + 160 = 960, and 99
    // lies at 4 * 800 + 640 = 3840.
    struct Case {
        int ix;
        Vec2 centre;
    } cases[] = {{0, {160, 1020}}, {19, {640, 380}}, {20, {960, 1020}}, {99, {3840, 380}}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid().qixToPos(c.ix), c.centre) << c.ix;
        EXPECT_EQ(grid().numberOf(c.ix)->text(), std::to_string(c.ix + 1));
    }
    EXPECT_EQ(grid().cellCount(), 100);
    EXPECT_EQ(grid().zOrder(), 2);
}

TEST_F(QListLayerTest, LockAndNumberOfALockedCellBeforeAndAfterAnUnlock) {
    open(PlayMode::Challenge, 1);
    const Vec2 c = grid().qixToPos(20);
    const Sprite& lock = *grid().lockOf(20);
    EXPECT_EQ(lock.position(), c);
    EXPECT_EQ(lock.imageName(), "lock.png");
    EXPECT_EQ(lock.zOrder(), 3);
    EXPECT_NEAR(lock.scaleX(), 160.0f / 200 * 2 / 3, 1e-6);
    const Label& number = *grid().numberOf(20);
    EXPECT_EQ(number.position(), (c + Vec2{0, -20}));
    EXPECT_EQ(number.color(), (Color{192, 192, 192, 255}));
    EXPECT_EQ(number.zOrder(), 4);
    EXPECT_EQ(number.style().size, 40);

    // The refresh takes the lock away, so the references above are not used past this point; the
    // checks below look up lock and number again.
    g.rec[20] = '=';
    grid().updateQNumber(20);
    EXPECT_FALSE(grid().lockOf(20));
    EXPECT_EQ(grid().numberOf(20)->position(), c);
    EXPECT_EQ(grid().numberOf(20)->color(), (Color{0, 0, 0, 255}));

    // Locked again (a progress reset): one lock, however often it is refreshed.
    g.rec[20] = '-';
    grid().updateQNumber(20);
    grid().updateQNumber(20);
    // Counted by image and place, since lockOf() returns one sprite and would not show a second
    // one lying on it.
    int locks = 0;
    for (Node* n : grid().children())
        if (auto* s = dynamic_cast<Sprite*>(n);
            s && s->imageName() == "lock.png" && s->position() == c)
            ++locks;
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(grid().numberOf(20)->position(), (c + Vec2{0, -20}));
}

TEST_F(QListLayerTest, OpenNumbersStandHigherInChallengeUntilRefreshed) {
    for (PlayMode mode : {PlayMode::Relax, PlayMode::Challenge}) {
        openFreshStore();
        store().setText(modeInfo(mode).recKey, record("=2"));
        open(mode);
        const Vec2 c = grid().qixToPos(0);
        // Level 1 is open without a result and level 2 is cleared; both numbers are lifted when
        // the grid is built. updateQNumber() puts a number on the centre and so drops the lift.
        const float lift = mode == PlayMode::Challenge ? 10 : 0;
        EXPECT_EQ(grid().numberOf(0)->position(), (c + Vec2{0, lift}));
        EXPECT_EQ(grid().numberOf(1)->position(), (grid().qixToPos(1) + Vec2{0, lift}));
        grid().updateQNumber(0);
        EXPECT_EQ(grid().numberOf(0)->position(), c);
        stage().popScene();
        headless->frames(1);
    }
}

TEST_F(QListLayerTest, StarImagesByModeAndTheirOrderAgainstTheNumber) {
    struct Case {
        PlayMode mode;
        char ch;
        const char* image;
        // How far the star lies below the cell's centre: 30 in Challenge, 0 in Relax, where 0 and
        // 3 stars share one image.
        float drop;
    } cases[] = {
        {PlayMode::Challenge, '0', "star_x0.png", 30},
        {PlayMode::Challenge, '1', "star_x1.png", 30},
        {PlayMode::Challenge, '2', "star_x2.png", 30},
        {PlayMode::Challenge, '3', "star_x3.png", 30},
        {PlayMode::Relax, '0', "star19.png", 0},
        {PlayMode::Relax, '3', "star19.png", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        openFreshStore();
        store().setText(modeInfo(c.mode).recKey, record(std::string(1, c.ch) + "="));
        open(c.mode);
        const Sprite& built = *grid().starOf(0);
        EXPECT_EQ(built.imageName(), c.image);
        EXPECT_EQ(built.position(), (grid().qixToPos(0) - Vec2{0, c.drop}));
        EXPECT_EQ(built.scaleX(), 2.0f);
        EXPECT_EQ(built.scaleY(), 2.0f);
        EXPECT_EQ(built.zOrder(), 1) << "built with the grid: under the number";
        EXPECT_FALSE(grid().starOf(1));
        EXPECT_EQ(grid().numberOf(0)->color(), (Color{0, 0, 0, 255}));

        // The number has z order 4, so the star goes from under it (1) to over it (5). The old
        // sprite must be gone, hence one star in all.
        grid().updateStars(0);
        EXPECT_EQ(grid().starOf(0)->zOrder(), 5) << "added later: over the number";
        EXPECT_EQ(starsOn(grid()).size(), 1u);
        stage().popScene();
        headless->frames(1);
    }
}

TEST_F(QListLayerTest, ClearingAgainWithMoreStarsReplacesTheImage) {
    store().setText(key::kRecChallenge, record("2="));
    open(PlayMode::Challenge);
    g.rec[0] = '3';
    screen().updateStars(0);
    headless->frames(1);
    std::vector<Sprite*> shown = starsOn(grid());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->imageName(), "star_x3.png");

    // Open again (no result) and cleared later: no star, then one.
    g.rec[1] = '1';
    screen().updateStars(1);
    g.rec[0] = '=';
    screen().updateStars(0);
    headless->frames(1);
    shown = starsOn(grid());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->imageName(), "star_x1.png");
    EXPECT_FALSE(grid().starOf(0));
}

TEST_F(QListLayerTest, AfterAProgressResetOnlyLevelOneIsOpenAndNoStarRemains) {
    // Five digits give five stars: '0' is a cleared level too and has its image, while the two '='
    // have none.
    store().setText(key::kRecRelax, record("3210==3"));
    open(PlayMode::Relax);
    EXPECT_EQ(starsOn(grid()).size(), 5u);
    // resetProgress() changes the data; the cells and the progress line are then refreshed by
    // separate calls.
    resetProgress(g);
    screen().updateAllQuestions();
    screen().updateProgress();
    headless->frames(1);
    EXPECT_TRUE(starsOn(grid()).empty());
    EXPECT_FALSE(grid().lockOf(0));
    for (int ix = 1; ix < 100; ++ix) {
        ASSERT_TRUE(grid().lockOf(ix)) << ix;
        EXPECT_EQ(grid().numberOf(ix)->color(), (Color{192, 192, 192, 255}));
    }
    EXPECT_EQ(screen().progressText()->text(), "0 / 100 cleared");
}

TEST_F(QListLayerTest, RefreshesOutsideThePackDoNothing) {
    open(PlayMode::Relax);
    for (int ix : {-1, 100, 1000}) {
        grid().updateQNumber(ix);
        grid().updateStars(ix);
    }
    headless->frames(1);
    EXPECT_TRUE(starsOn(grid()).empty());
}

TEST_F(QListLayerTest, PageBackgroundsAndTheHighlightScrollWithTheGrid) {
    const Color page{96, 125, 139, 255};
    const Color highlight{207, 216, 220, 255};
    // A point matches when red, green and blue are each within 2 of the expected colour; alpha is
    // ignored.
    auto is = [this](Vec2 p, Color c) {
        SDL_Color got = pixel(p);
        return std::abs(got.r - c.r) <= 2 && std::abs(got.g - c.g) <= 2 &&
               std::abs(got.b - c.b) <= 2;
    };
    store().setText(key::kRecRelax, record("333333"));
    LevelLayer& s = open(PlayMode::Relax);
    // A corner of the highlight square of level 1, clear of its number and star; a point of
    // the page between cells.
    const Vec2 corner{60, 60};
    EXPECT_TRUE(is(onScreen(0) + corner, highlight));
    EXPECT_TRUE(is(onScreen(1) + corner, page));
    EXPECT_TRUE(is({81, 301}, page));

    // No refresh is called here: one frame must be enough for the highlight to move from level 1
    // to level 6.
    g.qix = 5;
    headless->frames(1);
    EXPECT_TRUE(is(onScreen(5) + corner, highlight));
    EXPECT_TRUE(is(onScreen(0) + corner, page));

    // Onto another page: the square lies there and comes in with the page.
    g.qix = 22;
    s.updateQPage();
    settle();
    EXPECT_EQ(s.shownPage(), 1);
    EXPECT_TRUE(is(onScreen(22) + corner, highlight));
    EXPECT_TRUE(is(onScreen(21) + corner, page));
    // Between pages during the turn: two page backgrounds with the paper between them.
    g.qix = 0;
    tap({760, 700});
    headless->wait(0.25);
    const float x = grid().position().x;
    EXPECT_GT(x, -2400);
    EXPECT_LT(x, -800);
    // 1600 + 719 is a point near the right side of page 2 in the grid's own coordinates; adding x
    // gives its place on screen, which is 719 once the grid rests at -1600.
    EXPECT_TRUE(is({x + 1600 + 719, 700}, page));
}

} // namespace
