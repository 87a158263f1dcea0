/*
 * Drives the whole game screen through a test stage: opens a level with a chosen mode and coin
 * count, plays it by touches, buttons and keys, and reads back labels, pieces, dialogs, the store
 * and the ad log. Level numbers passed to open count from 0, so 0 is "Level 1". A cell index is
 * row * 5 + column + 6 with row 0 at the top, so cellCentre(3, 1) lies in cell 22; y grows
 * upwards, so a drag down is negative. Slides and dialogs run on stage time, so tests let frames
 * pass before checking where something came to rest.
 */
#include "core/solver.h"
#include "game/game_layer.h"
#include "levels/level_pack.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "levels/video_reward.h"
#include "platform/nodes/rect_node.h"
#include "play/board_geometry.h"
#include "tests/game_screen/screen_fixture.h"
#include "tests/support/screen_lookup.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Color;
using platform::Node;
using platform::Vec2;

namespace {

std::vector<Node*> descendants(Node& root) {
    std::vector<Node*> out;
    for (Node* c : root.children()) {
        out.push_back(c);
        auto more = descendants(*c);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// A node's children that the default look draws: without the high-contrast look's own.
std::vector<Node*> defaultLook(const Node& node) {
    std::vector<Node*> out;
    for (Node* c : node.children())
        if (!c->isHighContrastOnly()) out.push_back(c);
    return out;
}

// Searching backwards from position 0 can only match at the very start, so this is a prefix test
// that never scans the rest of the label. False when the root has no labels.
bool hasLabelStartingWith(Node& root, const std::string& prefix) {
    for (const std::string& t : ScreenTest::labelTexts(root))
        if (t.rfind(prefix, 0) == 0) return true;
    return false;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class GameScreenTest : public ScreenTest {};

TEST_F(GameScreenTest, NewScreenShowsLevelCounterAndNoStars) {
    GameLayer& s = open(PlayMode::Relax, 0, 5);
    EXPECT_EQ(s.levelLabel()->text(), "Level 1");
    EXPECT_EQ(s.stepsLabel()->text(), "0 / 18 steps");
    EXPECT_EQ(s.coinLabel()->text(), "5");
    // With no record neither row of stars shows. That differs from a record of zero stars, where
    // the three grey ones stand.
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(s.starSprite(k)->isVisible());
        EXPECT_FALSE(s.grayStarSprite(k)->isVisible());
    }
    EXPECT_EQ(s.starSprite(0)->position(), (Vec2{632, 1400 - 800.0f / 12}));
    EXPECT_EQ(screenOnStack<GameLayer>(), &s);
}

// Writes a record for the first level before the screen opens, then reads the header. The first
// character of the record belongs to level 1: a digit is a solved level, '=' one without a result.
// In Relax a recorded 1 still shows three stars, while Challenge shows the digit as it is.
TEST_F(GameScreenTest, HeaderShowsTheBestCountAndTheRecordedStars) {
    struct Case {
        PlayMode mode;
        const char* rec;
        const char* wantSteps;
        int wantStars; // -1: none shown
    };
    const Case cases[] = {
        {PlayMode::Relax, "1=", "0 / 18 steps (best: 12)", 3},
        {PlayMode::Challenge, "2=", "0 / 9 steps (best: 12)", 2},
        {PlayMode::Challenge, "0=", "0 / 9 steps (best: 12)", 0},
        {PlayMode::Challenge, "=-", "0 / 9 steps (best: 12)", -1},
    };
    for (const Case& c : cases) {
        // A throwaway Global, used only to learn which store keys the mode reads, so the record is
        // in place before open builds the header.
        Global probe;
        chooseMode(probe, c.mode);
        store().setText(probe.recKey, c.rec);
        store().setText(probe.stepRecKey, "12,");
        GameLayer& s = open(c.mode);
        EXPECT_EQ(s.stepsLabel()->text(), c.wantSteps) << c.rec;
        // With wantStars 2, stars 0 and 1 are coloured and star 2 is grey. With -1 both conditions
        // are false for each k, so nothing shows.
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(s.starSprite(k)->isVisible(), c.wantStars > k) << c.rec << " star " << k;
            EXPECT_EQ(s.grayStarSprite(k)->isVisible(), c.wantStars >= 0 && c.wantStars <= k)
                << c.rec << " grey star " << k;
        }
        // Takes this case's screen off the stack, so the next case opens its own on the same base.
        h->stage().popScene();
        h->frames(1);
    }
}

TEST_F(GameScreenTest, BoardFrameAndButtonsStandWhereTheyShould) {
    GameLayer& s = open(PlayMode::Relax);
    struct Want {
        Color c;
        float w, h, x, y;
    };
    // The bottom edge of the frame, 303.33. Walls of 50 and a floor of 25 leave 700 by 875 inside,
    // four columns by five rows of 175. The two floor pieces end at 225 and start again at 575,
    // which leaves an exit two cells wide under the middle columns.
    const float by = 910.0f / 3;
    const Color wood{222, 184, 135, 255}, dark{111, 92, 67, 255}, lit{255, 255, 255, 128};
    const Want want[] = {
        {{148, 122, 90, 255}, 800, 925, 0, by},
        {wood, 800, 25, 0, by + 900},
        {wood, 225, 25, 0, by},
        {wood, 225, 25, 575, by},
        {wood, 50, 875, 0, by + 25},
        {wood, 50, 875, 750, by + 25},
        {dark, 225, 3, 0, by},
        {dark, 3, 25, 222, by},
        {dark, 225, 3, 575, by},
        {dark, 3, 925, 797, by},
        {dark, 3, 878, 47, by + 25},
        {dark, 700, 3, 50, by + 900},
        {lit, 800, 3, 0, by + 922},
        {lit, 3, 925, 0, by},
        {lit, 3, 878, 750, by + 25},
        {lit, 175, 3, 50, by + 22},
        {lit, 175, 3, 575, by + 22},
        {lit, 3, 25, 575, by},
    };
    std::vector<platform::RectNode*> rects;
    for (Node* n : defaultLook(s))
        if (auto* r = dynamic_cast<platform::RectNode*>(n)) rects.push_back(r);
    // The header bar first (z -1), then the board and its frame in order.
    ASSERT_EQ(rects.size(), 19u);
    EXPECT_EQ(rects[0]->fill(), (Color{66, 0, 0, 255}));
    EXPECT_EQ(rects[0]->position(), (Vec2{0, 1320}));
    // rects[0] is the header bar, so want[i] is matched with rects[i + 1]. The size assertion
    // above keeps that index in range: one bar and 18 entries make 19. A new rectangle in the
    // frame needs its entry here at the same place in the order.
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const platform::RectNode& r = *rects[i + 1];
        EXPECT_EQ(r.fill(), want[i].c) << i;
        // A tolerance rather than equality, because the frame's base is a third of 910 and has no
        // exact float value.
        EXPECT_NEAR(r.contentSize().width, want[i].w, 0.01) << i;
        EXPECT_NEAR(r.contentSize().height, want[i].h, 0.01) << i;
        EXPECT_NEAR(r.position().x, want[i].x, 0.01) << i;
        EXPECT_NEAR(r.position().y, want[i].y, 0.01) << i;
    }
    const std::vector<std::string> texts = labelTexts(s);
    for (const char* caption : {"undo", "restart", "#coins", "hint", "settings"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), caption), texts.end()) << caption;
}

