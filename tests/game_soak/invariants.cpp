/*
 * Checks between the steps of a long random play that the running game still makes sense, and
 * returns the first fault as text, or an empty string. check runs five parts in turn: the scene
 * stack, the dialogs, the board with its counted moves, the level grid, and last what the store
 * holds. checkSaved keeps a snapshot from one check to the next, so it can judge how coins, stars
 * and best counts changed and not just what they are now. screens_ and mostLive_ gather what a
 * whole run has met.
 */
#include "tests/game_soak/invariants.h"

#include "core/board.h"
#include "creator/code_entry_layer.h"
#include "creator/editor_layer.h"
#include "creator/my_puzzles_layer.h"
#include "game/game_layer.h"
#include "game/solved_layer.h"
#include "help/tutorial_layer.h"
#include "levels/global.h"
#include "levels/level_pack.h"
#include "levels/progress.h"
#include "levels/saved_state.h"
#include "levels/store_keys.h"
#include "platform/nodes/label.h"
#include "platform/store/settings_store.h"
#include "review/review_layer.h"
#include "select/level_layer.h"
#include "select/qlist_layer.h"
#include "settings/settings_layer.h"
#include "shell/navigation.h"
#include "stats/stats_layer.h"
#include "tests/support/screen_lookup.h"
#include "title/top_layer.h"
#include "transfer/transfer_layer.h"
#include "util/text.h"

#include <climits>
#include <functional>
#include <regex>

using namespace platform;

