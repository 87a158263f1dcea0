// The puzzle creator's screens played from launch through the headless stage: by touch and by
// keys alone, the editor's verdict and hardest start, a made, a generated and today's puzzle
// played, and share codes typed in, good and bad.
#include "core/daily_puzzle.h"
#include "core/share_code.h"
#include "creator/code_entry_layer.h"
#include "creator/editor_layer.h"
#include "creator/my_puzzles_layer.h"
#include "game/game_layer.h"
#include "levels/global.h"
#include "levels/level_pack.h"
#include "levels/saved_puzzles.h"
#include "levels/store_keys.h"
#include "platform/menu/focus_ring.h"
#include "platform/scene/stage.h"
#include "play/puzzle_editor.h"
#include "shell/navigation.h"
#include "tests/shell_screens/shell_fixture.h"
#include "tests/support/design_frame.h"
#include "tests/support/screen_lookup.h"
#include "title/top_layer.h"

#include <SDL_clipboard.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

constexpr shelltest::Day kDay{2026, 12, 25};
// The hint button of the game screen.
constexpr Vec2 kHintButton{533.333f, 211.667f};
// The back arrow of the creator's screens.
constexpr Vec2 kUpArrow{40, 1360};

// The girl at the top left and small squares everywhere else but the two bottom right cells.
constexpr int kGirlCell = 6;
constexpr int kSquareCells[] = {8, 9, 13, 14, 16, 17, 18, 19, 21, 22, 23, 24, 26, 27};

class CreatorTest : public shelltest::ShellTest {
protected:
    TopLayer* title() { return screenOnStack<TopLayer>(); }
    MyPuzzlesLayer* puzzles() { return screenOnStack<MyPuzzlesLayer>(); }
    EditorLayer* editor() { return screenOnStack<EditorLayer>(); }
    CodeEntryLayer* codeEntry() { return screenOnStack<CodeEntryLayer>(); }
    GameLayer* game() { return screenOnStack<GameLayer>(); }
    Node& running() { return *stage().runningScene(); }

    void tapText(const std::string& text) {
        Label* shown = label(text);
        ASSERT_NE(shown, nullptr) << text;
        ASSERT_NE(shown->parent(), nullptr);
        tapNode(*shown->parent());
    }
    void longPressCell(Button& cell) {
        const Size size = cell.contentSize();
        const Vec2 at = cell.toWorld({size.width / 2, size.height / 2});
        headless().down(at);
        headless().wait(0.8);
        headless().up(at);
        headless().frames(2);
    }
    void tapAnswerIn(Node& box, const std::string& text) {
        std::vector<Label*> shown;
        shelltest::collectLabels(box, shown);
        for (Label* l : shown)
            if (l->text() == text) return tapNode(*l);
        FAIL() << text;
    }
    // An answer of the editor's open box: its caption lies over its button.
    void tapAnswer(const std::string& text) {
        ASSERT_NE(editor()->openBox(), nullptr);
        std::vector<Label*> shown;
        shelltest::collectLabels(*editor()->openBox(), shown);
        for (Label* l : shown)
            if (l->text() == text) return tapNode(*l);
        FAIL() << text;
    }
    void openMyPuzzles() {
        launch(kDay);
        ASSERT_NE(title()->puzzlesButton(), nullptr);
        tapNode(*title()->puzzlesButton());
        settle();
        ASSERT_NE(puzzles(), nullptr);
    }
    // Frames until the sliced work of the screen shown has opened the game screen.
    bool waitForGame(int maxFrames = 6000) {
        for (int i = 0; i < maxFrames && !game(); ++i) headless().frames(1);
        settle();
        return game() != nullptr;
    }
    void waitForVerdict() {
        for (int i = 0; i < 2000 && editor()->editor().verdict().kind == VerdictKind::Checking; ++i)
            headless().frames(1);
    }
    std::string verdictShown() { return editor()->verdictLabel()->text(); }

    // By keys alone: Tab until the ring is on `target`, then Enter.
    void press(Button* target) {
        ASSERT_NE(target, nullptr);
        FocusRing& ring = stage().focusRing();
        for (int i = 0; i < 80 && ring.focusedIn(running()) != target; ++i)
            headless().stroke({Key::Tab});
        ASSERT_EQ(ring.focusedIn(running()), target);
        headless().stroke({Key::Enter});
        headless().frames(1);
    }
    Button* buttonWithText(const std::string& text) {
        Label* shown = label(text);
        return shown ? dynamic_cast<Button*>(shown->parent()) : nullptr;
    }

    // Presses the hint button until the result dialog shows.
    int solveByHints() {
        int presses = 0;
        while (game() && !game()->solvedLayer() && presses < 300) {
            headless().tap(kHintButton);
            headless().frames(20);
            ++presses;
        }
        return presses;
    }
};