TEST_F(GameScreenTest, PiecesGetPicturesOfTheirKindAndTheBevelBands) {
    GameLayer& s = open(PlayMode::Relax, 4); // level 5: both kinds of bar, an L, squares
    int bevels = 0, lBands = 0;
    // Walks the cells rather than the pieces. A piece is listed under one cell only, the one its
    // centre is worked out from; if a bar answered for both its cells, the position check would
    // fail for one of them.
    for (int i = 0; i < kCellCount; ++i) {
        Piece* p = s.pieceAt(i);
        if (!p) continue;
        EXPECT_EQ(p->position(), pieceCentre(i, p->shape())) << i;
        // A polygon child is taken for the piece's bevel. The L, shape 5, is drawn with six
        // polygons and the other shapes with four, so its count is kept aside and checked after
        // the loop.
        for (Node* c : defaultLook(*p))
            if (auto* poly = dynamic_cast<platform::PolygonNode*>(c)) {
                ++bevels;
                if (p->shape() == 5)
                    lBands = static_cast<int>(poly->polygonCount());
                else
                    EXPECT_EQ(poly->polygonCount(), 4u) << i;
            }
    }
    EXPECT_EQ(bevels, 10); // ten pieces in level 5
    EXPECT_EQ(lBands, 6);
    // Silhouettes are on by default: every piece but the girl carries one.
    auto* square = dynamic_cast<platform::Sprite*>(defaultLook(*s.pieceAt(11)).back());
    // The silhouette is the last child of the default look, above block and bevel, which is why
    // back() finds it.
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->imageName().rfind("S1x1-", 0), 0u) << square->imageName();
    EXPECT_EQ(s.girlSprite()->imageName(), "girl-color.png");

    // The setting is read when pieces are built, so the restart is needed before the change can be
    // seen.
    store().setInt(key::kSilhouette, 0);
    pressRestart();
    EXPECT_EQ(defaultLook(*s.pieceAt(11)).size(), 2u); // block and bevel only
}

// Four gestures on one bar with one cell of free way to the left: a tap, a drag into a blocked
// side, one of less than half a cell and one of more. Only the last changes the board and the step
// count.
TEST_F(GameScreenTest, TapBlockedAndHalfCellDragsThroughTheStage) {
    GameLayer& s = open(PlayMode::Relax, 3); // level 4: lying bar at 8, cells 6 and 7 empty
    Piece* bar = s.pieceAt(8);
    ASSERT_NE(bar, nullptr);
    const Vec2 home = bar->position();

    h->tap(cellCentre(0, 2));
    h->wait(0.2);
    EXPECT_EQ(soundCount(), 1);
    EXPECT_EQ(bar->position(), home);
    EXPECT_EQ(s.pieceAt(8), bar);

    dragPath(cellCentre(0, 2), {{0, -100}}); // down is blocked: nothing moves
    h->wait(0.2);
    EXPECT_EQ(bar->position(), home);

    // Half a cell is 87.5, so 80 falls short and the bar slides back, while the 100 further down
    // passes it and the bar goes on to cell 7.
    dragPath(cellCentre(0, 2), {{-80, 0}});
    h->wait(0.2);
    EXPECT_EQ(s.pieceAt(8), bar);
    EXPECT_EQ(s.stepsLabel()->text(), "0 / 20 steps");

    dragPath(cellCentre(0, 2), {{-100, 0}});
    h->wait(0.2);
    EXPECT_EQ(s.pieceAt(7), bar);
    EXPECT_EQ(bar->position(), pieceCentre(7, 2));
    EXPECT_EQ(s.stepsLabel()->text(), "1 / 20 steps");
    // One sound for each of the four gestures, the blocked and the undone ones included.
    EXPECT_EQ(soundCount(), 4);
}