namespace soak {

namespace {

// Live nodes of one screen with its dialogs stay far below this; a screen that adds nodes
// on every press without removing them passes it within a long run.
constexpr int kMaxLiveNodes = 1000;

void walk(Node& root, const std::function<void(Node&)>& visit) {
    visit(root);
    for (Node* child : root.children()) walk(*child, visit);
}

int countKind(Node& root, const char* kind) {
    int n = 0;
    walk(root, [&](Node& node) { n += std::string(node.kind()) == kind ? 1 : 0; });
    return n;
}

// The screen a scene holds: its first child that is one of the game's layers.
std::string screenOf(Scene* scene) {
    // For the running scene, none and empty match no rule in checkStack, so a missing scene or one
    // without a known layer shows up as a stack fault.
    if (!scene) return "none";
    for (Node* child : scene->children()) {
        if (dynamic_cast<TopLayer*>(child)) return "title";
        if (dynamic_cast<LevelLayer*>(child)) return "select";
        if (dynamic_cast<GameLayer*>(child)) return "game";
        if (dynamic_cast<SettingsLayer*>(child)) return "settings";
        if (dynamic_cast<TutorialLayer*>(child)) return "help";
        if (dynamic_cast<MyPuzzlesLayer*>(child)) return "puzzles";
        if (dynamic_cast<EditorLayer*>(child)) return "editor";
        if (dynamic_cast<CodeEntryLayer*>(child)) return "code";
        if (dynamic_cast<ReviewLayer*>(child)) return "review";
        if (dynamic_cast<StatsLayer*>(child)) return "stats";
        if (dynamic_cast<TransferLayer*>(child)) return "transfer";
    }
    return "empty";
}

// check applies the board's own rules, the loop makes sure that the cells outside the playing area
// still hold the border, and the rebuild catches cells that do not agree with the piece heads.
bool wellFormed(const Board& board) {
    if (!board.check()) return false;
    for (int i = 0; i < kCellCount; ++i) {
        if (!isPlayingCell(i) && board.cells[i] != kBorder) return false;
    }
    // Rebuilt from its heads and empty cells, a sound board gives itself back.
    Board rebuilt;
    rebuilt.setFromHash(board.nPiece(), board.hash());
    return rebuilt == board;
}

bool startsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

// Index 0 is Relax and 1 is Challenge, the same order as rec and stepRec in SavedSnapshot and as
// the loop over the modes in checkSaved.
const char* kRecKeys[2] = {key::kRecRelax, key::kRecChallenge};
const char* kStepKeys[2] = {key::kStepRecRelax, key::kStepRecChallenge};

} // namespace

// Returns an empty string for a sound record. With exactLength the size has been matched to the
// pack before rec[0] is read, so an empty record does not get that far; without it a text of any
// length passes if its characters do.
std::string recordFault(const std::string& rec, bool exactLength) {
    if (exactLength && rec.size() != static_cast<std::size_t>(numQuestions()))
        return "record of " + std::to_string(rec.size()) + " characters";
    for (std::size_t i = 0; i < rec.size(); ++i) {
        const char c = rec[i];
        if (c != kRecLocked && c != kRecOpen && (c < '0' || c > '3'))
            return "record character " + std::to_string(int(c)) + " at " + std::to_string(i);
    }
    if (exactLength && rec[0] == kRecLocked) return "record with level 1 locked";
    return {};
}

// Judges one mode's record against the one before it and counts in unlocks the openings that no
// pass explains, which checkSaved then matches with a spent coin. inPlay is the level index in
// play, or -1 when this mode has none. An unchanged, empty or reset record passes at once with
// unlocks at 0.
std::string recordChangeFault(const std::string& stored, const std::string& after, int inPlay,
                              int& unlocks) {
    unlocks = 0;
    // A mode not played yet has the new record, stored or not.
    const std::string before = stored.empty() ? newRecord() : stored;
    if (before == after || after.empty()) return {};
    if (after == newRecord()) return {}; // a reset
    // From here on one index serves both strings.
    if (before.size() != after.size()) return "record changed length";
    int changes = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const char b = before[i], a = after[i];
        if (a == b) continue;
        ++changes;
        const bool opened = b == kRecLocked && a == kRecOpen;
        // The level in play may have been locked under the game screen by a reset; its pass
        // still counts.
        const bool lockedInPlay = b == kRecLocked && static_cast<int>(i) == inPlay;
        // A first pass may give any star count, and a later one may only raise it: 1 to 3 is fine,
        // 3 to 1 or 1 back to open is a fault.
        const bool passed = ((b == kRecOpen || lockedInPlay) && a >= '0' && a <= '3') ||
                            (b >= '0' && b <= '3' && a > b && a <= '3');
        if (!opened && !passed)
            return std::string("level ") + std::to_string(i + 1) + " went from '" + b + "' to '" +
                   a + "'";
        // The level after a passed one opens with the pass; any other opening is an unlock.
        if (opened &&
            !(i > 0 && after[i - 1] >= '0' && after[i - 1] <= '3' && before[i - 1] != after[i - 1]))
            ++unlocks;
    }
    // A pass touches two characters at most: with level 4 going from open to 2 and level 5 from
    // locked to open, changes is 2 and unlocks stays 0. Had level 4 not changed, level 5 would
    // count as an unlock.
    if (changes > 2) return std::to_string(changes) + " levels changed in one step";
    return {};
}

// A step that ends in a transition, or with the device not running, is let through; its effects
// are judged by the next full check, which compares with the last one that got as far as
// checkSaved.
std::string GameInvariants::check(SoakDevice& device) {
    // The review page is often left again before its entry has finished.
    if (device.running() && screenOnStack<ReviewLayer>()) screens_.insert("review");
    // Screens settle their labels when their entry has finished.
    if (!device.running() || device.stage().inTransition()) return {};
    using Part = std::string (GameInvariants::*)(SoakDevice&);
    // The order counts: a fault in an earlier part ends the check before checkSaved takes its new
    // snapshot, and checkStack first makes sure that the game and selection layers the later parts
    // look up match the stack.
    for (Part part :
         {&GameInvariants::checkStack, &GameInvariants::checkModals, &GameInvariants::checkGame,
          &GameInvariants::checkSelect, &GameInvariants::checkSaved}) {
        std::string fault = (this->*part)(device);
        if (!fault.empty()) return fault;
    }
    return {};
}

