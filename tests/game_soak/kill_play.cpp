/*
 * Plays the game at random through its screens, without end, reporting over a pipe as it goes. The
 * entry point at the bottom sets up a headless device, launches the game and then repeats one
 * round of play: title, level select, levels, settings and back. A step that is reported sends a
 * begin line, acts, runs enough frames for the act to take effect, and sends back the saved values
 * it then reads. The reader remembers just one step under way, so these pairs must follow one
 * another and never nest.
 */
#include "tests/game_soak/kill_play.h"

#include "core/solver.h"
#include "game/game_layer.h"
#include "game/shared_random.h"
#include "levels/global.h"
#include "levels/progress_merge.h"
#include "levels/saved_state.h"
#include "platform/menu/toggle_button.h"
#include "platform/scene/stage.h"
#include "select/level_layer.h"
#include "shell/navigation.h"
#include "tests/game_soak/saved_values.h"
#include "tests/game_soak/soak_device.h"
#include "tests/game_soak/tour.h"
#include "tests/support/screen_lookup.h"

#include <random>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace soak {

namespace {

// Holds the device by reference and the pipe's descriptor without closing it, so both must outlive
// the player.
class KillPlayer {
public:
    KillPlayer(SoakDevice& device, unsigned seed, int fd) : d_(device), rng_(seed), fd_(fd) {}

    // Imports only in the later runs, so that the earlier ones play a store of their own.
    bool importing = false;