// The larger part of the finger's offset picks the axis: with (20, -60) the square moves 60 down
// and the 20 sideways is dropped.
TEST_F(GameScreenTest, PieceFollowsTheFingerAlongItsStep) {
    GameLayer& s = open(PlayMode::Relax);
    Piece* square = s.pieceAt(22);
    const Vec2 home = square->position();
    h->down(cellCentre(3, 1));
    h->frames(1);
    h->move(cellCentre(3, 1) + Vec2{20, -60}); // mostly down: follows along y only
    h->frames(1);
    EXPECT_EQ(square->position(), (home + Vec2{0, -60}));
    // A held piece is taken out of the cell table until it is let go, so its cell reads as empty
    // here although the square is still on the screen.
    EXPECT_EQ(s.pieceAt(22), nullptr);
    // 60 is under half a cell, so the release sends the square home and puts it back under cell
    // 22.
    h->up(cellCentre(3, 1) + Vec2{20, -60});
    h->wait(0.2);
    EXPECT_EQ(square->position(), home);
    EXPECT_EQ(s.pieceAt(22), square);
}

// A drag round a corner in one touch is recorded from its first cell to its last, so 22 over 27 to
// 28 is the single move (22, 28). Undo therefore takes the direct line back and not the way round.
TEST_F(GameScreenTest, BentMoveOfASmallSquareIsOneMoveAndUndoesDiagonally) {
    GameLayer& s = open(PlayMode::Relax);
    Piece* square = s.pieceAt(22);
    // Level 1: down into 27, then right into 28 (23 went down first to make room? no: 28 is
    // empty from the start).
    dragPath(cellCentre(3, 1), {{0, -175}, {175, 0}});
    h->wait(0.2);
    EXPECT_EQ(s.pieceAt(28), square);
    EXPECT_EQ(s.play().moves(), (MoveList{{22, 28}}));
    EXPECT_EQ(s.stepsLabel()->text(), "1 / 18 steps");

    pressUndo();
    h->wait(0.15);
    // Half way along the straight line back.
    const Vec2 mid = square->position();
    // 28 lies one cell right and one cell down from 22, so on the straight line the x offset
    // equals the y offset with its sign turned. Going back by way of 27 or 23 would break that.
    EXPECT_NEAR(mid.x - pieceCentre(22, 4).x, -(mid.y - pieceCentre(22, 4).y), 2.0f);
    h->wait(0.3);
    EXPECT_EQ(square->position(), pieceCentre(22, 4));
    EXPECT_EQ(s.pieceAt(22), square);
    EXPECT_EQ(s.stepsLabel()->text(), "0 / 18 steps");
}

TEST_F(GameScreenTest, TouchesOffTheBoardAndOnEmptyCells) {
    GameLayer& s = open(PlayMode::Relax);
    Piece* bar = s.pieceAt(16);      // the tall bar in column 0
    // x 30 is on the left wall, which ends at 50, yet it counts as column 0. A touch at x -130,
    // further down, is too far out and takes hold of nothing.
    dragPath({30, 700}, {{0, 100}}); // left of the board, at the bar's height: picks the bar
    EXPECT_TRUE(s.play().board().cells[16] == 7);
    h->down({30, 700});
    h->frames(1);
    // The missing table entry shows that the touch on the wall took the bar, which the blocked
    // drag before it could not show.
    EXPECT_EQ(s.pieceAt(16), nullptr); // held
    h->up({30, 700});
    h->frames(1);
    EXPECT_EQ(s.pieceAt(16), bar);

    h->down({-130, 700});
    h->frames(1);
    EXPECT_FALSE(s.drag().holding());
    h->up({-130, 700});

    dragPath(cellCentre(4, 1), {{0, 175}}); // the empty cell 27
    EXPECT_FALSE(s.drag().holding());
    EXPECT_EQ(s.stepsLabel()->text(), "0 / 18 steps");
}

// The first finger owns the drag. The second, id 1, goes through a full downward step on the other
// square and must leave it in place. The cancelled touch is then handled like a lift: the first
// square is 120 down, past half of 175, and lands in 27.
TEST_F(GameScreenTest, CancelledTouchEndsAsAReleaseAndASecondFingerMovesNothing) {
    GameLayer& s = open(PlayMode::Relax);
    Piece* a = s.pieceAt(22);
    Piece* b = s.pieceAt(23);
    h->down(cellCentre(3, 1), 0);
    h->frames(1);
    h->down(cellCentre(3, 2), 1); // second finger on the other square
    h->frames(1);
    h->move(cellCentre(3, 2) + Vec2{0, -175}, 1);
    h->frames(1);
    EXPECT_EQ(s.pieceAt(23), b);
    EXPECT_EQ(b->position(), pieceCentre(23, 4));
    h->up(cellCentre(3, 2) + Vec2{0, -175}, 1);
    h->move(cellCentre(3, 1) + Vec2{0, -120}, 0);
    h->frames(1);
    // The window loses the touch: the square snaps on to 27 and the step counts.
    h->stage().touch(platform::TouchPhase::Cancelled,
                     {{0, cellCentre(3, 1) + Vec2{0, -120}, {}, cellCentre(3, 1)}});
    h->wait(0.2);
    EXPECT_FALSE(s.drag().holding());
    EXPECT_EQ(s.pieceAt(27), a);
    EXPECT_EQ(a->position(), pieceCentre(27, 4));
    EXPECT_EQ(s.play().moves(), (MoveList{{22, 27}}));
    // Shows that the cancelled touch left nothing held: the square the second finger could not
    // move now goes down to 28.
    dragPath(cellCentre(3, 2), {{0, -175}});
    EXPECT_EQ(s.pieceAt(28), b);
}