std::string GameInvariants::checkStack(SoakDevice& device) {
    Stage& stage = device.stage();
    if (stage.framesPaused()) return "frames still paused after coming back to the foreground";
    std::string top = screenOf(stage.runningScene());
    screens_.insert(top);
    std::size_t n = stage.sceneCount();
    // The progress screen stands over the settings it was opened from; below it the stack is
    // the settings'.
    if (top == "transfer") {
        // n < 2 is tested first, as n - 2 on an unsigned size would wrap round to a huge index.
        if (n < 2 || screenOf(stage.sceneAt(n - 2)) != "settings")
            return "the progress screen is not over the settings";
        top = "settings";
        --n;
    }
    // The player's puzzles: My puzzles over the title, the editor or the code entry over it,
    // and the game screen (with its settings) over any of those three. The statistics come
    // over My puzzles or over today's game, and a day's game (with its settings) over them.
    const bool creator = screenOnStack<MyPuzzlesLayer>() != nullptr;
    std::string stack;
    for (std::size_t i = 0; i < n; ++i) stack += (i ? " " : "") + screenOf(stage.sceneAt(i));
    // The whole text has to match, from the title up. "title puzzles editor game settings" fits,
    // and so does "title puzzles game stats game review"; "title puzzles settings" does not,
    // because settings need a game below them here. Static, so the pattern is compiled once.
    static const std::regex kCreatorStacks(
        "title puzzles( (editor|code)( game( (settings|review))?)?| game( (settings|review))?"
        "|( game)? stats( game( (settings|review))?)?)?");
    // Without My puzzles the depth tells which screen may be on top: 1 the title, 2 the selection
    // or help, 3 a game or the settings, 4 the settings or the review over a game.
    const bool fits = creator ? std::regex_match(stack, kCreatorStacks)
                              : (n == 1 && top == "title") ||
                                    (n == 2 && (top == "select" || top == "help")) ||
                                    (n == 3 && (top == "game" || top == "settings")) ||
                                    (n == 4 && (top == "settings" || top == "review"));
    if (!fits) return "screen " + top + " with " + std::to_string(n) + " scenes: " + stack;
    const bool selectBelow = !creator && (n >= 3 || top == "select");
    if (selectBelow != (screenOnStack<LevelLayer>() != nullptr))
        return "levelLayer does not match the stack";
    // Settings at depth 3 stand on the selection and at depth 4 on a game. Searching the text for
    // the word works because no other screen name contains it.
    const bool gameBelow =
        creator ? stack.find("game") != std::string::npos : n == 4 || top == "game";
    if (gameBelow != (screenOnStack<GameLayer>() != nullptr))
        return "gameLayer does not match the stack";
    // A puzzle of the player's is in play exactly while its game screen is open.
    if (g.puzzle.active && !(creator && gameBelow)) return "a puzzle in play with no game screen";
    if (creator && gameBelow && !g.puzzle.active) return "a level played from My puzzles";

    int live = 0;
    walk(*stage.runningScene(), [&](Node&) { ++live; });
    walk(stage.overlay(), [&](Node&) { ++live; });
    mostLive_ = std::max(mostLive_, live);
    if (live > kMaxLiveNodes) return std::to_string(live) + " live nodes on " + top;
    return {};
}

// Counts by node kind over the whole running scene, so a second dialog is found wherever it hangs;
// having none is fine. What is up is also noted in screens_, so a run can tell which dialogs and
// ads it has met.
std::string GameInvariants::checkModals(SoakDevice& device) {
    Scene* scene = device.stage().runningScene();
    if (!scene) return {};
    const int dialogs = countKind(*scene, "solved-dialog");
    const int boxes = countKind(*scene, "message-box");
    const int confirms = countKind(*scene, "confirm");
    if (dialogs > 1) return std::to_string(dialogs) + " result dialogs";
    if (boxes > 1) return std::to_string(boxes) + " message boxes";
    if (confirms > 1) return std::to_string(confirms) + " reset confirmations";
    if (dialogs) screens_.insert("result dialog");
    if (boxes) screens_.insert("message box");
    if (confirms) screens_.insert("reset confirmation");
    if (const auto& shown = device.ads().presented()) {
        screens_.insert(shown->kind == AdKind::RewardedVideo ? "video ad" : "interstitial ad");
    }
    if (device.ads().banner()) screens_.insert("banner");
    return {};
}

