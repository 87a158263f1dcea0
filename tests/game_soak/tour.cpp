/*
 * Plays the game from outside: it searches the running scene's node tree for buttons and sends
 * touches and keys to the headless stage. tourEveryScreen chains such presses into one long walk,
 * where each stretch starts on the screen the last one returned to, so the order of the steps
 * matters. A step that fails is noted and the walk goes on, which means one lost screen can bring
 * further misses after it. The first miss in the returned text is therefore the one to look at.
 */
#include "tests/game_soak/tour.h"

#include "creator/editor_layer.h"
#include "creator/my_puzzles_layer.h"
#include "game/game_layer.h"
#include "levels/global.h"
#include "levels/saved_puzzles.h"
#include "levels/saved_state.h"
#include "platform/menu/button.h"
#include "platform/nodes/label.h"
#include "platform/scene/stage.h"
#include "select/level_layer.h"
#include "select/qlist_layer.h"
#include "stats/stats_layer.h"
#include "tests/support/screen_lookup.h"

#include <vector>

using namespace platform;

namespace soak {

namespace {

// Depth first, a parent before its children, which decides what "first shown button" means to
// pressButton. A hidden node takes its whole subtree out, since a button under it can't be seen
// either.
void buttonsOf(Node& root, std::vector<Button*>& out) {
    if (!root.isVisible()) return;
    if (auto* b = dynamic_cast<Button*>(&root)) out.push_back(b);
    for (Node* child : root.children()) buttonsOf(*child, out);
}

// Looks through the whole subtree for a label containing the name as a part, so "Easy" also
// matches a longer caption. Unlike buttonsOf it doesn't ask whether the label is visible.
bool captionHas(Node& root, const std::string& name) {
    if (auto* l = dynamic_cast<Label*>(&root); l && l->text().find(name) != std::string::npos)
        return true;
    for (Node* child : root.children()) {
        if (captionHas(*child, name)) return true;
    }
    return false;
}

// The frame between down and up lets the game see the press before the release; the two after it
// let the tap take effect before the caller looks at the result.
void tapAt(SoakDevice& device, Vec2 p) {
    device.headless().down(p);
    device.frames(1);
    device.headless().up(p);
    device.frames(2);
}

// Only the scene's children and grandchildren are searched, so a box attached deeper would go
// unnoticed. False as well when the game has ended or no scene runs.
bool boxOpen(SoakDevice& device) {
    Scene* scene = device.running() ? device.stage().runningScene() : nullptr;
    if (!scene) return false;
    for (Node* child : scene->children()) {
        for (Node* inner : child->children()) {
            if (std::string(inner->kind()) == "message-box") return true;
        }
        if (std::string(child->kind()) == "message-box") return true;
    }
    return false;
}

// By the box's Y and N keys: the back key would take the level selection screen away with
// its box.
void answer(SoakDevice& device, char letter) {
    // Letters travel as Key::Other with the letter beside it.
    KeyPress k;
    k.key = Key::Other;
    k.letter = letter;
    device.headless().stroke(k);
    device.frames(3);
}

void answerNo(SoakDevice& device) {
    answer(device, 'n');
}

// Text for the failure message only: each visible button's detail, then the captions directly on
// it in quotes, such as "arrow_back; settings".
std::string shownButtons(SoakDevice& device) {
    std::string names;
    Scene* scene = device.running() ? device.stage().runningScene() : nullptr;
    if (!scene) return "no screen";
    std::vector<Button*> buttons;
    buttonsOf(*scene, buttons);
    for (Button* b : buttons) {
        names += (names.empty() ? "" : "; ") + b->detail();
        for (Node* child : b->children()) {
            if (auto* l = dynamic_cast<Label*>(child)) names += " '" + l->text() + "'";
        }
    }
    return names;
}

} // namespace

bool pressButton(SoakDevice& device, const std::string& names) {
    // Splits at the first bar and tries the left name, then the rest, which may hold more bars.
    // "Relax|リラックス" looks for the Japanese caption only when no button was found for the English
    // one.
    if (const auto bar = names.find('|'); bar != std::string::npos) {
        return pressButton(device, names.substr(0, bar)) ||
               pressButton(device, names.substr(bar + 1));
    }
    const std::string& name = names;
    if (!device.running()) return false;
    Scene* scene = device.stage().runningScene();
    if (!scene) return false;
    std::vector<Button*> buttons;
    buttonsOf(*scene, buttons);
    for (Button* b : buttons) {
        // Captions stand on the button or on its parent beside it.
        const bool named = b->detail().find(name) != std::string::npos || captionHas(*b, name);
        if (!named) continue;
        const Size s = b->contentSize();
        // The middle of the button in its own coordinates, turned into world coordinates for the
        // touch. True tells that a button was found and tapped, not that the tap did anything;
        // callers check the outcome themselves.
        tapAt(device, b->toWorld({s.width / 2, s.height / 2}));
        return true;
    }
    return false;
}

bool tapLevel(SoakDevice& device, int ix) {
    if (!device.running() || !screenOnStack<LevelLayer>() || !screenOnStack<LevelLayer>()->grid())
        return false;
    QListLayer* grid = screenOnStack<LevelLayer>()->grid();
    // The grid's tap test reads the page it is turning to, so a cell is tapped where it will
    // stand, not where a page turn still under way shows it.
    for (int i = 0; i < 120 && grid->actionCount() > 0; ++i) device.frames(1);
    tapAt(device, grid->toWorld(grid->qixToPos(ix)));
    return true;
}

std::string tourEveryScreen(SoakDevice& device) {
    std::string missed;
    // Notes a failed step and hands `ok` back, so callers can skip what depends on it. The buttons
    // on show are listed for the first miss only, and before the wait, while the screen is still
    // the one that failed. The wait of 1.2 seconds, 72 frames, follows success and failure alike
    // and gives a screen change time to finish before the next press.
    auto need = [&](bool ok, const char* what) {
        if (!ok && missed.empty())
            missed = std::string(what) + " (buttons: " + shownButtons(device) + ")";
        else if (!ok)
            missed += std::string(", ") + what;
        device.wait(1.2);
        return ok;
    };
    for (const char* mode : {"Relax|リラックス", "Challenge|チャレンジ"}) {
        // Without the mode's grid the rest of the round would press buttons on the wrong screen,
        // so the round is skipped.
        if (!need(pressButton(device, mode), mode)) continue;
        need(pressButton(device, "arrow_right"), "next page");
        need(pressButton(device, "arrow_left"), "previous page");
        // The arguments are worked out before need() waits, so the box has to be open within the
        // three frames of the tap itself.
        need(pressButton(device, "circle_outline") && boxOpen(device), "coin offer on the grid");
        answerNo(device);
        need(pressButton(device, "settings"), "settings from the grid");
        need(pressButton(device, "Clear Progress|進捗クリア"), "reset confirmation");
        need(pressButton(device, "No|するかも"), "no to the reset");
        // The progress screen: an export, and the text pasted back (the comparison is
        // cancelled: merging its own export changes nothing anyway).
        if (need(pressButton(device, "Move progress|進捗の引き継ぎ"), "the progress screen")) {
            need(pressButton(device, "Export|書き出す"), "export");
            need(pressButton(device, "Paste to import|貼り付けて読み込む"), "paste to import");
            pressButton(device, "Cancel|やめる");
            need(pressButton(device, "arrow_back"), "back from the progress screen");
        }
        need(pressButton(device, "arrow_back"), "back from settings");
        // The first level of the page shown; a locked one is bought first.
        const int first = screenOnStack<LevelLayer>()
                              ? screenOnStack<LevelLayer>()->shownPage() * kLevelsPerPage
                              : 0;
        tapLevel(device, first);
        // A box after the tap means the level is locked. Yes buys it, and the second tap opens it.
        if (boxOpen(device)) {
            answer(device, 'y');
            tapLevel(device, first);
        }
        need(screenOnStack<GameLayer>() != nullptr, "game screen");
        for (const char* b :
             {"hint_black", "hint_black", "undo_black", "restart_black", "hint_black"}) {
            need(pressButton(device, b), b);
        }
        need(pressButton(device, "circle_outline") && boxOpen(device), "coin offer in the game");
        answerNo(device);
        need(pressButton(device, "settings"), "settings from the game");
        need(pressButton(device, "arrow_back"), "back from settings");
        need(pressButton(device, "arrow_back"), "up from the game");
        need(pressButton(device, "arrow_back"), "back to the title");
    }
    // The player's puzzles: a generated one played with a hint, the editor with a piece
    // placed and taken away, a code refused, and the first saved puzzle when there is one.
    if (need(pressButton(device, "puzzles_black"), "my puzzles")) {
        need(pressButton(device, "Easy|かんたん"), "an easy puzzle");
        // The generated puzzle doesn't come up at once, so the screen is awaited for up to 600
        // frames, about ten seconds. When the time runs out the loop just ends and the check below
        // reports the miss.
        for (int i = 0; i < 600 && !screenOnStack<GameLayer>(); ++i) device.frames(1);
        device.wait(1.2);
        need(screenOnStack<GameLayer>() != nullptr, "the generated puzzle");
        need(pressButton(device, "hint_black"), "a hint on the puzzle");
        // With no coins the hint offers a video instead.
        if (boxOpen(device)) answerNo(device);
        need(pressButton(device, "arrow_back"), "up from the puzzle");
        need(pressButton(device, "Make a puzzle|パズルを作る"), "the editor");
        // cellCentre is static and gives a point even when no editor is open; without this test
        // the taps would land on some other screen.
        if (screenOnStack<EditorLayer>()) {
            tapAt(device, EditorLayer::cellCentre(7));
            tapAt(device, EditorLayer::cellCentre(7));
        }
        need(pressButton(device, "Clear|全部消す"), "clear in the editor");
        need(pressButton(device, "arrow_back"), "back from the editor");
        need(pressButton(device, "Enter a code|コードを入力"), "the code entry");
        need(pressButton(device, "Open|開く"), "an empty code opened");
        need(pressButton(device, "arrow_back"), "back from the code entry");
        // The order of the tests matters: front() may not be called on an empty list, so the cell
        // is asked for first. Having no saved puzzle, or one that isn't playable, is no miss; the
        // step is just left out.
        if (MyPuzzlesLayer* puzzles = screenOnStack<MyPuzzlesLayer>();
            puzzles && puzzles->puzzleCell(0) && loadSavedPuzzles().front().playable()) {
            Button& cell = *puzzles->puzzleCell(0);
            tapAt(device,
                  cell.toWorld({cell.contentSize().width / 2, cell.contentSize().height / 2}));
            device.wait(1.2);
            need(screenOnStack<GameLayer>() != nullptr, "a saved puzzle");
            need(pressButton(device, "arrow_back"), "up from the saved puzzle");
        }
        // Today's statistics: a month back and forth, a day not yet come, share, and a past
        // day opened from the calendar.
        need(pressButton(device, "Daily statistics|今日のパズルの成績"), "the statistics");
        if (StatsLayer* stats = screenOnStack<StatsLayer>()) {
            // dayCell below takes a day number without a month, so the calendar has to be back on
            // today's month after the look at the previous one.
            device.headless().key(Key::PageUp);
            device.headless().key(Key::PageDown);
            need(pressButton(device, "Share|シェア"), "share on the statistics");
            const int day = stats->today().day;
            // On the last day of a month there may be no cell for the next number, such as 32
            // after the 31st; the check is then left out and not counted as missed.
            if (Button* cell = stats->dayCell(day + 1)) {
                tapAt(device, cell->toWorld(
                                  {cell->contentSize().width / 2, cell->contentSize().height / 2}));
                need(!stats->messageText()->text().empty(), "a day not yet come refused");
            }
            // Before the first day the game offers, even today is refused.
            if (stats->today() < kFirstDailyDate) {
                if (Button* cell = stats->dayCell(day))
                    tapAt(device, cell->toWorld({cell->contentSize().width / 2,
                                                 cell->contentSize().height / 2}));
                need(!stats->messageText()->text().empty(), "a day before the first refused");
            } else if (Button* cell = stats->dayCell(day)) {
                tapAt(device, cell->toWorld(
                                  {cell->contentSize().width / 2, cell->contentSize().height / 2}));
                // Opening a day may take longer than an easy puzzle: up to 3000 frames, about
                // fifty seconds, ending as soon as the game screen is there.
                for (int i = 0; i < 3000 && !screenOnStack<GameLayer>(); ++i) device.frames(1);
                device.wait(1.2);
                need(screenOnStack<GameLayer>() != nullptr, "today opened from the calendar");
                need(pressButton(device, "arrow_back"), "up from the day's puzzle");
            }
        }
        need(pressButton(device, "arrow_back"), "back from the statistics");
        need(pressButton(device, "arrow_back"), "back from my puzzles");
    }
    need(pressButton(device, "Help|ヘルプ"), "help");
    // Help is left by the back key, not by a button, so the walk uses that way out too.
    device.headless().key(Key::Back);
    device.wait(1.2);
    return missed;
}

} // namespace soak