// Works out the expected hint with a solver of its own, so the test does not fix which move comes
// first. The single coin pays for one hint; the next press opens the video offer and plays
// nothing.
TEST_F(GameScreenTest, HintWithOneCoinThenNone) {
    GameLayer& s = open(PlayMode::Relax, 0, 1);
    const Board before = s.play().board();
    Solver solver;
    const SearchResult found = solver.iddfs(before);
    const Move mv = solver.shortestPath(before.nPiece(), found.goalHash, found.depth);
    // Looked up before the press, because afterwards the piece is listed under mv.second.
    Piece* moved = s.pieceAt(mv.first);
    ASSERT_NE(moved, nullptr);
    pressHint();
    EXPECT_EQ(s.coinLabel()->text(), "0");
    EXPECT_EQ(store().getInt(key::kCoins, -1), 0);
    EXPECT_EQ(s.stepsLabel()->text(), "1 / 18 steps");
    // The table and the step count change at once, while the picture is still sliding with its z
    // order raised to 1. Its position is only checked after the wait.
    EXPECT_EQ(s.pieceAt(mv.second), moved);
    EXPECT_EQ(moved->zOrder(), 1);
    h->wait(0.35);
    EXPECT_EQ(moved->position(), pieceCentre(mv.second, before.cells[mv.first]));

    pressHint();
    ASSERT_NE(s.msgBox(), nullptr);
    EXPECT_TRUE(s.play().mbShown());
    EXPECT_TRUE(hasLabelStartingWith(*s.msgBox(),
                                     "Hint can not be used because you have no coins.\n"
                                     "Would you like to watch video ads\nand get 10 coins ?"));
    h->key(platform::Key::Back); // the box answers no
    h->frames(2);
    EXPECT_EQ(s.msgBox(), nullptr);
    EXPECT_FALSE(s.play().mbShown());
    EXPECT_EQ(screenOnStack<GameLayer>(), &s); // the back key went to the box, not the screen

    // Undo takes back the step but neither the coin nor the mark that a hint was used, and that
    // mark still lowers the stars in Challenge.
    pressUndo();
    h->wait(0.35);
    EXPECT_EQ(s.stepsLabel()->text(), "0 / 18 steps");
    EXPECT_EQ(s.coinLabel()->text(), "0");
    EXPECT_TRUE(s.play().hintUsed());
    EXPECT_EQ(moved->position(), pieceCentre(mv.first, before.cells[mv.first]));
}

// While the offer is open, drags, hint and restart must do nothing: coins, steps and cell 22 keep
// their values. Once it is answered, the same drag moves the square to 27.
TEST_F(GameScreenTest, VideoOfferBlocksTouchesAndButtons) {
    GameLayer& s = open(PlayMode::Relax, 0, 3);
    pressCoins();
    ASSERT_NE(s.msgBox(), nullptr);
    EXPECT_EQ(s.msgBox()->zOrder(), 4);
    EXPECT_TRUE(hasLabelStartingWith(*s.msgBox(), "Would you like to watch video ads"));
    dragPath(cellCentre(3, 1), {{0, -175}});
    EXPECT_EQ(s.play().board().cells[22], 4);
    pressHint();
    pressRestart();
    EXPECT_EQ(s.coinLabel()->text(), "3");
    EXPECT_EQ(s.stepsLabel()->text(), "0 / 18 steps");
    ASSERT_NE(s.msgBox(), nullptr);
    // Yes: the video shows when one is loaded, and its reward adds 10 coins.
    ads.loaded["rewarded"] = true;
    // Answers through the callback in place of a tap on the box. Showing the video pays nothing by
    // itself; the coins come with deliverVideoReward, here 3 + 10 = 13.
    s.onRewardedMBClosed(CMessageBox::kResultYes);
    h->frames(1);
    EXPECT_EQ(s.msgBox(), nullptr);
    EXPECT_EQ(ads.count("show rewarded"), 1);
    deliverVideoReward(g);
    h->frames(1);
    EXPECT_EQ(s.coinLabel()->text(), "13");
    EXPECT_EQ(store().getInt(key::kCoins, -1), 13);
    dragPath(cellCentre(3, 1), {{0, -175}});
    EXPECT_EQ(s.play().board().cells[27], 4);
}