TEST_F(CreatorTest, MakeAPuzzleByTouchTakeItsHardestStartShareAndPlayItToTheResult) {
    openMyPuzzles();
    tapText("Make a puzzle");
    settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(verdictShown(), "Place the girl");

    headless().tap(EditorLayer::cellCentre(kGirlCell));
    EXPECT_EQ(verdictShown(), "Two cells must stay empty: now 16");
    tapNode(*editor()->paletteButton(1));
    for (int cell : kSquareCells) headless().tap(EditorLayer::cellCentre(cell));
    waitForVerdict();
    const Verdict made = editor()->editor().verdict();
    ASSERT_EQ(made.kind, VerdictKind::Solvable);
    EXPECT_EQ(verdictShown(), "Solvable in " + std::to_string(made.number) + " moves");

    // A tap on a piece takes it away; undo puts it back.
    headless().tap(EditorLayer::cellCentre(27));
    EXPECT_EQ(verdictShown(), "Two cells must stay empty: now 3");
    tapText("Undo");
    waitForVerdict();
    EXPECT_EQ(editor()->editor().verdict(), made);

    tapText("Hardest start");
    waitForVerdict();
    const Verdict hardest = editor()->editor().verdict();
    ASSERT_EQ(hardest.kind, VerdictKind::Solvable);
    EXPECT_GE(hardest.number, made.number);
    const Board start = editor()->editor().draft();

    tapText("Share");
    const std::string code = encodeShareCode(start);
    EXPECT_EQ(editor()->codeText()->text(), code + " (copied)");
    EXPECT_EQ(editor()->shareHowTo()->text(), "Open it with Enter a code in My puzzles");
    if (char* clip = SDL_GetClipboardText()) {
        EXPECT_EQ(std::string(clip), code);
        SDL_free(clip);
    }

    tapText("Save");
    EXPECT_EQ(editor()->codeText()->text(), "Saved as puzzle 1");
    ASSERT_EQ(loadSavedPuzzles().size(), 1u);
    EXPECT_EQ(loadSavedPuzzles()[0].board, start);
    EXPECT_EQ(loadSavedPuzzles()[0].minSteps, hardest.number);

    tapText("Play");
    settle();
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->levelLabel()->text(), "Puzzle 1");
    EXPECT_EQ(game()->play().board(), start);
    EXPECT_EQ(game()->stepsLabel()->text(), "0 / " + std::to_string(hardest.number) + " steps");
    EXPECT_EQ(solveByHints(), hardest.number);
    ASSERT_NE(game()->solvedLayer(), nullptr);
    EXPECT_TRUE(g.isPassed);
    // Its result is kept with the saved puzzle: hints were used, so two stars.
    EXPECT_EQ(loadSavedPuzzles()[0].best, hardest.number);
    EXPECT_EQ(loadSavedPuzzles()[0].stars, 2);
    // The levels' progress is not touched by a puzzle of the player's.
    EXPECT_EQ(store().getText("recBasicPackChallenge", "absent"), "absent");
    EXPECT_EQ(store().getText("stepRecChallenge", "absent"), "absent");
}

TEST_F(CreatorTest, LeavingTheEditorWithUnsavedChangesAsksToSaveDiscardOrStay) {
    auto makeSolvable = [this] {
        headless().tap(EditorLayer::cellCentre(kGirlCell));
        tapNode(*editor()->paletteButton(1));
        for (int cell : kSquareCells) headless().tap(EditorLayer::cellCentre(cell));
        waitForVerdict();
        ASSERT_EQ(editor()->editor().verdict().kind, VerdictKind::Solvable);
    };
    openMyPuzzles();
    // Nothing placed: back leaves at once.
    tapText("Make a puzzle");
    settle();
    headless().key(Key::Back);
    settle();
    ASSERT_EQ(editor(), nullptr);

    // Stay, by its button and by the back key, keeps the draft.
    tapText("Make a puzzle");
    settle();
    headless().tap(EditorLayer::cellCentre(kGirlCell));
    const Board draft = editor()->editor().draft();
    headless().key(Key::Back);
    headless().frames(2);
    ASSERT_NE(editor()->openBox(), nullptr);
    EXPECT_NE(label("Your changes are not saved. Save them?"), nullptr);
    tapAnswer("Stay");
    EXPECT_EQ(editor()->openBox(), nullptr);
    headless().tap(kUpArrow);
    headless().frames(2);
    ASSERT_NE(editor()->openBox(), nullptr);
    headless().key(Key::Back);
    headless().frames(2);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->openBox(), nullptr);
    EXPECT_EQ(editor()->editor().draft(), draft);

    // Save with no solvable puzzle says why and stays; Discard leaves, saving nothing.
    headless().key(Key::Back);
    headless().frames(2);
    tapAnswer("Save");
    EXPECT_EQ(editor()->codeText()->text(), "Only a solvable puzzle can be saved");
    ASSERT_NE(editor(), nullptr);
    headless().key(Key::Back);
    headless().frames(2);
    tapAnswer("Discard");
    settle();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(loadSavedPuzzles().empty());

    // Save leaves with the puzzle saved.
    tapText("Make a puzzle");
    settle();
    makeSolvable();
    const Board solvable = editor()->editor().draft();
    headless().key(Key::Back);
    headless().frames(2);
    tapAnswer("Save");
    settle();
    EXPECT_EQ(editor(), nullptr);
    ASSERT_EQ(loadSavedPuzzles().size(), 1u);
    EXPECT_EQ(loadSavedPuzzles()[0].board, solvable);

    // In Japanese the question and its answers are in Japanese.
    store().setInt(key::kLanguageJapanese, 1);
    openMyPuzzles();
    tapText("パズルを作る");
    settle();
    headless().tap(EditorLayer::cellCentre(kGirlCell));
    headless().key(Key::Back);
    headless().frames(2);
    EXPECT_NE(label("変更が保存されていません。保存しますか？"), nullptr);
    for (const char* answer : {"保存", "破棄", "続ける"})
        EXPECT_NE(label(answer), nullptr) << answer;
}