// Passes when there is no game on the stack. The board and its moves are checked even while
// another screen covers the game, the labels only when the game's own scene is the running one.
std::string GameInvariants::checkGame(SoakDevice& device) {
    GameLayer* game = screenOnStack<GameLayer>();
    if (!game) return {};
    if (game->replaying()) {
        screens_.insert("replay");
        // The replay records nothing: the play under it stands at the start, uncounted.
        if (game->play().numSteps() != 0 || !game->play().moves().empty())
            return "moves counted during the replay";
        const BestReplay& replay = game->replay();
        if (replay.step() < 0 || replay.step() > replay.length())
            return "replay at step " + std::to_string(replay.step());
        const std::string shown = tostr(replay.step()) + " / " + tostr(replay.length());
        if (device.stage().runningScene() == game->parent() && game->stepsLabel() &&
            game->stepsLabel()->text() != shown)
            return "replay label '" + game->stepsLabel()->text() + "' at " + shown;
        if (!g.puzzle.active && g_basicPack[g.qix].minSteps != replay.length())
            return "a replay of " + std::to_string(replay.length()) + " moves on level " +
                   std::to_string(g.qix + 1);
    }
    // A puzzle is measured against g.puzzle and not against a pack entry at g.qix, so the level
    // checks below do not apply to it.
    if (g.puzzle.active) return checkPuzzle(device, *game);
    LevelPlay& play = game->play();
    if (g.qix < 0 || g.qix >= numQuestions()) return "level index " + std::to_string(g.qix);
    if (!wellFormed(play.board())) return "board not well formed: " + play.board().text();
    const auto counted = static_cast<std::int32_t>(play.moves().size());
    // Under the result dialog the counter holds the solve's count raised to the minimum,
    // and the drags the board still takes there are recorded nowhere.
    if (!play.solvedDlgOpen() && play.numSteps() != counted)
        return "move counter " + std::to_string(play.numSteps()) + " for " +
               std::to_string(counted) + " counted moves (level " + std::to_string(g.qix + 1) +
               ", minimum " + std::to_string(g.minSteps) +
               (play.solvedDlgOpen() ? ", result dialog open)" : ")");
    // Undoing the counted moves, last first, gives back the level's start.
    Board back = play.board();
    // The pairs are (from, to), so the way back swaps them: a move from 7 to 11 is undone by one
    // from 11 to 7. It has to go last first, since a later move may stand where an earlier one has
    // to go back to.
    for (auto it = play.moves().rbegin(); it != play.moves().rend(); ++it) {
        back.doMove(Move{it->second, it->first});
    }
    Board start;
    loadQuestion(start, g.qix);
    if (!(back == start)) return "the counted moves do not lead from the start of the level";
    if ((game->solvedLayer() != nullptr) != play.solvedDlgOpen())
        return "result dialog shown and recorded differ";
    // A pass is in the record by the time its dialog shows.
    if (play.solvedDlgOpen() && g.isPassed) {
        const char c = recordAt(g.rec, g.qix);
        if (c < '0' || c > '3')
            return "level " + std::to_string(g.qix + 1) + " passed but recorded '" +
                   std::string(1, c) + "'";
    }
    if (g.minSteps != g_basicPack[g.qix].minSteps) return "minSteps of another level";
    // The best counts in play are the stored ones once the screen is back on top (a reset in
    // the settings over it clears both).
    if (strict_ && game->parent() == device.stage().runningScene()) {
        const std::vector<int> stored = parseStepsRec(settingsStore().getText(g.stepRecKey, ""));
        // The longer length is taken and a missing entry counts as 0, so lists that differ just in
        // trailing zeros are equal: 20 against 20,0.
        for (std::size_t i = 0; i < std::max(stored.size(), play.stepsRec().size()); ++i) {
            const int a = i < stored.size() ? stored[i] : 0;
            const int b = i < play.stepsRec().size() ? play.stepsRec()[i] : 0;
            if (a != b)
                return "best count of level " + std::to_string(i + 1) + " is " + std::to_string(b) +
                       " in play but " + std::to_string(a) + " stored";
        }
    }
    if (device.stage().runningScene() && game->parent() == device.stage().runningScene()) {
        // The separator is part of the prefix, or a count of 1 would also match a label of 12 /
        // 18.
        if (game->stepsLabel() && !game->replaying() &&
            !startsWith(game->stepsLabel()->text(), tostr(play.numSteps()) + " / "))
            return "steps label '" + game->stepsLabel()->text() + "' for " +
                   std::to_string(play.numSteps());
        if (game->levelLabel() &&
            game->levelLabel()->text().find(tostr(g.qix + 1)) == std::string::npos)
            return "level label '" + game->levelLabel()->text() + "' on level " +
                   std::to_string(g.qix + 1);
        if (game->coinLabel() && game->coinLabel()->text() != tostr(g.coins))
            return "game coin label '" + game->coinLabel()->text() + "' for " +
                   std::to_string(g.coins);
    }
    return {};
}