// Opening the screen with 7 or -1 gives no girl picture, as 2 does. Only pictures 0 and 1 have a
// blink.
TEST_F(GameScreenTest, GirlPictureSettings) {
    struct Case {
        int pict;
        const char* picture; // nullptr: none
        bool blinks;
    };
    const Case cases[] = {
        {0, "girl-color.png", true},   {1, "girl-line.png", true}, {2, nullptr, false},
        {3, "girl2-color.png", false}, {7, nullptr, false},        {-1, nullptr, false},
    };
    for (const Case& c : cases) {
        store().setInt(key::kGirlPicture, c.pict);
        GameLayer& s = open(PlayMode::Relax);
        if (!c.picture) {
            EXPECT_EQ(s.girlSprite(), nullptr) << c.pict;
        } else {
            ASSERT_NE(s.girlSprite(), nullptr) << c.pict;
            EXPECT_EQ(s.girlSprite()->imageName(), c.picture);
            bool sawBlink = false;
            // Waits between blinks lie in 3 to 7, so eight seconds of frames at 60 a second take
            // in at least one. For a picture that does not blink the loop runs to its end without
            // seeing one.
            for (int f = 0; f < 8 * 60 && !sawBlink; ++f) {
                h->frames(1);
                sawBlink = s.girlSprite()->imageName().find("blink") != std::string::npos;
            }
            EXPECT_EQ(sawBlink, c.blinks) << c.pict;
            if (sawBlink) {
                // A blink is over within 0.12 seconds, and by then the open picture is back and a
                // new wait has been drawn.
                h->wait(0.12);
                EXPECT_EQ(s.girlSprite()->imageName(), c.picture);
                EXPECT_GE(s.blinkWait(), 3);
                EXPECT_LE(s.blinkWait(), 7);
            }
        }
        h->stage().popScene();
        h->frames(1);
    }
}

// Compares image addresses, not names: a picture loaded again for the second blink would have the
// same name but be another object.
TEST_F(GameScreenTest, TheGirlsBlinksShowTheSamePicturesAgainWithoutReadingThemAnew) {
    store().setInt(key::kGirlPicture, 0);
    GameLayer& s = open(PlayMode::Relax);
    ASSERT_NE(s.girlSprite(), nullptr);
    // Each blink's pictures, shut then open again, as the sprite holds them.
    std::vector<std::pair<const platform::Image*, const platform::Image*>> blinks;
    bool shut = false;
    const platform::Image* shutImage = nullptr;
    // Two blinks at the longest wait of 7 take a little over 14 seconds, so 16 seconds of frames
    // is enough, and the bound ends the loop if blinking stops.
    for (int f = 0; f < 16 * 60 && blinks.size() < 2; ++f) {
        h->frames(1);
        const bool nowShut = s.girlSprite()->imageName() == "girl-color-blink.png";
        // The shut image is noted on the frame the eyes close and paired with the open one on the
        // frame they open again, so each blink adds exactly one pair.
        if (nowShut && !shut) shutImage = s.girlSprite()->image().get();
        if (!nowShut && shut) blinks.emplace_back(shutImage, s.girlSprite()->image().get());
        shut = nowShut;
    }
    ASSERT_EQ(blinks.size(), 2u);
    EXPECT_EQ(blinks[0].first, blinks[1].first);
    EXPECT_EQ(blinks[0].second, blinks[1].second);
    EXPECT_EQ(s.girlSprite()->imageName(), "girl-color.png");
}

TEST_F(GameScreenTest, SettingsChangesShowOnReturn) {
    GameLayer& s = open(PlayMode::Relax);
    store().setInt(key::kGirlPicture, 1);
    // Called directly, as if the settings screen had just closed; the girl picture is read again
    // from the store and swapped without reopening the level.
    s.onSettingsClosed();
    EXPECT_EQ(s.girlSprite()->imageName(), "girl-line.png");
    store().setInt(key::kGirlPicture, 2);
    s.onSettingsClosed();
    EXPECT_EQ(s.girlSprite(), nullptr);
    // A value the settings never write still shows a picture here, and it does not blink.
    store().setInt(key::kGirlPicture, 9);
    s.onSettingsClosed();
    ASSERT_NE(s.girlSprite(), nullptr);
    EXPECT_EQ(s.girlSprite()->imageName(), "girl2-color.png");
    // Longer than the longest wait of 7, so a picture that could blink would have done so by now.
    h->wait(8);
    EXPECT_EQ(s.girlSprite()->imageName(), "girl2-color.png");
    // Best counts reloaded: a progress reset empties them.
    saveStepsRec(g, {15});
    // Loading the counts does not touch the label, so updateNumSteps must follow.
    // onSettingsClosed, used below, does both.
    s.play().loadStepsRec();
    s.updateNumSteps();
    EXPECT_EQ(s.stepsLabel()->text(), "0 / 18 steps (best: 15)");
    saveStepsRec(g, {});
    s.onSettingsClosed();
    EXPECT_EQ(s.stepsLabel()->text(), "0 / 18 steps");
}

