/*
 * Plays the game as a random player, one action per step, through the device's touches, keys,
 * frames and clock. A step first answers the device's state (not running, an ad up, a solved
 * dialog) and otherwise rolls weighted dice. The chosen action looks up live nodes, sends input,
 * runs frames and returns a line of text that goes into the history. Flags left by one step, such
 * as hint presses still to come, steer later ones. The order and number of rolls belong to a run,
 * so an added or moved roll changes what a given seed plays from there on.
 */
#include "tests/game_soak/monkey.h"

#include "game/game_layer.h"
#include "game/piece.h"
#include "levels/global.h"
#include "levels/saved_state.h"
#include "platform/menu/button.h"
#include "platform/menu/menu.h"
#include "platform/nodes/label.h"
#include "platform/scene/stage.h"
#include "review/review_layer.h"
#include "select/level_layer.h"
#include "select/qlist_layer.h"
#include "shell/navigation.h"
#include "tests/support/screen_lookup.h"

#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace platform;

namespace soak {

namespace {

constexpr std::size_t kHistory = 50;

// Walks depth first, a parent before its children. An invisible node ends the descent, so
// everything below it is left out too. The pointers belong to the tree and may dangle once input
// or frames have changed it.
template <class T> void collect(Node& root, std::vector<T*>& out) {
    if (!root.isVisible()) return;
    if (auto* hit = dynamic_cast<T*>(&root)) out.push_back(hit);
    for (Node* child : root.children()) collect(*child, out);
}

Vec2 centreOf(const Node& node) {
    const Size s = node.contentSize();
    return node.toWorld({s.width / 2, s.height / 2});
}

// Rounded for the log only; the touch itself keeps its fractions.
std::string at(Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

// A name for a button in the log: its caption when it has one among its children or beside.
std::string nameOf(Button& button) {
    // The first visible label in tree order gives the name; a button without one is named by its
    // kind and detail.
    std::vector<Label*> labels;
    collect(button, labels);
    if (!labels.empty()) return "'" + labels.front()->text() + "'";
    return std::string(button.kind()) + " " + button.detail();
}

// Carries over the month and the year: 31 December becomes day 32, so day 1 of month 13, so 1
// January of the next year. The month indexes the table and has to be 1 to 12 on entry.
void nextDay(Day& d) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (++d.day > kDays[d.month - 1]) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
}

} // namespace

// Launches nothing itself: the first step does so when it finds the device not running. The device
// is held by reference and has to outlive the player.
Monkey::Monkey(SoakDevice& device, unsigned seed) : device_(device), rng_(seed) {}

void Monkey::remember(std::string what) {
    history_.push_back(std::move(what));
    if (history_.size() > kHistory) history_.pop_front();
}

// The day moves on only here and is kept between launches, so the game never sees it go back. The
// flag tells the caller to expect what a launch may change; it stays set until the next step
// clears it.
void Monkey::relaunch(bool next) {
    if (next) nextDay(day_);
    device_.launch(day_);
    launched_ = true;
}

// The first branch that matches wins, so their order is a priority. Both flags are cleared first
// because they speak of this step alone.
std::string Monkey::step() {
    launched_ = false;
    twoFingers_ = false;
    std::string what;
    if (!device_.running()) {
        const bool next = roll(3) == 0;
        relaunch(next);
        what = next ? "launch on the next day" : "launch";
    } else if (backFromReview_ && screenOnStack<ReviewLayer>()) {
        // The first review is left again at once, so that its dialog offers the replay next.
        backFromReview_ = false;
        device_.wait(1.2);
        device_.headless().key(Key::Back);
        device_.wait(1.2);
        what = "back from the first review";
    } else if (hintsLeft_ > 0) {
        // Counted down before the press, so the text tells how many are left after it. This branch
        // stands before those for ads and the dialog, which therefore wait until the run of hints
        // ends.
        --hintsLeft_;
        what = hintRun();
    } else if (device_.ads().presented() && roll(3) == 0) {
        what = closeAd();
    } else if (screenOnStack<GameLayer>() && screenOnStack<GameLayer>()->solvedLayer() &&
               !screenOnStack<GameLayer>()->play().inteAdPending() &&
               (!watched_ || !reviewed_ || roll(6) == 0)) {
        // Taken every time until both the replay and the review have been seen, then one time in
        // six, which leaves the other steps to random play under the dialog.
        what = tapDialogWord();
    } else {
        // The bounds add up: 300 to 379 is 80 in 1000 for a level, 380 to 639 is 260 for a piece.
        // The last four values, 996 to 999, are shared evenly by the background and a relaunch.
        const int r = roll(1000);
        if (r < 300)
            what = tapButton();
        else if (r < 380)
            what = screenOnStack<LevelLayer>() && !screenOnStack<GameLayer>() ? tapLevel()
                                                                              : tapButton();
        else if (r < 640)
            what = dragPiece();
        else if (r < 700)
            what = tapAnywhere();
        else if (r < 770)
            what = key();
        else if (r < 930)
            what = wait();
        else if (r < 960)
            what = drag({real(0, 800), real(0, 1400)}, "drag");
        else if (r < 975)
            what = twoFingers();
        else if (r < 990) {
            // Sets 10 to 79 further presses and makes one now, so a run is at most 80 long.
            hintsLeft_ = 10 + roll(70);
            what = hintRun();
        } else if (r < 996)
            what = changeAds();
        else if (roll(2) == 0)
            what = backgroundAndBack();
        else {
            const bool next = roll(2) == 0;
            relaunch(next);
            what = next ? "relaunch on the next day" : "relaunch";
        }
    }
    remember(what);
    return what;
}

std::string Monkey::tapButton() {
    Scene* scene = device_.stage().runningScene();
    std::vector<Button*> buttons;
    if (scene) collect(*scene, buttons);
    if (buttons.empty()) return tapAnywhere();
    Button& b = *buttons[static_cast<std::size_t>(roll(static_cast<int>(buttons.size())))];
    const Vec2 p = centreOf(b) + Vec2{real(-8, 8), real(-8, 8)};
    // Named before the touch, since the press may remove the button that `b` refers to.
    std::string what = "tap " + nameOf(b) + " at " + at(p);
    device_.headless().down(p);
    // One press in three is held for 8 frames, the others for a single one.
    device_.frames(roll(3) == 0 ? 8 : 1);
    device_.headless().up(p);
    device_.frames(1 + roll(4));
    return what;
}

std::string Monkey::tapLevel() {
    QListLayer* grid = screenOnStack<LevelLayer>()->grid();
    // The level screen can be on the stack while another scene runs; a tap at a cell's place would
    // then land on that other scene.
    if (!grid || device_.stage().runningScene() != screenOnStack<LevelLayer>()->parent())
        return tapButton();
    const int first = screenOnStack<LevelLayer>()->shownPage() * kLevelsPerPage;
    std::vector<int> open, all;
    for (int ix = first; ix < first + kLevelsPerPage && ix < grid->cellCount(); ++ix) {
        // Only cells of the page shown that have a number are candidates; `all` keeps the locked
        // ones as well.
        if (!grid->numberOf(ix)) continue;
        all.push_back(ix);
        if (recordAt(g.rec, ix) != kRecLocked) open.push_back(ix);
    }
    // Two picks in three take an unlocked level when there is one; the rest take any, so taps on
    // locked levels are played too.
    const std::vector<int>& from = !open.empty() && roll(3) != 0 ? open : all;
    if (from.empty()) return tapButton();
    const int ix = from[static_cast<std::size_t>(roll(static_cast<int>(from.size())))];
    const Vec2 p = grid->toWorld(grid->qixToPos(ix)) + Vec2{real(-20, 20), real(-20, 20)};
    device_.headless().tap(p);
    device_.frames(1 + roll(3));
    return "tap level " + std::to_string(ix + 1) + " at " + at(p);
}

// The caller has to know that the game screen and its solved dialog exist: both are used here
// unchecked, and step() tests for them first.
std::string Monkey::tapDialogWord() {
    SolvedLayer* dialog = screenOnStack<GameLayer>()->solvedLayer();
    // The review first and then the replay, each at least once in every run that gets a
    // dialog; then either at random.
    const bool watch = dialog->watchButton() && reviewed_ && (!watched_ || roll(2) == 0);
    Button* word = watch ? static_cast<Button*>(dialog->watchButton())
                         : static_cast<Button*>(dialog->reviewButton());
    if (!word || device_.stage().runningScene() != screenOnStack<GameLayer>()->parent())
        return tapButton();
    const Vec2 p = centreOf(*word);
    // Named before the tap, which may take the dialog away.
    const std::string what = "tap " + nameOf(*word) + " at " + at(p);
    device_.headless().tap(p);
    device_.frames(1 + roll(3));
    // The flags follow the screen that came up, not the tap, so a tap that led nowhere is tried
    // again. Only the first review asks the next step to go back.
    if (screenOnStack<GameLayer>() && screenOnStack<GameLayer>()->replaying()) watched_ = true;
    if (screenOnStack<ReviewLayer>() && !reviewed_) reviewed_ = backFromReview_ = true;
    return what;
}

// Presses of the hint button in a row: the way a random player gets levels solved.
std::string Monkey::hintRun() {
    Scene* scene = device_.stage().runningScene();
    std::vector<Button*> buttons;
    if (scene && screenOnStack<GameLayer>()) collect(*scene, buttons);
    Button* hint = nullptr;
    for (Button* b : buttons) {
        // The button is known by its detail text; if several match, the last one in tree order is
        // pressed.
        if (b->detail().find("hint_black") != std::string::npos) hint = b;
    }
    // Without a hint button the run is over at once, and later steps choose freely again.
    if (!hint) {
        hintsLeft_ = 0;
        return tapButton();
    }
    const Vec2 p = centreOf(*hint);
    device_.headless().tap(p);
    device_.frames(roll(30));
    return "hint (" + std::to_string(hintsLeft_) + " more to come)";
}

std::string Monkey::dragPiece() {
    Scene* scene = device_.stage().runningScene();
    std::vector<Piece*> pieces;
    if (scene) collect(*scene, pieces);
    if (pieces.empty()) return drag({real(0, 800), real(0, 1400)}, "drag");
    Piece& piece = *pieces[static_cast<std::size_t>(roll(static_cast<int>(pieces.size())))];
    // Up to 60 units off the centre, so pieces are not always gripped in the middle.
    const Vec2 p = centreOf(piece) + Vec2{real(-60, 60), real(-60, 60)};
    return drag(p, ("drag piece " + std::to_string(piece.shape())).c_str());
}

std::string Monkey::drag(Vec2 from, const char* what) {
    std::string text = std::string(what) + " from " + at(from);
    device_.headless().down(from);
    device_.frames(1);
    Vec2 p = from;
    const int legs = 1 + roll(3);
    for (int leg = 0; leg < legs; ++leg) {
        static const Vec2 kDirs[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
        Vec2 dir = kDirs[roll(4)];
        if (roll(5) == 0) dir = {real(-1, 1), real(-1, 1)};
        // One leg in four may be as short as nothing, which also tries drags that barely move; the
        // others run 60 to 520 units.
        const float length = roll(4) == 0 ? real(0, 120) : real(60, 520);
        const float stepUnits = real(12, 90);
        // A length of 300 in steps of 90 gives 3 moves of 100 each, so the whole length is
        // covered. At least one move is made: 20 in steps of 50 would otherwise give none and a
        // division by zero below.
        const int n = std::max(1, static_cast<int>(length / stepUnits));
        for (int i = 0; i < n; ++i) {
            p = p + dir * (length / static_cast<float>(n));
            device_.headless().move(p);
            device_.frames(roll(3));
        }
    }
    // One drag in thirty ends with a cancelled touch given straight to the stage, in place of the
    // finger's lift.
    if (roll(30) == 0) {
        device_.stage().touch(TouchPhase::Cancelled, {Touch{0, p, from, p}});
        text += " cancelled at " + at(p);
    } else {
        device_.headless().up(p);
        text += " to " + at(p);
    }
    device_.frames(1 + roll(3));
    return text;
}

// A piece held by one finger while another taps a button or drags elsewhere.
std::string Monkey::twoFingers() {
    // Lets the caller suspend its one-finger rule for this step.
    twoFingers_ = true;
    Scene* scene = device_.stage().runningScene();
    std::vector<Piece*> pieces;
    std::vector<Button*> buttons;
    if (scene) {
        collect(*scene, pieces);
        collect(*scene, buttons);
    }
    const Vec2 first = pieces.empty()
                           ? Vec2{real(0, 800), real(0, 1400)}
                           : centreOf(*pieces[static_cast<std::size_t>(roll(int(pieces.size())))]);
    const Vec2 second =
        buttons.empty() || roll(3) == 0
            ? Vec2{real(0, 800), real(0, 1400)}
            : centreOf(*buttons[static_cast<std::size_t>(roll(int(buttons.size())))]);
    const Vec2 dir = roll(2) ? Vec2{real(-1, 1) * 200, 0} : Vec2{0, real(-1, 1) * 200};
    device_.headless().down(first, 0);
    device_.frames(1);
    // The second finger comes down halfway through the first one's move, so it meets a drag
    // already under way. Either finger may be the last to lift.
    device_.headless().move(first + dir * 0.5f, 0);
    device_.headless().down(second, 1);
    device_.frames(roll(3));
    device_.headless().move(first + dir, 0);
    const bool secondLast = roll(2) == 0;
    if (!secondLast) device_.headless().up(second, 1);
    device_.frames(roll(3));
    device_.headless().up(first + dir, 0);
    if (secondLast) device_.headless().up(second, 1);
    device_.frames(1 + roll(3));
    return "two fingers: " + at(first) + " dragged by " + at(dir) + ", " + at(second) +
           (secondLast ? " lifted last" : " lifted first");
}

// The app sent to the background and brought back, as a phone call would.
std::string Monkey::backgroundAndBack() {
    SDL_Event e{};
    for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}) {
        e.type = type;
        device_.stage().handleEvent(e);
    }
    // At most 119 ticks of 16667 microseconds, just under 2 seconds away.
    const int away = roll(120);
    for (int i = 0; i < away; ++i) {
        // Time passes while no frame runs.
        device_.headless().clock().advanceMicros(16667);
    }
    for (Uint32 type : {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}) {
        e.type = type;
        device_.stage().handleEvent(e);
    }
    device_.frames(1 + roll(3));
    return "background for " + std::to_string(away) + " frames and back";
}