// Follows checkGame with the puzzle in place of the pack level; the comparisons with the record
// and the stored best counts have no counterpart here.
std::string GameInvariants::checkPuzzle(SoakDevice& device, GameLayer& game) {
    LevelPlay& play = game.play();
    if (!wellFormed(play.board())) return "puzzle board not well formed: " + play.board().text();
    const auto counted = static_cast<std::int32_t>(play.moves().size());
    if (!play.solvedDlgOpen() && play.numSteps() != counted)
        return "move counter " + std::to_string(play.numSteps()) + " for " +
               std::to_string(counted) + " counted moves of a puzzle";
    Board back = play.board();
    for (auto it = play.moves().rbegin(); it != play.moves().rend(); ++it)
        back.doMove(Move{it->second, it->first});
    if (!(back == g.puzzle.start)) return "the counted moves do not lead from the puzzle's start";
    if (g.minSteps != g.puzzle.minSteps || g.minSteps <= 0)
        return "minSteps " + std::to_string(g.minSteps) + " of a puzzle of " +
               std::to_string(g.puzzle.minSteps);
    // group may be unset; when it is there, its distance from the start is a second source for the
    // minimum.
    if (g.puzzle.group && g.puzzle.group->distance(g.puzzle.start) != g.puzzle.minSteps)
        return "a puzzle's minimum " + std::to_string(g.puzzle.minSteps) + " its group disproves";
    if (device.stage().runningScene() && game.parent() == device.stage().runningScene() &&
        game.coinLabel() && game.coinLabel()->text() != tostr(g.coins))
        return "game coin label '" + game.coinLabel()->text() + "' for " + std::to_string(g.coins);
    return {};
}