// Plays the shortest solution by real drags with no hint, which is what earns three stars, and
// follows the result into the store and on to level 2.
TEST_F(GameScreenTest, PlaythroughOfLevelOneByDragsThenNext) {
    GameLayer& s = open(PlayMode::Relax);
    const MoveList path = shortestSolution(s.play().board());
    ASSERT_EQ(path.size(), 9u);
    for (const Move& mv : path) playMove(mv);
    EXPECT_EQ(s.play().numSteps(), 9);
    ASSERT_NE(s.solvedLayer(), nullptr);
    EXPECT_EQ(s.solvedLayer()->verdict()->text(), "Exellent !!!");
    EXPECT_EQ(s.solvedLayer()->numStars(), 3);
    EXPECT_TRUE(s.solvedLayer()->nextButton()->isEnabled());
    // The smile, and the girl on her way out.
    EXPECT_EQ(s.girlSprite()->imageName(), "girl-color-smile.png");
    h->wait(1.2);
    // The girl stands in the two middle columns at the bottom, with her centre at about 503, and
    // slides 700 down through the exit. The tolerance of 1 covers the third that 503 leaves off.
    EXPECT_NEAR(s.girlPiece()->position().y, 503 - 700, 1.0f);
    // One character for each of 100 levels: 3 stars for the first, '=' for the second, which is
    // now open, and '-' for the other 98.
    EXPECT_EQ(store().getText(g.recKey, ""), "3=" + std::string(98, '-'));
    EXPECT_EQ(store().getText(g.stepRecKey, ""), "9,");

    pressDialogNext(); // the interstitial came and went: next goes on
    h->frames(1);
    EXPECT_EQ(g.qix, 1);
    EXPECT_EQ(s.levelLabel()->text(), "Level 2");
    EXPECT_EQ(s.stepsLabel()->text(), "0 / 20 steps");
    EXPECT_EQ(s.solvedLayer(), nullptr);
    Board level2;
    loadQuestion(level2, 1);
    EXPECT_EQ(s.play().board(), level2);
}

// Each hint must stay on a shortest path, so the number of presses equals the depth found at the
// start. A hint that wandered would need more presses and more coins.
TEST_F(GameScreenTest, HintPressesSolveInTheSolversDepth) {
    GameLayer& s = open(PlayMode::Challenge, 0, 50);
    const int depth = Solver().iddfs(s.play().board()).depth;
    int presses = 0;
    // The cap of 40 ends the loop if the hints never solve the level; the depth check below then
    // fails.
    while (!s.solvedLayer() && presses < 40) {
        pressHint();
        h->wait(0.35);
        ++presses;
    }
    EXPECT_EQ(presses, depth);
    ASSERT_NE(s.solvedLayer(), nullptr);
    // The minimum with a hint: the verdict follows the count, the stars the hint too.
    EXPECT_EQ(s.solvedLayer()->verdict()->text(), "Exellent !!!");
    EXPECT_EQ(s.solvedLayer()->numStars(), 2);
    EXPECT_EQ(s.coinLabel()->text(), std::to_string(50 - depth));
}

// Hints always finish the level in its minimum of 9, so the wasted moves set the total. 4 + 9 = 13
// is within Relax's 18 and gives "Good Job"; 12 + 9 = 21 is over it and fails, with no stars and
// next disabled. Challenge does not fail at 13 although its header says 9, but the hint holds it
// at two stars.
TEST_F(GameScreenTest, ResultDialogVerdictsAndStars) {
    struct Case {
        PlayMode mode;
        bool japanese;
        int wasted; // moves played before the hints solve it
        const char* verdict;
        int stars;
        bool next;
        int emitters;
    };
    const Case cases[] = {
        {PlayMode::Relax, false, 4, "Good Job !!!", 3, true, 2},
        {PlayMode::Relax, false, 12, "Failed.", 0, false, 0},
        {PlayMode::Relax, true, 12, "失敗", 0, false, 0},
        {PlayMode::Relax, true, 4, "グッジョブ !!!", 3, true, 2},
        {PlayMode::Challenge, true, 0, "素晴らしい !!!", 2, true, 2},
        {PlayMode::Challenge, false, 4, "Good Job !!!", 2, true, 2},
    };
    for (const Case& c : cases) {
        // A record left by an earlier case would spoil the check of recKey, so each case starts
        // with an empty store. The language is set before open, so the screen is built with it.
        openFreshStore();
        store().setInt(key::kLanguageJapanese, c.japanese ? 1 : 0);
        GameLayer& s = open(c.mode, 0, 99);
        // Squares 22 and 23 down and up again, each a move of its own.
        for (int i = 0; i < c.wasted; i += 4) {
            dragPath(cellCentre(3, 1), {{0, -175}});
            dragPath(cellCentre(3, 2), {{0, -175}});
            dragPath(cellCentre(4, 1), {{0, 175}});
            dragPath(cellCentre(4, 2), {{0, 175}});
        }
        // The squares are back where they began, so the solver still needs 9 more. If a drag
        // failed, the totals behind the table would be wrong, so the case stops here.
        ASSERT_EQ(s.play().numSteps(), c.wasted);
        for (int i = 0; i < 40 && !s.solvedLayer(); ++i) {
            pressHint();
            h->frames(1);
        }
        SolvedLayer* dlg = s.solvedLayer();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->verdict()->text(), c.verdict);
        EXPECT_EQ(dlg->numStars(), c.stars);
        EXPECT_EQ(dlg->nextButton()->isEnabled(), c.next);
        int emitters = 0;
        for (Node* n : dlg->children())
            if (auto* e = dynamic_cast<platform::FlowerEmitter*>(n)) {
                ++emitters;
                // 30 particles a star in each emitter: 90 for three stars, 60 for two. A failed
                // level has no emitter at all.
                EXPECT_EQ(e->totalParticles(), c.stars * 30);
                EXPECT_EQ(e->scaleX(), 4.0f);
            }
        EXPECT_EQ(emitters, c.emitters) << c.verdict;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(dlg->star(k)->isVisible(), c.stars > k);
            EXPECT_EQ(dlg->grayStar(k)->isVisible(), c.stars <= k);
        }
        const std::string rec = store().getText(g.recKey, "");
        // After a failure the store may hold no text or still '=' for this level; both count as
        // unsolved. A solve must have written its star digit.
        EXPECT_EQ(rec.empty() ? '=' : rec[0], c.next ? static_cast<char>('0' + c.stars) : '=')
            << c.verdict;
        h->stage().popScene();
        h->frames(1);
    }
}