std::string Monkey::tapAnywhere() {
    const Vec2 p{real(0, 800), real(0, 1400)};
    device_.headless().tap(p);
    return "tap " + at(p);
}

std::string Monkey::key() {
    if (roll(3) == 0) {
        device_.headless().key(Key::Back);
        device_.frames(1 + roll(3));
        return "back key";
    }
    static const Key kKeys[] = {Key::Enter, Key::Space, Key::Left,   Key::Right,    Key::Up,
                                Key::Down,  Key::Tab,   Key::PageUp, Key::PageDown, Key::Other};
    KeyPress press;
    press.key = kKeys[roll(static_cast<int>(std::size(kKeys)))];
    // Only Key::Other carries a letter; the roll covers the six letters and never reaches the
    // string's terminator.
    if (press.key == Key::Other) press.letter = "ynuzhr"[roll(6)];
    press.shift = roll(5) == 0;
    press.ctrl = roll(8) == 0;
    device_.headless().stroke(press);
    device_.frames(1 + roll(3));
    std::string name = "key " + std::to_string(static_cast<int>(press.key));
    if (press.letter) name += std::string(" '") + press.letter + "'";
    if (press.shift) name += " shift";
    if (press.ctrl) name += " ctrl";
    return name;
}

std::string Monkey::wait() {
    // One wait in six is long, 1 to 4 seconds; the rest stay under a second.
    const float seconds = roll(6) == 0 ? real(1, 4) : real(0.02f, 0.8f);
    device_.wait(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "wait %.2f s", seconds);
    return text;
}

std::string Monkey::closeAd() {
    // The close square in the top right corner of a full-screen ad.
    const Vec2 p{800 - 20 - 55, 1400 - 20 - 55};
    device_.headless().tap(p);
    device_.frames(1 + roll(3));
    return "close the ad";
}

std::string Monkey::changeAds() {
    // Starts from the settings in force, so those not set here stay. `fill` also indexes the names
    // below, which have to keep the order of its cases.
    SimulatedAdSettings s = device_.ads().settings();
    const int fill = roll(3);
    s.fill = fill == 0   ? SimulatedAdSettings::Fill::Always
             : fill == 1 ? SimulatedAdSettings::Fill::Never
                         : SimulatedAdSettings::Fill::Fail;
    s.loadSeconds = real(0, 2);
    s.videoSeconds = real(0.1f, 3);
    device_.ads().setSettings(s);
    static const char* kNames[] = {"always", "never", "fail"};
    return std::string("ads fill ") + kNames[fill];
}

} // namespace soak