TEST_F(CreatorTest, ASavedPuzzleIsPlayedEditedOrDeletedFromItsLongPressOrKeyAndADeleteUndone) {
    Board level1, level2;
    loadQuestion(level1, 0);
    loadQuestion(level2, 1);
    launch(kDay);
    ASSERT_EQ(savePuzzle(level1, 9), 0);
    ASSERT_EQ(savePuzzle(level2, 10), 1);
    tapNode(*title()->puzzlesButton());
    settle();
    auto boxAnswer = [this](const std::string& text) -> Node* {
        if (!puzzles()->openBox()) return nullptr;
        std::vector<Label*> shown;
        shelltest::collectLabels(*puzzles()->openBox(), shown);
        for (Label* l : shown)
            if (l->text() == text) return l;
        return nullptr;
    };
    auto answer = [&](const std::string& text) {
        Node* at = boxAnswer(text);
        ASSERT_NE(at, nullptr) << text;
        tapNode(*at);
    };
    auto longPress = [this](Button& cell) {
        const Size s = cell.contentSize();
        const Vec2 at = cell.toWorld({s.width / 2, s.height / 2});
        headless().down(at);
        headless().wait(0.8);
        headless().up(at);
        headless().frames(2);
    };

    // A short tap still plays; a long press opens the choice and plays nothing.
    longPress(*puzzles()->puzzleCell(0));
    ASSERT_NE(puzzles()->openBox(), nullptr);
    EXPECT_EQ(game(), nullptr);
    for (const char* c : {"Play", "Edit", "Delete", "Cancel"})
        EXPECT_NE(boxAnswer(c), nullptr) << c;
    answer("Cancel");
    EXPECT_EQ(puzzles()->openBox(), nullptr);

    // Delete asks first; No keeps it, Yes takes it off the list; undo puts it back in place.
    longPress(*puzzles()->puzzleCell(0));
    answer("Delete");
    EXPECT_NE(label("Delete puzzle 1?"), nullptr);
    headless().stroke({Key::Other, 'n'});
    EXPECT_EQ(loadSavedPuzzles().size(), 2u);
    longPress(*puzzles()->puzzleCell(0));
    answer("Delete");
    headless().stroke({Key::Other, 'y'});
    ASSERT_EQ(loadSavedPuzzles().size(), 1u);
    EXPECT_EQ(loadSavedPuzzles()[0].board, level2);
    ASSERT_TRUE(puzzles()->undoDeleteButton()->isVisible());
    tapNode(*puzzles()->undoDeleteButton());
    ASSERT_EQ(loadSavedPuzzles().size(), 2u);
    EXPECT_EQ(loadSavedPuzzles()[0].board, level1);
    EXPECT_EQ(loadSavedPuzzles()[0].minSteps, 9);
    headless().frames(1);
    EXPECT_FALSE(puzzles()->undoDeleteButton()->isVisible());

    // By keys: M on the focused cell, then Edit: the editor changes the puzzle, saved over it.
    FocusRing& ring = stage().focusRing();
    for (int i = 0; i < 40 && ring.focusedIn(running()) != puzzles()->puzzleCell(1); ++i)
        headless().stroke({Key::Tab});
    ASSERT_EQ(ring.focusedIn(running()), puzzles()->puzzleCell(1));
    headless().stroke({Key::Other, 'm'});
    answer("Edit");
    settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->editingIndex(), 1);
    EXPECT_NE(label("Edit puzzle 2"), nullptr);
    EXPECT_EQ(editor()->editor().draft(), level2);
    EXPECT_FALSE(editor()->hasUnsavedChanges());
    tapText("Hardest start");
    waitForVerdict();
    const Board hardest = editor()->editor().draft();
    ASSERT_NE(hardest, level2);
    tapText("Save");
    ASSERT_NE(editor()->openBox(), nullptr);
    tapAnswer("Replace");
    ASSERT_EQ(loadSavedPuzzles().size(), 2u);
    EXPECT_EQ(loadSavedPuzzles()[1].board, hardest);
    headless().key(Key::Back);
    settle();
    ASSERT_NE(puzzles(), nullptr);

    // A delete is undone only until the screen is left.
    longPress(*puzzles()->puzzleCell(1));
    answer("Delete");
    headless().stroke({Key::Other, 'y'});
    ASSERT_EQ(loadSavedPuzzles().size(), 1u);
    tapText("Make a puzzle");
    settle();
    headless().key(Key::Back);
    settle();
    headless().frames(1);
    EXPECT_FALSE(puzzles()->undoDeleteButton()->isVisible());
    EXPECT_EQ(loadSavedPuzzles().size(), 1u);
}

// On a phone page 360 x 740 CSS pixels the design's 800 units span its width: a unit is 0.45 px.
constexpr float kPhoneScale = 360.0f / 800;