std::string GameInvariants::checkSelect(SoakDevice& device) {
    LevelLayer* select = screenOnStack<LevelLayer>();
    if (!select || device.stage().runningScene() != select->parent()) return {};
    if (select->coinText() && select->coinText()->text() != tostr(g.coins))
        return "level selection coin label '" + select->coinText()->text() + "' for " +
               std::to_string(g.coins);
    // Rounded up, so a part-filled last page counts: 101 levels at 20 a page would make 6.
    const int pages = (numQuestions() + kLevelsPerPage - 1) / kLevelsPerPage;
    if (select->shownPage() < 0 || select->shownPage() >= pages)
        return "page " + std::to_string(select->shownPage());
    // The grid shows the record: a lock on each locked level, a star on each cleared one.
    if (QListLayer* grid = select->grid()) {
        for (int ix = 0; ix < grid->cellCount() && ix < numQuestions(); ++ix) {
            if (!grid->numberOf(ix)) continue;
            const char c = recordAt(g.rec, ix);
            const bool cleared = c >= '0' && c <= '3';
            // Lock and star are tested apart: a locked level has a lock and no star, an open one
            // has neither, and one with 0 to 3 stars has a star and no lock.
            if (static_cast<bool>(grid->lockOf(ix)) != (c == kRecLocked) ||
                static_cast<bool>(grid->starOf(ix)) != cleared)
                return "the grid shows level " + std::to_string(ix + 1) +
                       (grid->lockOf(ix) ? " locked" : " open") +
                       (grid->starOf(ix) ? " with a star" : " with no star") + " for its record '" +
                       std::string(1, c) + "'";
        }
    }
    if (strict_) {
        std::string stored = settingsStore().getText(g.recKey, "");
        // An empty text means that nothing is stored for this mode, which is not counted as a
        // difference.
        if (!stored.empty() && stored != g.rec)
            return "the record in play differs from the stored one";
    }
    return {};
}

