// The game screen by keyboard, through the stage's real key presses: the cursor and its
// marker, one-cell slides under the drag's step rule, the shortcuts beside their buttons,
// and redo.
#include "core/solver.h"
#include "game/game_layer.h"
#include "levels/level_pack.h"
#include "platform/scene/stage.h"
#include "play/board_geometry.h"
#include "tests/game_screen/board_key_driver.h"
#include "tests/game_screen/screen_fixture.h"
#include "tests/support/screen_lookup.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Key;
using platform::KeyPress;
using platform::Vec2;

namespace {

// Level 1, rows from the top (4 small squares, the girl G, 1x3 pieces I):
//   4 4 4 4 / 4 G G 4 / I G G I / I 4 4 I / I . . I
// The square at 22 has the two empty cells 27 and 28 below it.
constexpr int kSquare = 22;

// Moves sum their float steps: a picture ends a hair from its cell.
void expectAt(const platform::Node& node, Vec2 at) {
    EXPECT_NEAR(node.position().x, at.x, 0.01f);
    EXPECT_NEAR(node.position().y, at.y, 0.01f);
}

class GameKeysTest : public ScreenTest {
protected:
    void stroke(Key k) {
        KeyPress p;
        p.key = k;
        h->stroke(p);
        h->frames(1);
    }
    void letter(char c, bool ctrl = false, bool shift = false) {
        KeyPress p;
        p.letter = c;
        p.ctrl = ctrl;
        p.shift = shift;
        h->stroke(p);
        h->frames(1);
    }
    void strokes(const std::vector<Key>& keys) {
        for (Key k : keys) stroke(k);
    }
    // Plays a move by keys; the marker must already show.
    void keyMove(const Move& mv) {
        const std::vector<Key> keys = keysForMove(game().boardKeys(), game().play().board(), mv);
        ASSERT_FALSE(keys.empty()) << mv.first << " -> " << mv.second;
        strokes(keys);
    }
    // Level 1 solved by keys, without a frame between them.
    void solveByKeys() {
        static const MoveList path = [] {
            Board level1;
            loadQuestion(level1, 0);
            return shortestSolution(level1);
        }();
        stroke(Key::Down); // shows the marker
        for (const Move& mv : path) {
            for (Key k : keysForMove(game().boardKeys(), game().play().board(), mv)) {
                KeyPress p;
                p.key = k;
                h->stroke(p);
            }
        }
        h->frames(1);
    }
    bool markerShown() {
        platform::FrameNode* m = game().cursorMarker();
        return m && m->isVisible();
    }
};

TEST_F(GameKeysTest, KeyboardSlidesFollowTheStepRuleOfADrag) {
    GameLayer& s = open(PlayMode::Relax);
    Piece* square = s.pieceAt(kSquare);
    EXPECT_FALSE(markerShown());
    stroke(Key::Down); // the first key only shows the cursor, on the girl
    ASSERT_TRUE(markerShown());
    EXPECT_EQ(s.boardKeys().cursor(), 12);
    EXPECT_EQ(s.cursorMarker()->position(), s.girlPiece()->position());
    EXPECT_EQ(s.cursorMarker()->contentSize().width, 350);
    stroke(Key::Down);
    ASSERT_EQ(s.boardKeys().cursor(), kSquare);
    EXPECT_EQ(s.cursorMarker()->position(), square->position());
    EXPECT_EQ(s.cursorMarker()->contentSize().width, 175);

    stroke(Key::Enter);
    ASSERT_TRUE(s.boardKeys().holding());
    struct Step {
        Key key;
        MoveList moves;
        int steps;
        int head; // where the square stands after the key
    };
    const Step steps[] = {
        {Key::Down, {{22, 27}}, 1, 27},
        {Key::Right, {{22, 28}}, 1, 28}, // the same piece: still one move
        {Key::Right, {{22, 28}}, 1, 28}, // blocked by the 1x3 piece
        {Key::Down, {{22, 28}}, 1, 28},  // blocked by the frame
        {Key::Left, {{22, 27}}, 1, 27},
        {Key::Up, {}, 0, 22}, // straight back: the step is taken back
        {Key::Down, {{22, 27}}, 1, 27},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(static_cast<int>(st.key));
        stroke(st.key);
        EXPECT_EQ(s.play().moves(), st.moves);
        EXPECT_EQ(s.play().numSteps(), st.steps);
        EXPECT_EQ(s.stepsLabel()->text(), std::to_string(st.steps) + " / 18 steps");
        EXPECT_EQ(s.play().board().cells[st.head], 4);
        EXPECT_EQ(s.pieceAt(st.head), square);
        h->wait(0.15);
        expectAt(*square, pieceCentre(st.head, 4));
        EXPECT_EQ(s.cursorMarker()->position(), square->position());
    }
    EXPECT_EQ(soundCount(), 0);

    // Escape puts the piece down like a release and keeps the screen; the next one leaves.
    ASSERT_TRUE(s.boardKeys().holding());
    h->key(Key::Back);
    h->frames(1);
    EXPECT_FALSE(s.boardKeys().holding());
    EXPECT_EQ(soundCount(), 1);
    EXPECT_NE(screenOnStack<GameLayer>(), nullptr);
    // Put down, the arrows move the cursor again and a new pick-up starts a new move.
    stroke(Key::Right);
    EXPECT_EQ(s.boardKeys().cursor(), 23);
    strokes({Key::Enter, Key::Down, Key::Enter});
    EXPECT_EQ(s.play().moves(), (MoveList{{22, 27}, {23, 28}}));
    EXPECT_EQ(s.play().numSteps(), 2);
    EXPECT_EQ(soundCount(), 2);
}

TEST_F(GameKeysTest, ATouchHidesTheMarkerAndPutsDownAPieceHeldByKeys) {
    GameLayer& s = open(PlayMode::Relax);
    strokes({Key::Down, Key::Down, Key::Enter, Key::Down});
    ASSERT_TRUE(s.boardKeys().holding());
    tapAt({400, 60}); // below the board, on nothing
    h->frames(1);
    EXPECT_FALSE(markerShown());
    EXPECT_FALSE(s.boardKeys().holding());
    EXPECT_EQ(soundCount(), 1);
    // The next key only brings the marker back where the cursor was.
    stroke(Key::Left);
    EXPECT_TRUE(markerShown());
    EXPECT_EQ(s.boardKeys().cursor(), 27);
    // A drag moves the picture and takes the cursor with it.
    dragPath(cellCentre(4, 1), {{0, 175}});
    stroke(Key::Up);
    h->wait(0.2);
    EXPECT_EQ(s.boardKeys().cursor(), 22);
    expectAt(*s.cursorMarker(), pieceCentre(22, 4));
}

TEST_F(GameKeysTest, TabGoesRoundTheButtonsAndBackToTheBoard) {
    GameLayer& s = open(PlayMode::Relax);
    platform::Stage& stage = h->stage();
    platform::Scene& scene = *stage.runningScene();
    stroke(Key::Down);
    stroke(Key::Tab);
    EXPECT_TRUE(stage.focusRing().showsIn(scene));
    EXPECT_FALSE(markerShown());
    const std::size_t buttons = platform::FocusRing::candidates(scene).size();
    // The up arrow, the five under the board, and Relax's switch of the exit counter.
    ASSERT_EQ(buttons, 7u);
    // While the ring shows, the arrows are the ring's, not the board's.
    stroke(Key::Down);
    EXPECT_EQ(s.boardKeys().cursor(), 12);
    EXPECT_TRUE(stage.focusRing().showsIn(scene));
    while (stage.focusRing().focusedIn(scene) != platform::FocusRing::candidates(scene).back())
        stroke(Key::Tab);
    stroke(Key::Tab);
    EXPECT_FALSE(stage.focusRing().isShown());
    EXPECT_TRUE(markerShown());
    stroke(Key::Down);
    EXPECT_EQ(s.boardKeys().cursor(), kSquare);
    // Tab again starts at the first button.
    stroke(Key::Tab);
    EXPECT_EQ(stage.focusRing().focusedIn(scene), platform::FocusRing::candidates(scene).front());
}

// Each shortcut against its button, in the three situations: playing (with a move undone, so
// redo has one), the video offer open, the result dialog open. The key must leave the screen
// exactly as the button does; redo has no button.
TEST_F(GameKeysTest, ShortcutsDoWhatTheirButtonsDoAndAreRefusedWhereTheyAre) {
    enum class Situation { Playing, OfferOpen, DialogOpen };
    struct Shortcut {
        const char* name;
        char letter;
        bool ctrl, shift;
        Vec2 button; // {0, 0}: none
    };
    const Shortcut shortcuts[] = {
        {"H", 'h', false, false, {533.333f, 211.667f}},
        {"U", 'u', false, false, {133.333f, 211.667f}},
        {"Ctrl+Z", 'z', true, false, {133.333f, 211.667f}},
        {"R", 'r', false, false, {266.667f, 211.667f}},
        {"Ctrl+Y", 'y', true, false, {}},
        {"Ctrl+Shift+Z", 'z', true, true, {}},
    };
    struct State {
        Board board;
        MoveList moves;
        int steps, coins;
        bool dialog, box, hinted, adDue;
        bool operator==(const State&) const = default;
    };
    auto setUp = [&](Situation situation) -> GameLayer& {
        // Back to the plain scene under the screen of the case before.
        if (h->stage().sceneCount() > 1) h->stage().popScene();
        h->frames(2);
        GameLayer& s = open(PlayMode::Relax, 0, 5);
        if (situation == Situation::DialogOpen) {
            solveByKeys();
            EXPECT_TRUE(s.play().solvedDlgOpen());
            return s;
        }
        stroke(Key::Down);
        keyMove({22, 27});
        keyMove({23, 28});
        letter('u');
        EXPECT_EQ(s.play().moves(), (MoveList{{22, 27}}));
        if (situation == Situation::OfferOpen) {
            pressCoins();
            EXPECT_NE(s.msgBox(), nullptr);
        }
        return s;
    };
    auto state = [](GameLayer& s) {
        const LevelPlay& p = s.play();
        return State{p.board(),         p.moves(),   p.numSteps(), g.coins,
                     p.solvedDlgOpen(), p.mbShown(), p.hintUsed(), p.inteAdPending()};
    };
    for (Situation situation : {Situation::Playing, Situation::OfferOpen, Situation::DialogOpen}) {
        for (const Shortcut& sc : shortcuts) {
            SCOPED_TRACE(std::string(sc.name) + " in situation " +
                         std::to_string(static_cast<int>(situation)));
            GameLayer& byKey = setUp(situation);
            const State before = state(byKey);
            letter(sc.letter, sc.ctrl, sc.shift);
            h->frames(2);
            const State afterKey = state(byKey);
            if (sc.button.x != 0) {
                GameLayer& byButton = setUp(situation);
                ASSERT_EQ(state(byButton), before);
                tapAt(sc.button);
                h->frames(2);
                EXPECT_EQ(state(byButton), afterKey);
            }
            // The offer refuses them all; under the result only restart acts (its first
            // press consumes the interstitial).
            const bool acts = situation == Situation::Playing ||
                              (situation == Situation::DialogOpen && sc.letter == 'r');
            EXPECT_EQ(!(afterKey == before), acts);
        }
    }
}

TEST_F(GameKeysTest, RedoReplaysUndoneMovesUntilANewMove) {
    GameLayer& s = open(PlayMode::Relax, 0, 5);
    Piece* first = s.pieceAt(22);
    Piece* second = s.pieceAt(23);
    stroke(Key::Down);
    keyMove({22, 27});
    keyMove({23, 28});
    letter('z', true);
    letter('u');
    h->wait(0.4);
    EXPECT_TRUE(s.play().moves().empty());
    expectAt(*first, pieceCentre(22, 4));

    letter('y', true);
    h->wait(0.4);
    EXPECT_EQ(s.play().moves(), (MoveList{{22, 27}}));
    EXPECT_EQ(s.stepsLabel()->text(), "1 / 18 steps");
    EXPECT_EQ(s.pieceAt(27), first);
    expectAt(*first, pieceCentre(27, 4));
    letter('z', true, true);
    h->wait(0.4);
    EXPECT_EQ(s.play().moves(), (MoveList{{22, 27}, {23, 28}}));
    EXPECT_EQ(s.pieceAt(28), second);
    expectAt(*second, pieceCentre(28, 4));
    letter('y', true); // nothing left to redo
    EXPECT_EQ(s.play().numSteps(), 2);

    // A new slide after an undo ends the chain, even one that carries the last move on.
    letter('u');
    h->wait(0.4);
    keyMove({27, 28});
    EXPECT_EQ(s.play().moves(), (MoveList{{22, 28}}));
    letter('y', true);
    h->wait(0.4);
    EXPECT_EQ(s.play().moves(), (MoveList{{22, 28}}));
    EXPECT_EQ(s.pieceAt(23), second);
    expectAt(*second, pieceCentre(23, 4));
}

TEST_F(GameKeysTest, TheResultDialogsButtonsByKeysAndNextLevel) {
    GameLayer& s = open(PlayMode::Relax);
    solveByKeys();
    ASSERT_NE(s.solvedLayer(), nullptr);
    EXPECT_EQ(s.play().numSteps(), 9);
    EXPECT_FALSE(markerShown());
    h->wait(1.2);
    platform::Scene& scene = *h->stage().runningScene();
    // The dialog keeps the ring on its own buttons: restart and next, then the best solution
    // and the review.
    const auto candidates = platform::FocusRing::candidates(scene);
    ASSERT_EQ(candidates.size(), 4u);
    EXPECT_EQ(candidates[0], s.solvedLayer()->restartButton());
    EXPECT_EQ(candidates[1], s.solvedLayer()->nextButton());
    EXPECT_EQ(candidates[2], s.solvedLayer()->watchButton());
    EXPECT_EQ(candidates[3], s.solvedLayer()->reviewButton());
    stroke(Key::Right); // shows the ring
    stroke(Key::Right);
    EXPECT_EQ(h->stage().focusRing().focusedIn(scene), s.solvedLayer()->nextButton());
    for (int i = 0; i < 4; ++i) stroke(Key::Tab);
    EXPECT_EQ(h->stage().focusRing().focusedIn(scene), s.solvedLayer()->nextButton());
    stroke(Key::Enter);
    h->frames(1);
    EXPECT_EQ(g.qix, 1);
    EXPECT_EQ(s.solvedLayer(), nullptr);
    EXPECT_EQ(s.levelLabel()->text(), "Level 2");
}

} // namespace