// Every shown button under `root` (a box's alone while one is open), with its tap area on screen.
std::vector<std::pair<Button*, Rect>> tapAreas(Node& root) {
    std::vector<std::pair<Button*, Rect>> out;
    std::vector<Node*> open{&root};
    while (!open.empty()) {
        Node* n = open.back();
        open.pop_back();
        if (!n->isVisible()) continue;
        if (auto* b = dynamic_cast<Button*>(n)) {
            Rect r = b->hitRect();
            // What lies past the screen's edges takes no tap.
            const float x0 = std::max(r.origin.x, 0.0f), y0 = std::max(r.origin.y, 0.0f);
            const float x1 = std::min(r.origin.x + r.size.width, kDesignWidth);
            const float y1 = std::min(r.origin.y + r.size.height, kDesignHeight);
            out.push_back({b, Rect{{x0, y0}, {x1 - x0, y1 - y0}}});
        }
        for (Node* c : n->children()) open.push_back(c);
    }
    return out;
}

TEST_F(CreatorTest, EveryControlOfThePuzzleScreensTakesAFingertipAtPhoneSizeAndNoneOverlaps) {
    Board level20;
    loadQuestion(level20, 19);
    auto check = [this](const char* where, Node& root) {
        SCOPED_TRACE(where);
        const auto areas = tapAreas(root);
        EXPECT_GT(areas.size(), 0u);
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const Rect& a = areas[i].second;
            EXPECT_GE(a.size.width * kPhoneScale, 44.0f - 0.01f)
                << areas[i].first->kind() << " " << i;
            EXPECT_GE(a.size.height * kPhoneScale, 44.0f - 0.01f)
                << areas[i].first->kind() << " " << i;
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const Rect& b = areas[j].second;
                const bool apart = a.origin.x + a.size.width <= b.origin.x ||
                                   b.origin.x + b.size.width <= a.origin.x ||
                                   a.origin.y + a.size.height <= b.origin.y ||
                                   b.origin.y + b.size.height <= a.origin.y;
                EXPECT_TRUE(apart) << i << " and " << j << " overlap";
            }
        }
    };
    launch(kDay);
    // Ten saved puzzles: two pages, both arrows.
    std::string codes;
    for (int i = 0; i < 10; ++i) {
        Board b;
        loadQuestion(b, i);
        codes += encodeShareCode(b) + ",";
    }
    store().setText("myPuzzles", codes);
    store().setText("myPuzzleMin", "9,10,11,12,13,14,15,16,17,18,");
    store().setText("myPuzzleSteps", "9,0,0,0,0,0,0,0,0,0,");
    // The title's own buttons keep their sizes: only the corner one to My puzzles is ours.
    {
        SCOPED_TRACE("title's corner button");
        const Rect corner = tapAreas(*title()->puzzlesButton()).front().second;
        EXPECT_GE(corner.size.width * kPhoneScale, 44.0f - 0.01f);
        EXPECT_GE(corner.size.height * kPhoneScale, 44.0f - 0.01f);
    }
    tapNode(*title()->puzzlesButton());
    settle();
    headless().tap({720, 1185}); // the next page's arrow, so that both show
    check("my puzzles", *puzzles());
    longPressCell(*puzzles()->puzzleCell(8));
    ASSERT_NE(puzzles()->openBox(), nullptr);
    check("a saved puzzle's choice", *puzzles()->openBox());
    tapAnswerIn(*puzzles()->openBox(), "Delete");
    ASSERT_NE(puzzles()->openBox(), nullptr);
    check("the delete question", *puzzles()->openBox());
    headless().stroke({Key::Other, 'y'});
    check("my puzzles with undo", *puzzles());

    tapText("Make a puzzle");
    settle();
    editor()->menuCellCallback(kGirlCell);
    check("editor", *editor());
    headless().key(Key::Back);
    headless().frames(2);
    ASSERT_NE(editor()->openBox(), nullptr);
    check("the editor's leave question", *editor()->openBox());
    tapAnswer("Discard");
    settle();

    tapText("Enter a code");
    settle();
    check("code entry", *codeEntry());
    // One not saved yet: the save question.
    codeEntry()->openCode(encodeShareCode(level20));
    for (int i = 0; i < 2000 && !codeEntry()->openBox(); ++i) headless().frames(1);
    ASSERT_NE(codeEntry()->openBox(), nullptr);
    check("the save question", *codeEntry()->openBox());
}

TEST_F(CreatorTest, ByKeysAloneFromTheTitleToAPlayedPuzzle) {
    launch(kDay);
    // The corner button comes after the four buttons of the title.
    FocusRing& ring = stage().focusRing();
    headless().stroke({Key::Tab});
    EXPECT_EQ(ring.focusedIn(running()), title()->button(TopLayer::kRelax));
    press(title()->puzzlesButton());
    settle();
    ASSERT_NE(puzzles(), nullptr);
    press(buttonWithText("Make a puzzle"));
    settle();
    ASSERT_NE(editor(), nullptr);

    press(editor()->cellButton(kGirlCell));
    press(editor()->paletteButton(1));
    for (int cell : kSquareCells) press(editor()->cellButton(cell));
    waitForVerdict();
    ASSERT_EQ(editor()->editor().verdict().kind, VerdictKind::Solvable);
    press(buttonWithText("Hardest start"));
    waitForVerdict();
    const int minimum = editor()->editor().verdict().number;
    press(buttonWithText("Play"));
    settle();
    ASSERT_NE(game(), nullptr);
    int presses = 0;
    while (!game()->solvedLayer() && presses < 300) {
        headless().stroke({Key::Other, 'h'});
        headless().frames(20);
        ++presses;
    }
    EXPECT_EQ(presses, minimum);
    EXPECT_NE(game()->solvedLayer(), nullptr);
}