// Compares the store with the play, and both with the previous check. The old values are copied to
// locals before the fields take the new ones, because the rules need both. They go from the stored
// values themselves, through what may change in a record, to what a change in coins must have
// bought.
std::string GameInvariants::checkSaved(SoakDevice& device) {
    SettingsStore& store = settingsStore();
    // Worked out before lastGame_ and lastQix_ are overwritten. Both the screen and the level have
    // to be unchanged, or the two move counts would belong to different plays.
    const bool sameGame =
        screenOnStack<GameLayer>() && screenOnStack<GameLayer>() == lastGame_ && g.qix == lastQix_;
    const int movesBefore = lastMoves_;
    lastGame_ = screenOnStack<GameLayer>();
    lastQix_ = g.qix;
    lastMoves_ = screenOnStack<GameLayer>()
                     ? static_cast<int>(screenOnStack<GameLayer>()->play().moves().size())
                     : 0;
    if (g.coins < 0) return "coins " + std::to_string(g.coins);
    // Used up by one check, so the launch rule for coins does not cover the steps that follow.
    const bool atLaunch = launchPending_;
    launchPending_ = false;
    const int before = coins_;
    const bool knew = coinsKnown_;
    coins_ = g.coins;
    coinsKnown_ = true;

    SavedSnapshot now;
    now.known = true;
    // -1 stands for no stored value and cannot equal the coins in play, which are not negative
    // here.
    now.storedCoins = store.getInt(key::kCoins, -1);
    for (int m = 0; m < 2; ++m) {
        now.rec[m] = store.getText(kRecKeys[m], "");
        now.stepRec[m] = store.getText(kStepKeys[m], "");
    }
    SavedSnapshot was = saved_;
    saved_ = now;
    // The snapshot has been taken by now in either mode; the rules below are for strict_ alone,
    // where the store has to agree with the play.
    if (!strict_) return {};

    if (now.storedCoins != g.coins)
        return "stored coins " + std::to_string(now.storedCoins) + " but " +
               std::to_string(g.coins) + " in play";
    // An import on the progress screen merges another record in: levels open and pass, best
    // counts and coins go up to the better of the two, and nothing goes down.
    const bool importing = screenOf(device.stage().runningScene()) == "transfer";
    int unlocks = 0;
    for (int m = 0; m < 2; ++m) {
        if (now.rec[m].empty()) continue;
        std::string fault = recordFault(now.rec[m], true);
        // An import can change many levels at once, so recordChangeFault with its limit of two
        // does not fit; here the rank of a level just may not go down.
        if (fault.empty() && was.known && importing) {
            for (std::size_t i = 0; i < was.rec[m].size() && i < now.rec[m].size(); ++i) {
                if (recordRank(now.rec[m][i]) < recordRank(was.rec[m][i]))
                    fault = "level " + std::to_string(i + 1) + " lowered by an import";
            }
        } else if (fault.empty() && was.known) {
            int opened = 0;
            const bool modeInPlay = screenOnStack<GameLayer>() && (m == 1) == g.isChallenge;
            // The level index is passed for the mode in play alone; in the other one -1 matches no
            // level, so a locked level there cannot go straight to passed.
            fault = recordChangeFault(was.rec[m], now.rec[m], modeInPlay ? g.qix : -1, opened);
            unlocks += opened;
            // Only the settings screen resets, and only the mode it was opened in.
            const bool reset = now.rec[m] == newRecord() && now.stepRec[m].empty() &&
                               (was.rec[m] != now.rec[m] || was.stepRec[m] != now.stepRec[m]);
            const bool mayReset =
                screenOf(device.stage().runningScene()) == "settings" && (m == 1) == g.isChallenge;
            if (fault.empty() && reset && !mayReset) fault = "a reset outside its settings";
        }
        if (!fault.empty()) return std::string(m ? "Challenge " : "Relax ") + fault;
        const std::vector<int> best = parseStepsRec(now.stepRec[m]);
        const std::vector<int> old = parseStepsRec(was.stepRec[m]);
        const bool reset = now.stepRec[m].empty();
        for (std::size_t i = 0; i < best.size(); ++i) {
            // Entries past the last level have to be zero and are then skipped, which also keeps
            // the pack from being read past its end.
            if (i >= static_cast<std::size_t>(numQuestions())) {
                if (best[i] != 0) return "best count for level " + std::to_string(i + 1);
                continue;
            }
            if (best[i] != 0 && best[i] < g_basicPack[i].minSteps)
                return "best count " + std::to_string(best[i]) + " below the minimum of level " +
                       std::to_string(i + 1);
            // A best count, once set, may only fall: from 20 to 18 is fine, to 25 or to 0 is a
            // fault. A reset clears the whole text and is exempt.
            if (!reset && i < old.size() && old[i] != 0 && (best[i] == 0 || best[i] > old[i]))
                return "best count of level " + std::to_string(i + 1) + " went from " +
                       std::to_string(old[i]) + " to " + std::to_string(best[i]);
        }
    }

    if (!knew) return {};
    const int delta = g.coins - before;
    // At the top a reward can be cut short: from INT_MAX - 1 the count can rise by 1 at most,
    // whatever the reward, so a rise that ends there is accepted.
    const bool saturated = g.coins == INT_MAX;
    if (atLaunch) {
        if (delta != 0 && delta != kDailyBonus && !saturated)
            return "coins changed by " + std::to_string(delta) + " at launch";
        return {};
    }
    if (importing) return delta < 0 ? "coins lowered by an import" : "";
    if (unlocks > 1) return std::to_string(unlocks) + " levels unlocked in one step";
    // One coin buys one thing. With unlocks at 1 the coin is explained; at 0 it has to be a hint,
    // which needs a game on the stack.
    if (delta == -1) {
        if (unlocks == 0 && !screenOnStack<GameLayer>())
            return "a coin spent with no hint and no unlock";
        // A hint's coin buys exactly one counted move.
        if (unlocks == 0 && sameGame && oneFinger && lastMoves_ != movesBefore + 1)
            return "a hint's coin with " + std::to_string(lastMoves_ - movesBefore) + " moves";
    } else if (unlocks == 1) {
        // Reached with any change but -1, so an unlock that left the coins alone fails here with 0
        // coins in its message.
        return "a level unlocked for " + std::to_string(-delta) + " coins";
    } else if (delta != 0 && delta != kVideoReward && !(saturated && delta > 0)) {
        return "coins changed by " + std::to_string(delta);
    }
    return {};
}

} // namespace soak