TEST_F(GameScreenTest, DialogDropsInAndBounces) {
    GameLayer& s = open(PlayMode::Relax, 0, 50);
    for (int i = 0; i < 20 && !s.solvedLayer(); ++i) pressHint();
    SolvedLayer* dlg = s.solvedLayer();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->parent(), s.parent()); // over the screen, in its scene
    // No frame has run since the solving hint, so the dialog is still at its starting height above
    // the screen.
    EXPECT_GT(dlg->position().y, 700) << dlg->position().y;
    h->wait(0.3);
    EXPECT_NEAR(dlg->position().y, 0, 28.5); // bouncing, never higher than a jump
    h->wait(0.35);
    EXPECT_EQ(dlg->position(), (Vec2{0, 0}));
}

// For one second after a solve the interstitial is pending. Left alone it shows when the second is
// up; a dialog button pressed earlier uses it up at once and does nothing else, so it takes a
// second press to act.
TEST_F(GameScreenTest, InterstitialOneSecondAfterTheSolveOrConsumedByAButton) {
    GameLayer& s = open(PlayMode::Relax, 0, 50);
    ads.loaded["gameover"] = true;
    for (int i = 0; i < 20 && !s.solvedLayer(); ++i) pressHint();
    ASSERT_NE(s.solvedLayer(), nullptr);
    h->wait(0.9);
    EXPECT_EQ(ads.count("show gameover"), 0);
    h->wait(0.2);
    EXPECT_EQ(ads.count("show gameover"), 1);
    EXPECT_EQ(ads.count("cache gameover"), 1);

    // Restart within the second only shows the ad; the next press restarts.
    pressDialogRestart();
    // The ad has already been shown, so this press restarts straight away.
    EXPECT_EQ(s.solvedLayer(), nullptr);
    for (int i = 0; i < 20 && !s.solvedLayer(); ++i) pressHint();
    ads.loaded["gameover"] = true;
    // Still inside the second: next shows the ad and the level index stays 0. The wait of 1.0
    // after it passes the moment the timer would have fired, to prove that it no longer does.
    h->wait(0.7);
    pressDialogNext();
    EXPECT_EQ(ads.count("show gameover"), 2);
    EXPECT_EQ(g.qix, 0);
    EXPECT_NE(s.solvedLayer(), nullptr);
    h->wait(1.0);
    EXPECT_EQ(ads.count("show gameover"), 2); // consumed: no second show
    pressDialogNext();
    EXPECT_EQ(g.qix, 1);

    // With no ad loaded, up within the second only consumes it.
    for (int i = 0; i < 25 && !s.solvedLayer(); ++i) pressHint();
    ASSERT_NE(s.solvedLayer(), nullptr);
    // The pending second is used up even with no ad to show, so the first press stays on the
    // screen and only the second leaves it.
    pressUp();
    EXPECT_EQ(screenOnStack<GameLayer>(), &s);
    pressUp();
    h->frames(2);
    EXPECT_EQ(screenOnStack<GameLayer>(), nullptr);
    EXPECT_EQ(h->stage().sceneCount(), 1u);
}

TEST_F(GameScreenTest, NextOnTheLastLevelDoesNothing) {
    GameLayer& s = open(PlayMode::Relax, 99, 200);
    for (int i = 0; i < 200 && !s.solvedLayer(); ++i) pressHint();
    ASSERT_NE(s.solvedLayer(), nullptr);
    // Past the second of the pending ad. Without this wait next would be swallowed for that reason
    // and the test would prove nothing about the last level, index 99 of 100.
    h->wait(1.1);
    pressDialogNext();
    EXPECT_EQ(g.qix, 99);
    EXPECT_NE(s.solvedLayer(), nullptr);
    pressDialogRestart();
    EXPECT_EQ(s.solvedLayer(), nullptr);
    // Only the count is compared, so the test does not depend on this level's step limit.
    EXPECT_EQ(s.stepsLabel()->text().substr(0, 2), "0 ");
}

TEST_F(GameScreenTest, BackKeyLeavesAndNoRewardReachesAGoneScreen) {
    GameLayer& s = open(PlayMode::Relax, 0, 4);
    (void)s;
    // The reward is delivered before any frame runs, while the screen is still on its way out, and
    // the coins must stay at 4 even then.
    h->key(platform::Key::Back);
    deliverVideoReward(g); // gone from the rewards before the pop
    EXPECT_EQ(g.coins, 4);
    h->frames(2);
    EXPECT_EQ(h->stage().sceneCount(), 1u);

    // A screen that goes without doBack (the stack torn down) clears it too.
    open(PlayMode::Relax, 0, 4);
    h->stage().popScene();
    h->frames(2);
    EXPECT_EQ(screenOnStack<GameLayer>(), nullptr);
}