// The pixels of a palette plate: its inside, and the band around it where the focus ring of
// any button is drawn (the ring's padding and its two rims, 9 units).
struct PlateParts {
    std::vector<std::pair<int, int>> inside, band;
};
PlateParts partsOf(const Button& plate) {
    const Vec2 a = plate.toWorld({0, 0});
    const Vec2 b = plate.toWorld({plate.contentSize().width, plate.contentSize().height});
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    constexpr int kRing = 9;
    PlateParts parts;
    for (int y = y0 - kRing; y < y1 + kRing; ++y)
        for (int x = x0 - kRing; x < x1 + kRing; ++x) {
            const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            (in ? parts.inside : parts.band).push_back({x, y});
        }
    return parts;
}
std::size_t differing(const DesignFrame& one, const DesignFrame& other,
                      const std::vector<std::pair<int, int>>& where) {
    return static_cast<std::size_t>(std::count_if(where.begin(), where.end(), [&](auto p) {
        return one.at(p.first, p.second) != other.at(p.first, p.second);
    }));
}

TEST_F(CreatorTest, ThePalettesChosenShapeIsFilledInsideItsPlateWhereTheFocusRingNeverGoes) {
    launch(kDay);
    press(title()->puzzlesButton());
    settle();
    ASSERT_NE(puzzles(), nullptr);
    press(buttonWithText("Make a puzzle"));
    settle();
    ASSERT_NE(editor(), nullptr);
    Button* bar = editor()->paletteButton(2);
    Button* other = editor()->paletteButton(4);
    const PlateParts plate = partsOf(*bar);
    FocusRing& ring = stage().focusRing();
    auto shot = [this] {
        headless().frames(1);
        return DesignFrame(stage());
    };

    // The lying bar chosen by keys, the ring still on it; then the ring on another shape.
    press(bar);
    ASSERT_EQ(editor()->editor().chosen(), kEditorShapes[2]);
    const DesignFrame chosenRinged = shot();
    for (int i = 0; i < 20 && ring.focusedIn(running()) != other; ++i)
        headless().stroke({Key::Tab});
    ASSERT_EQ(ring.focusedIn(running()), other);
    const DesignFrame chosen = shot();
    // Another shape chosen: the bar's plate is neither chosen nor ringed.
    headless().stroke({Key::Enter});
    ASSERT_EQ(editor()->editor().chosen(), kEditorShapes[4]);
    const DesignFrame plain = shot();
    ASSERT_TRUE(chosenRinged.ok() && chosen.ok() && plain.ok());

    // The choice fills the plate: a good part of its inside changes, nothing around it.
    EXPECT_GT(differing(chosen, plain, plate.inside), plate.inside.size() / 4);
    EXPECT_EQ(differing(chosen, plain, plate.band), 0u)
        << "the chosen shape is marked where the focus ring is drawn";
    // The ring goes round the plate and leaves the choice inside it as it is.
    EXPECT_GT(differing(chosenRinged, chosen, plate.band), plate.band.size() / 4);
    EXPECT_EQ(differing(chosenRinged, chosen, plate.inside), 0u);
}

TEST_F(CreatorTest, OneGeneratedPuzzleOfEachDifficultyIsPlayedAtItsProvenMinimum) {
    openMyPuzzles();
    const char* names[] = {"Easy", "Medium", "Hard", "Expert"};
    for (int d = 0; d < kDifficultyCount; ++d) {
        SCOPED_TRACE(names[d]);
        tapText(names[d]);
        ASSERT_TRUE(waitForGame());
        const MoveRange range = rangeOf(static_cast<Difficulty>(d));
        EXPECT_GE(g.puzzle.minSteps, range.least);
        EXPECT_LE(g.puzzle.minSteps, range.most);
        EXPECT_EQ(g.minSteps, g.puzzle.minSteps);
        EXPECT_EQ(game()->levelLabel()->text(), names[d]);
        headless().key(Key::Back);
        headless().frames(2);
        ASSERT_NE(puzzles(), nullptr);
        EXPECT_EQ(game(), nullptr);
        EXPECT_FALSE(g.puzzle.active);
    }
}

TEST_F(CreatorTest, TodaysPuzzleAndItsCodeTypedOnAFreshStoreOpenTheSamePuzzle) {
    openMyPuzzles();
    tapText("Today's puzzle");
    ASSERT_TRUE(waitForGame());
    PuzzleGenerator daily;
    startDailyPuzzle(daily, {kDay.year, kDay.month, kDay.day});
    ASSERT_EQ(daily.run(), GeneratorState::Done);
    EXPECT_EQ(game()->play().board(), daily.result().board);
    EXPECT_EQ(g.minSteps, daily.result().minSteps);
    EXPECT_EQ(game()->levelLabel()->text(), "Today");
    const std::string code = encodeShareCode(daily.result().board);

    // Another player's device: nothing stored, the code typed on the keyboard.
    useSettingsFolder(folder_ + "/other");
    openMyPuzzles();
    press(buttonWithText("Enter a code"));
    settle();
    ASSERT_NE(codeEntry(), nullptr);
    for (char c : code) headless().stroke({Key::Other, static_cast<char>(std::tolower(c))});
    EXPECT_EQ(codeEntry()->typed(), code);
    headless().stroke({Key::Enter});
    for (int i = 0; i < 2000 && !codeEntry()->openBox(); ++i) headless().frames(1);
    ASSERT_NE(codeEntry()->openBox(), nullptr);
    headless().stroke({Key::Other, 'y'});
    ASSERT_TRUE(waitForGame());
    EXPECT_EQ(game()->levelLabel()->text(), "Puzzle 1");
    ASSERT_EQ(loadSavedPuzzles().size(), 1u);
    EXPECT_EQ(loadSavedPuzzles()[0].code, code);
    EXPECT_EQ(game()->play().board(), daily.result().board);
    EXPECT_EQ(g.minSteps, daily.result().minSteps);
}