    // The newline goes out with the text because the reader counts a line only once its newline
    // has arrived. A failed or short write ends the process at once with `_exit`, which skips the
    // exit handlers inherited from the forked test runner. The test then sees an exit instead of a
    // signal and fails.
    void send(const std::string& line) {
        const std::string text = line + "\n";
        if (::write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(3);
    }
    void begin(const char* action) { send(std::string("begin ") + action); }
    // Reads the values back through the store instead of quoting the game's state, so the next
    // kill is judged against what was saved.
    void ack() { send("ack " + encode(readSavedValues())); }

    // Gives 0 to n - 1. `n` must be at least 1, so callers picking from a list check first that it
    // isn't empty.
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void key(char letter) {
        KeyPress k;
        k.key = Key::Other;
        k.letter = letter;
        d_.headless().stroke(k);
        d_.frames(2);
    }

    // The level layer can be on the stack under another scene, such as settings, so its parent
    // must also be the running scene.
    bool onSelect() {
        return screenOnStack<LevelLayer>() && !screenOnStack<GameLayer>() &&
               d_.stage().runningScene() == screenOnStack<LevelLayer>()->parent();
    }

    // A level on the shown page whose record character is (or is not) locked.
    int levelOnPage(bool locked) {
        // Needs the level layer on the stack. Gathers the page's matching levels and picks one
        // evenly, or gives -1 when none match.
        std::vector<int> found;
        const int first = screenOnStack<LevelLayer>()->shownPage() * kLevelsPerPage;
        for (int ix = first; ix < first + kLevelsPerPage; ++ix) {
            if ((recordAt(g.rec, ix) == kRecLocked) == locked) found.push_back(ix);
        }
        return found.empty() ? -1 : found[static_cast<std::size_t>(roll(int(found.size())))];
    }

    void unlock() {
        const int ix = levelOnPage(true);
        if (ix < 0 || g.coins <= 0) return;
        tapLevel(d_, ix);
        // Sent after the tap and just before the key that confirms, so a kill timed from this line
        // lands around the purchase.
        begin("unlock");
        key('y');
        d_.frames(2);
        ack();
    }

    void reward() {
        if (!pressButton(d_, "circle_outline")) return;
        begin("reward");
        key('y');
        // The video must have run out before the tap on the close square; with the 0.2 seconds set
        // below, this waits 0.5.
        d_.wait(d_.ads().settings().videoSeconds + 0.3);
        // The close square of the full-screen ad.
        d_.headless().tap({725, 1325});
        d_.frames(3);
        ack();
    }

    void playLevel() {
        const int ix = levelOnPage(false);
        if (ix < 0) return;
        tapLevel(d_, ix);
        d_.wait(1.1);
        if (!screenOnStack<GameLayer>()) return;
        // The cap of 120 hints ends the loop even if the solved dialog never opens.
        for (int i = 0; i < 120 && screenOnStack<GameLayer>() &&
                        !screenOnStack<GameLayer>()->play().solvedDlgOpen();
             ++i) {
            if (g.coins <= 0) break;
            // The hint that solves the level records the result too.
            begin(Solver().iddfs(screenOnStack<GameLayer>()->play().board()).depth == 1 ? "solve"
                                                                                        : "hint");
            pressButton(d_, "hint_black");
            d_.frames(20);
            ack();
        }
        d_.wait(1.5);
        pressButton(d_, roll(2) ? "images/right2" : "images/restart2");
        d_.wait(0.5);
        if (roll(3) == 0) reward();
        if (roll(3) == 0) settings();
        pressButton(d_, "arrow_back");
        d_.wait(1.1);
    }

    void settings() {
        if (!pressButton(d_, "settings")) return;
        d_.wait(1.1);
        // One to four taps: a roll of 3 runs for i = 3, 2, 1, 0. The toggles are gathered afresh
        // each time, so no pointer is kept across the frames a tap runs.
        for (int i = roll(4); i >= 0; --i) {
            std::vector<ToggleButton*> toggles;
            collectToggles(*d_.stage().runningScene(), toggles);
            if (toggles.empty()) break;
            ToggleButton& t = *toggles[static_cast<std::size_t>(roll(int(toggles.size())))];
            const Size s = t.contentSize();
            begin("setting");
            d_.headless().tap(t.toWorld({s.width / 2, s.height / 2}));
            d_.frames(1);
            ack();
        }
        if (roll(2) == 0 && pressButton(d_, "Clear Progress|進捗クリア")) {
            d_.frames(2);
            begin("reset");
            pressButton(d_, "Yes|しない");
            d_.frames(2);
            ack();
        }
        pressButton(d_, "arrow_back");
        d_.wait(0.2);
    }

    // Walks the whole tree, each node before its children. The pointers are borrowed from the
    // scene.
    static void collectToggles(Node& root, std::vector<ToggleButton*>& out) {
        if (auto* t = dynamic_cast<ToggleButton*>(&root)) out.push_back(t);
        for (Node* child : root.children()) collectToggles(*child, out);
    }

    // Today's puzzle from My puzzles, played with hints: its opening writes its row, the hint
    // that solves it writes the solve's row with the date of the latest solve, and leaving it
    // unsolved adds the time played to the row.
    void playToday() {
        if (!pressButton(d_, "puzzles_black")) return;
        d_.wait(1.1);
        begin("daily opened");
        if (pressButton(d_, "Today's puzzle|今日のパズル")) {
            // The puzzle is made a slice a frame before the game screen opens.
            for (int i = 0; i < 100 && !screenOnStack<GameLayer>(); ++i) d_.wait(0.1);
            d_.wait(1.1);
        }
        // Sent even when the button wasn't found, so that the begun step doesn't stay open.
        ack();
        for (int i = 0; i < 150 && screenOnStack<GameLayer>() &&
                        !screenOnStack<GameLayer>()->play().solvedDlgOpen();
             ++i) {
            // Besides running out of coins, a one in 40 chance before each hint leaves some
            // puzzles unsolved, which gives the "daily left" step below something to write.
            if (g.coins <= 0 || roll(40) == 0) break;
            begin(Solver().iddfs(screenOnStack<GameLayer>()->play().board()).depth == 1 ? "daily"
                                                                                        : "hint");
            pressButton(d_, "hint_black");
            d_.frames(20);
            ack();
        }
        if (screenOnStack<GameLayer>()) {
            d_.wait(1.5);
            begin("daily left");
            pressButton(d_, "arrow_back");
            d_.wait(1.1);
            ack();
        }
        pressButton(d_, "arrow_back");
        d_.wait(1.1);
    }

    // A progress text merged in from the title, as the import box does once the player agrees.
    void importProgress() {
        begin("import");
        applyImportInPlay(g, planImport(importText()));
        ack();
    }

    void cycle() {
        if (importing && roll(5) == 0) importProgress();
        if (roll(3) == 0) playToday();
        pressButton(d_, roll(2) ? "Relax|リラックス" : "Challenge|チャレンジ");
        d_.wait(1.1);
        // One to four steps, stopping early if a step ends anywhere but on level select, since the
        // steps read the shown page.
        for (int i = 1 + roll(4); i > 0 && onSelect(); --i) {
            // Out of seven, two rolls unlock, two play a level, and settings, reward and turning
            // the page get one each.
            switch (roll(7)) {
            case 0:
            case 1:
                unlock();
                break;
            case 2:
                settings();
                break;
            case 3:
                reward();
                break;
            case 4:
                pressButton(d_, roll(2) ? "arrow_right" : "arrow_left");
                d_.wait(0.3);
                break;
            default:
                playLevel();
                break;
            }
            // Hints and unlocks stop at zero coins, so a low purse is topped up here to keep later
            // steps from doing nothing.
            if (g.coins < 3 && onSelect()) reward();
        }
        pressButton(d_, "arrow_back");
        d_.wait(1.1);
        if (roll(4) == 0) {
            begin("setting");
            pressButton(d_, "English");
            ack();
        }
    }

private:
    SoakDevice& d_;
    std::mt19937 rng_;
    int fd_;
};

} // namespace

// Seeds both the game's shared generator and the player's own.
void playUntilKilled(const std::string& folder, unsigned seed, int day, int fd) {
    g_mt.seed(seed);
    SoakDevice device(folder);
    device.drawEvery = 1 << 30;
    SimulatedAdSettings ads = device.ads().settings();
    // No interstitial in the way of the buttons; videos short.
    ads.videoSeconds = 0.2;
    ads.loadSeconds = 0.05;
    device.ads().setSettings(ads);
    KillPlayer player(device, seed, fd);
    // The test passes its kill index divided by 3, so imports begin with index 36 of 60.
    player.importing = day >= 12;
    Day date;
    // Stays within 1 to 28, a valid day in any month: day 0 gives 1, day 19 gives 20. Three
    // children in a row share a date, so launches on the same day are played as well as on a new
    // one.
    date.day = 1 + day % 28;
    // The launch can write too, so it is reported like any step. A child killed before this first
    // ack is judged against what the test read from the store after the previous kill.
    player.begin("launch");
    device.launch(date);
    player.ack();
    for (;;) {
        // A game that has stopped running is launched again on the same date, so the loop ends
        // only with the process.
        if (!device.running()) {
            player.begin("launch");
            device.launch(date);
            player.ack();
        }
        player.cycle();
    }
}

} // namespace soak