TEST_F(GameScreenTest, SettingsButtonPushesTheSettingsScreenUnlessTheDialogIsOpen) {
    GameLayer& s = open(PlayMode::Relax, 0, 50);
    // The settings button. The bar's buttons stand at sixths of the 800 width: undo at 133.333,
    // restart at 266.667, hint at 533.333 and settings at 666.667.
    tapAt({666.667f, 211.667f});
    h->frames(1);
    EXPECT_EQ(h->stage().sceneCount(), 3u);
    h->stage().popScene();
    h->frames(2);
    for (int i = 0; i < 20 && !s.solvedLayer(); ++i) pressHint();
    ASSERT_NE(s.solvedLayer(), nullptr);
    tapAt({666.667f, 211.667f});
    pressCoins();
    h->frames(1);
    // Still the base scene and the game: with the dialog open, neither settings nor coins reacts.
    EXPECT_EQ(h->stage().sceneCount(), 2u);
    EXPECT_EQ(s.msgBox(), nullptr);
}

TEST_F(GameScreenTest, ButtonsPressedWhileAPieceIsHeld) {
    GameLayer& s = open(PlayMode::Relax, 0, 5);
    Piece* square = s.pieceAt(22);
    // Undo with another finger: the drag ends where the finger is, then the move is undone.
    h->down(cellCentre(3, 1), 0);
    h->frames(1);
    // Eight steps of 25 make 200, past the full 175, so the move to 27 is already recorded while
    // the finger is down. Undo then has something to take back.
    for (int i = 1; i <= 8; ++i) {
        h->move(cellCentre(3, 1) + Vec2{0, -25.0f * static_cast<float>(i)}, 0);
        h->frames(1);
    }
    EXPECT_EQ(s.play().moves(), (MoveList{{22, 27}}));
    h->down({133.333f, 211.667f}, 1);
    h->frames(1);
    h->up({133.333f, 211.667f}, 1);
    h->frames(1);
    EXPECT_FALSE(s.drag().holding());
    EXPECT_TRUE(s.play().moves().empty());
    // The first finger lifts after its drag has been ended for it. This late release must not play
    // the move again.
    h->up(cellCentre(3, 1) + Vec2{0, -200}, 0);
    h->wait(0.4);
    EXPECT_EQ(s.pieceAt(22), square);
    EXPECT_EQ(square->position(), pieceCentre(22, 4));
    EXPECT_EQ(s.play().board().cells[22], 4);

    // Restart with another finger: the new level's pieces stand, nothing is held.
    h->down(cellCentre(3, 1), 0);
    h->frames(1);
    h->move(cellCentre(3, 1) + Vec2{0, -60}, 0);
    h->frames(1);
    h->down({266.667f, 211.667f}, 1);
    h->frames(1);
    h->up({266.667f, 211.667f}, 1);
    h->frames(1);
    EXPECT_FALSE(s.drag().holding());
    // The old finger goes on for a full cell and lifts. The drag died with the restart, so the
    // fresh level must stay untouched.
    h->move(cellCentre(3, 1) + Vec2{0, -175}, 0);
    h->up(cellCentre(3, 1) + Vec2{0, -175}, 0);
    h->frames(1);
    Board level1;
    loadQuestion(level1, 0);
    EXPECT_EQ(s.play().board(), level1);
    EXPECT_EQ(s.stepsLabel()->text(), "0 / 18 steps");
}

// Holds the square at 28 a little over half way towards the empty 27, then lets a hint fill 27
// from 22. The way that was free when the drag began is now shut, so the held square must return
// to 28 whether it is released at 100 or pushed on to 180, past the full step.
TEST_F(GameScreenTest, AHintThatFillsTheCellAHeldPieceHeadsForStopsItsStep) {
    GameLayer& s = open(PlayMode::Relax, 0, 5);
    pressHint(); // level 1 opens with (23, 28), then (22, 27)
    h->wait(0.35);
    ASSERT_EQ(s.play().moves(), (MoveList{{23, 28}}));
    Piece* held = s.pieceAt(28);
    Piece* hinted = s.pieceAt(22);
    const Vec2 at = cellCentre(4, 2);
    struct Case {
        const char* name;
        Vec2 releasedAt; // before the step's end: snapped on release; past it: committed
    };
    for (const Case& c :
         {Case{"release", at + Vec2{-100, 0}}, Case{"full cell", at + Vec2{-180, 0}}}) {
        h->down(at, 0);
        h->frames(1);
        // 100 of 175 is past half, so without the hint a release here would snap the square to 27.
        for (int i = 1; i <= 4; ++i) {
            h->move(at + Vec2{-25.0f * static_cast<float>(i), 0}, 0);
            h->frames(1);
        }
        // A second finger on the hint: the square at 22 drops into 27.
        h->down({533.333f, 211.667f}, 1);
        h->frames(1);
        h->up({533.333f, 211.667f}, 1);
        h->frames(1);
        ASSERT_EQ(s.play().board().cells[27], 4) << c.name;
        h->move(c.releasedAt, 0);
        h->frames(1);
        h->up(c.releasedAt, 0);
        h->wait(0.35);
        // Had the step gone through, two squares would share cell 27; the move list would also
        // carry a third move.
        EXPECT_TRUE(s.play().board().check()) << c.name;
        EXPECT_EQ(s.play().board().cells[28], 4) << c.name;
        EXPECT_EQ(s.play().moves(), (MoveList{{23, 28}, {22, 27}})) << c.name;
        EXPECT_EQ(s.pieceAt(28), held) << c.name;
        EXPECT_EQ(s.pieceAt(27), hinted) << c.name;
        EXPECT_EQ(held->position(), pieceCentre(28, 4)) << c.name;
        // Takes back only the hint's move, which empties 27 again for the second case. Undo
        // returns no coin, so the test spends three of its five.
        pressUndo();
        h->wait(0.35);
    }
}

} // namespace