TEST_F(CreatorTest, ABadCodeIsRefusedWithItsReasonAndChangesNothing) {
    openMyPuzzles();
    tapText("Enter a code");
    settle();
    ASSERT_NE(codeEntry(), nullptr);
    Board first;
    loadQuestion(first, 0);
    std::string good = encodeShareCode(first);
    ASSERT_FALSE(good.empty());
    std::string wrongCheck = good;
    wrongCheck.back() = wrongCheck.back() == '2' ? '3' : '2';
    std::string lookAlike = good;
    lookAlike[3] = '0';
    struct Case {
        std::string code;
        std::string message;
    };
    const Case cases[] = {
        {"", "Enter a code"},
        {good.substr(0, 10), "A code has 14 characters, this one 10"},
        {lookAlike, "Character 4 is not one a code uses"},
        {wrongCheck, "A character is wrong or two are swapped"},
        {std::string(10 * 1024 * 1024, 'A'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.substr(0, 20));
        codeEntry()->openCode(c.code);
        headless().frames(2);
        ASSERT_NE(codeEntry(), nullptr);
        EXPECT_FALSE(codeEntry()->working());
        if (!c.message.empty()) {
            EXPECT_EQ(codeEntry()->messageText()->text(), c.message);
        }
        EXPECT_NE(codeEntry()->messageText()->text(), "");
        EXPECT_EQ(game(), nullptr);
        EXPECT_FALSE(g.puzzle.active);
    }
    // Typing takes the code's characters, at most the field's length, and Backspace.
    codeEntry()->openCode("");
    for (int i = 0; i < 30; ++i) headless().stroke({Key::Other, 'a'});
    EXPECT_EQ(codeEntry()->typed(), std::string(CodeEntryLayer::kFieldLength, 'A'));
    headless().stroke({Key::Backspace});
    EXPECT_EQ(codeEntry()->typed().size(), CodeEntryLayer::kFieldLength - 1);
}

TEST_F(CreatorTest, ACodeIsPastedFromALinkOrAMessageAndLookAlikesAreRefusedAsTyped) {
    Board level1;
    loadQuestion(level1, 0);
    const std::string code = encodeShareCode(level1);
    openMyPuzzles();
    tapText("Enter a code");
    settle();
    ASSERT_NE(codeEntry(), nullptr);

    // A look-alike is refused as it is typed, saying why; the code typed so far stays.
    for (char c : std::string("22o0i1l")) headless().stroke({Key::Other, c});
    EXPECT_EQ(codeEntry()->typed(), "22");
    EXPECT_EQ(codeEntry()->messageText()->text(), "Codes never use O, 0, I, 1 or L");
    tapNode(*buttonWithText("<"));
    tapNode(*buttonWithText("<"));

    // Ctrl+V reads the code out of a link; the Paste button out of a message.
    ASSERT_EQ(SDL_SetClipboardText(("see https://example.org/q/#p=" + code).c_str()), 0);
    headless().stroke({Key::Other, 'v', false, true});
    for (int i = 0; i < 2000 && !codeEntry()->openBox(); ++i) headless().frames(1);
    EXPECT_EQ(codeEntry()->typed(), code);
    ASSERT_NE(codeEntry()->openBox(), nullptr);
    headless().key(Key::Back);
    ASSERT_TRUE(waitForGame());
    EXPECT_EQ(game()->play().board(), level1);
    headless().key(Key::Back);
    settle();
    ASSERT_NE(codeEntry(), nullptr);

    ASSERT_EQ(SDL_SetClipboardText(("Try this: " + code + " (a short one)").c_str()), 0);
    tapNode(*buttonWithText("Paste"));
    for (int i = 0; i < 2000 && !codeEntry()->openBox(); ++i) headless().frames(1);
    EXPECT_EQ(codeEntry()->typed(), code);
    EXPECT_NE(codeEntry()->openBox(), nullptr);
}

TEST_F(CreatorTest, APageAddressWithACodeOpensItsPuzzleAndABadOneIsRefused) {
    Board level1;
    loadQuestion(level1, 0);
    launch(kDay);
    openFromPageAddress(stage(), "p=" + encodeShareCode(level1).substr(0, 13) + "2");
    settle();
    ASSERT_NE(codeEntry(), nullptr);
    EXPECT_NE(codeEntry()->messageText()->text(), "");
    EXPECT_FALSE(codeEntry()->working());
    EXPECT_EQ(game(), nullptr);

    // Only on the title: a fresh launch, and an address of 10 MB refused like a typed code.
    launch(kDay);
    openFromPageAddress(stage(), "p=" + std::string(10 * 1024 * 1024, 'A'));
    settle();
    ASSERT_NE(codeEntry(), nullptr);
    EXPECT_EQ(codeEntry()->messageText()->text().rfind("A code has 14 characters", 0), 0u);

    launch(kDay);
    openFromPageAddress(stage(), "somewhere");
    EXPECT_EQ(codeEntry(), nullptr);
    openFromPageAddress(stage(), "p=" + encodeShareCode(level1));
    headless().frames(1);
    ASSERT_NE(codeEntry(), nullptr);
    for (int i = 0; i < 600 && !codeEntry()->openBox(); ++i) headless().frames(1);
    ASSERT_NE(codeEntry()->openBox(), nullptr);
    headless().stroke({Key::Other, 'n'});
    ASSERT_TRUE(waitForGame());
    EXPECT_EQ(game()->play().board(), level1);
    EXPECT_EQ(game()->levelLabel()->text(), "Shared");
    EXPECT_TRUE(loadSavedPuzzles().empty());
}

TEST_F(CreatorTest, NextAfterTodaysOrAnOpenedPuzzleLeadsOnAndASavedAddressIsNotAskedAgain) {
    auto solveAndPressNext = [this] {
        ASSERT_NE(game(), nullptr);
        g.coins = 1000; // hints enough for any daily puzzle
        solveByHints();
        ASSERT_NE(game()->solvedLayer(), nullptr);
        headless().wait(1.5);
        if (ads_->presented()) ads_->closePresented();
        headless().frames(2);
        tapNode(*game()->solvedLayer()->nextButton());
        settle();
    };

    // Today's puzzle is saved nowhere: Next goes back to My puzzles, which says it was solved.
    openMyPuzzles();
    tapText("Today's puzzle");
    ASSERT_TRUE(waitForGame());
    const Board today = game()->play().board();
    const std::string code = encodeShareCode(today);
    solveAndPressNext();
    EXPECT_EQ(game(), nullptr);
    ASSERT_NE(puzzles(), nullptr);
    EXPECT_EQ(puzzles()->progressText()->text().rfind("Today: solved in ", 0), 0u)
        << puzzles()->progressText()->text();

    // Its address, saved at the question: Next on the last saved puzzle steps back over the
    // code entry to the list, the cell marked.
    launch(kDay);
    openFromPageAddress(stage(), "p=" + code);
    for (int i = 0; i < 2000 && !(codeEntry() && codeEntry()->openBox()); ++i) headless().frames(1);
    ASSERT_NE(codeEntry()->openBox(), nullptr);
    headless().stroke({Key::Other, 'y'});
    ASSERT_TRUE(waitForGame());
    EXPECT_EQ(game()->levelLabel()->text(), "Puzzle 1");
    solveAndPressNext();
    EXPECT_EQ(codeEntry(), nullptr);
    ASSERT_NE(puzzles(), nullptr);
    EXPECT_EQ(stage().sceneCount(), 2u);
    EXPECT_EQ(puzzles()->progressText()->text().rfind("Puzzle 1: solved in ", 0), 0u);
    EXPECT_EQ(puzzles()->markedPuzzle(), 0);

    // The page reloaded with the same address: played as saved puzzle 1, nothing asked.
    launch(kDay);
    openFromPageAddress(stage(), "p=" + code);
    for (int i = 0; i < 2000 && !game(); ++i) {
        headless().frames(1);
        ASSERT_TRUE(!codeEntry() || !codeEntry()->openBox());
    }
    ASSERT_TRUE(waitForGame());
    EXPECT_EQ(game()->levelLabel()->text(), "Puzzle 1");
    EXPECT_EQ(loadSavedPuzzles().size(), 1u);
}

// The launch hands the address over before the first frame, while the title is still to run.
TEST_F(CreatorTest, AnAddressHandedOverAtLaunchOpensOnceTheTitleRuns) {
    Board level1;
    loadQuestion(level1, 0);
    openStage(kDay);
    stage().runWithScene(newTitleScreen());
    openFromPageAddress(stage(), "p=" + encodeShareCode(level1));
    for (int i = 0; i < 600 && !(codeEntry() && codeEntry()->openBox()); ++i) headless().frames(1);
    ASSERT_NE(codeEntry(), nullptr);
    ASSERT_NE(codeEntry()->openBox(), nullptr);
    headless().stroke({Key::Other, 'n'});
    ASSERT_TRUE(waitForGame());
    EXPECT_EQ(game()->play().board(), level1);

    // A first screen that is not the title (another copy holds the store) opens nothing.
    endProcess();
    openStage(kDay);
    stage().runWithScene(newScreen(Destination::Help));
    openFromPageAddress(stage(), "p=" + encodeShareCode(level1));
    headless().frames(3);
    EXPECT_EQ(codeEntry(), nullptr);
    EXPECT_EQ(stage().sceneCount(), 1u);
}

TEST_F(CreatorTest, SavedPuzzlesShowInTheGridBrokenAndImpossibleOnesAsSuch) {
    Board level1;
    loadQuestion(level1, 0);
    Board level2;
    loadQuestion(level2, 1);
    const std::string one = encodeShareCode(level1), two = encodeShareCode(level2);
    launch(kDay);
    // A good puzzle passed with three stars, a code that is no position, one proven to have
    // no way out, and a good one never played.
    store().setText("myPuzzles", one + ",NOTACODE," + two + "," + two + ",");
    store().setText("myPuzzleMin", "9,5,x,11,");
    store().setText("myPuzzleSteps", "9,0,0,0,");
    store().setText("myPuzzleStars", "3---");
    tapNode(*title()->puzzlesButton());
    settle();
    ASSERT_NE(puzzles(), nullptr);
    for (const char* shown : {"1", "9 moves", "2", "broken", "3", "no way out", "4", "11 moves"})
        EXPECT_NE(label(shown), nullptr) << shown;
    // One that cannot be played offers, at a tap, what can still be done with it.
    struct Offer {
        int cell;
        bool editable;
    };
    for (const Offer& o : {Offer{1, false}, Offer{2, true}}) {
        tapNode(*puzzles()->puzzleCell(o.cell));
        EXPECT_EQ(game(), nullptr);
        ASSERT_NE(puzzles()->openBox(), nullptr);
        std::vector<Label*> shown;
        shelltest::collectLabels(*puzzles()->openBox(), shown);
        std::vector<std::string> answers;
        for (Label* l : shown) answers.push_back(l->text());
        const std::vector<std::string> expected =
            o.editable ? std::vector<std::string>{"Puzzle 3", "Edit", "Delete", "Cancel"}
                       : std::vector<std::string>{"Puzzle 2", "Delete", "Cancel"};
        for (const std::string& a : expected)
            EXPECT_NE(std::find(answers.begin(), answers.end(), a), answers.end()) << a;
        EXPECT_EQ(std::find(answers.begin(), answers.end(), "Play"), answers.end());
        headless().key(Key::Back);
        headless().frames(2);
        EXPECT_EQ(puzzles()->openBox(), nullptr);
    }

    // The last one is played under its number; the group for its hints is searched while
    // it is shown, and proves the stored minimum wrong: the proven one takes its place.
    tapNode(*puzzles()->puzzleCell(3));
    settle();
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->levelLabel()->text(), "Puzzle 4");
    EXPECT_EQ(game()->play().board(), level2);
    for (int i = 0; i < 200 && !g.puzzle.group; ++i) headless().frames(1);
    ASSERT_NE(g.puzzle.group, nullptr);
    EXPECT_EQ(g.puzzle.group->startDistance(), 10);
    EXPECT_EQ(game()->stepsLabel()->text(), "0 / 10 steps");
    EXPECT_EQ(loadSavedPuzzles()[3].minSteps, 10);
}

// Minimums lost to damage: a tap finds the minimum, keeps it and plays the puzzle, or says why
// it cannot be played and keeps that.
TEST_F(CreatorTest, ASavedPuzzleOfUnknownMinimumIsCheckedWhenTappedThenPlayedOrRefusedWithWhy) {
    Board level2;
    const int minimum = loadQuestion(level2, 1);
    // The girl cannot reach the exit from here.
    const std::string noWayOut = "227JCHBEXSP975";
    launch(kDay);
    store().setText("myPuzzles", encodeShareCode(level2) + "," + noWayOut + ",");
    store().setText("myPuzzleMin", "999999,0,");
    tapNode(*title()->puzzlesButton());
    settle();
    ASSERT_NE(puzzles(), nullptr);
    EXPECT_NE(label("not checked"), nullptr);

    tapNode(*puzzles()->puzzleCell(1));
    for (int i = 0; i < 600 && puzzles()->working(); ++i) headless().frames(1);
    EXPECT_EQ(puzzles()->progressText()->text(), "No way out: it cannot be played");
    EXPECT_EQ(game(), nullptr);
    EXPECT_TRUE(loadSavedPuzzles()[1].impossible);
    EXPECT_NE(label("no way out"), nullptr);

    tapNode(*puzzles()->puzzleCell(0));
    ASSERT_TRUE(waitForGame());
    EXPECT_EQ(game()->play().board(), level2);
    EXPECT_EQ(game()->levelLabel()->text(), "Puzzle 1");
    EXPECT_EQ(g.minSteps, minimum);
    EXPECT_NE(g.puzzle.group, nullptr);
    EXPECT_EQ(loadSavedPuzzles()[0].minSteps, minimum);
}

TEST_F(CreatorTest, NextOnTheResultDialogGoesToTheNextPlayableSavedPuzzle) {
    Board level1, level2;
    loadQuestion(level1, 0);
    loadQuestion(level2, 1);
    launch(kDay);
    ASSERT_EQ(savePuzzle(level1, 9), 0);
    store().setText("myPuzzles",
                    encodeShareCode(level1) + ",NOTACODE," + encodeShareCode(level2) + ",");
    store().setText("myPuzzleMin", "9,0,10,");
    tapNode(*title()->puzzlesButton());
    settle();
    tapNode(*puzzles()->puzzleCell(0));
    settle();
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(solveByHints(), 9);
    headless().wait(1.5); // the interstitial is due one second after the solve
    game()->doNext();
    headless().frames(2);
    EXPECT_EQ(game()->levelLabel()->text(), "Puzzle 3");
    EXPECT_EQ(game()->play().board(), level2);
    EXPECT_EQ(loadSavedPuzzles()[0].best, 9);
}

} // namespace
