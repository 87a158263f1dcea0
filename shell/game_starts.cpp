#include "shell/game_starts.h"

#include "core/daily_puzzle.h"
#include "creator/creator_screen_texts.h"
#include "creator/my_puzzles_layer.h"
#include "levels/daily_stats.h"
#include "levels/global.h"
#include "levels/level_pack.h"
#include "levels/puzzle_in_play.h"
#include "platform/headless/scene_registry.h"
#include "platform/scene/stage.h"
#include "platform/store/settings_folder_claim.h"
#include "shell/game_app.h"
#include "shell/navigation.h"
#include "shell/open_elsewhere_layer.h"

#include <charconv>

using namespace platform;

namespace {

// The title as a launch opens it, over an ad network that serves the game's units.
std::unique_ptr<Scene> launchTitle() {
    startGameAdNetwork();
    return newTitleScreen();
}

// While another copy of the game holds the settings folder, a start shows that instead of the
// screens asked for, and the title once the folder is free, as a launch does.
bool waitsForTheFolder(Stage& stage) {
    if (claimSettingsFolder() != FolderClaim::HeldElsewhere) return false;
    stage.runWithScene(OpenElsewhereLayer::createScene(launchTitle));
    return true;
}

// Whether the screen shown is an L.
template <class L> bool screenShown(Stage& stage) {
    Scene* shown = stage.runningScene();
    if (!shown) return false;
    for (Node* child : shown->children())
        if (dynamic_cast<L*>(child)) return true;
    return false;
}

bool readMode(const StartArguments& args, PlayMode& mode, std::string& error) {
    auto it = args.find("mode");
    if (it == args.end() || it->second == "relax") {
        mode = PlayMode::Relax;
        return true;
    }
    if (it->second == "challenge") {
        mode = PlayMode::Challenge;
        return true;
    }
    error = "the mode is relax or challenge, not " + it->second;
    return false;
}

// The level as players number it, 1 to the pack's size; 0 when none is given.
bool readLevel(const StartArguments& args, int& level, std::string& error) {
    level = 0;
    auto it = args.find("level");
    if (it == args.end()) return true;
    const std::string& text = it->second;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (ec != std::errc() || end != text.data() + text.size() || level < 1 ||
        level > numQuestions()) {
        error = "the level is 1 to " + std::to_string(numQuestions()) + ", not " + text;
        return false;
    }
    return true;
}

// The title first, as at launch; then the level selection of the mode, and the game screen
// on the level when one is asked for.
bool startInPlay(Stage& stage, const StartArguments& args, std::string& error, bool withGame,
                 bool withSettings) {
    PlayMode mode;
    int level = 0;
    if (!readMode(args, mode, error) || !readLevel(args, level, error)) return false;
    if (withGame && level == 0) level = 1;
    if (waitsForTheFolder(stage)) return true;
    stage.runWithScene(launchTitle());
    chooseMode(g, mode);
    stage.pushScene(newScreen(Destination::LevelSelection));
    if (level > 0) {
        g.qix = level - 1;
        stage.pushScene(newScreen(Destination::Game));
    }
    if (withSettings) stage.pushScene(newScreen(Destination::Settings));
    return true;
}

} // namespace

void registerGameScreens() {
    registerScene("title", [] { return titleUnlessOpenElsewhere(launchTitle); });
    registerStart("select", [](Stage& stage, const StartArguments& args, std::string& error) {
        if (args.count("level")) {
            error = "the level selection takes no level";
            return false;
        }
        return startInPlay(stage, args, error, false, false);
    });
    registerStart("game", [](Stage& stage, const StartArguments& args, std::string& error) {
        return startInPlay(stage, args, error, true, false);
    });
    registerStart("settings", [](Stage& stage, const StartArguments& args, std::string& error) {
        return startInPlay(stage, args, error, false, true);
    });
    // The progress screen over the settings it is reached from.
    registerStart("transfer", [](Stage& stage, const StartArguments& args, std::string& error) {
        if (waitsForTheFolder(stage)) return true;
        if (!startInPlay(stage, args, error, false, true)) return false;
        stage.pushScene(newScreen(Destination::ProgressTransfer));
        return true;
    });
    // The puzzle creator's screens over the title, each over the one that leads to it.
    for (const char* name : {"puzzles", "editor", "code"}) {
        const std::string which = name;
        registerStart(which, [which](Stage& stage, const StartArguments& args, std::string& error) {
            if (!args.empty()) {
                error = "the " + which + " screen takes no mode or level";
                return false;
            }
            if (waitsForTheFolder(stage)) return true;
            stage.runWithScene(launchTitle());
            stage.pushScene(newScreen(Destination::MyPuzzles));
            if (which == "editor") stage.pushScene(newScreen(Destination::PuzzleEditor));
            if (which == "code") stage.pushScene(newScreen(Destination::CodeEntry));
            return true;
        });
    }
    // Today's statistics over My puzzles, and today's puzzle on the game screen over My puzzles,
    // as the clock's date (--date, --time) has it.
    for (const char* name : {"stats", "today"}) {
        const std::string which = name;
        registerStart(which, [which](Stage& stage, const StartArguments& args, std::string& error) {
            if (!args.empty()) {
                error = "the " + which + " screen takes no mode or level";
                return false;
            }
            if (waitsForTheFolder(stage)) return true;
            stage.runWithScene(launchTitle());
            stage.pushScene(newScreen(Destination::MyPuzzles));
            if (which == "stats") {
                stage.pushScene(newScreen(Destination::Statistics));
                return true;
            }
            const CalendarDate today = todayDate();
            auto made = std::make_shared<PuzzleGenerator>();
            startDailyPuzzle(*made, today);
            if (made->run() != GeneratorState::Done) {
                error = "no puzzle could be made for " + formatDate(today);
                return false;
            }
            // My puzzles leaves any puzzle when it comes on top: the day's is chosen after.
            auto id = std::make_shared<int>();
            *id = stage.addFrameCallback([&stage, made, today, id](float) {
                if (!screenShown<MyPuzzlesLayer>(stage)) return;
                stage.removeFrameCallback(*id);
                std::shared_ptr<const PuzzleGroup> group(made, &made->group());
                chooseDailyPuzzle(g, made->result().board, made->result().minSteps,
                                  creatorscreen::kTodayName.shown(), std::move(group), today,
                                  today);
                stage.pushScene(newScreen(Destination::Game));
            });
            return true;
        });
    }
    registerStart("help", [](Stage& stage, const StartArguments& args, std::string& error) {
        if (!args.empty()) {
            error = "the help screen takes no mode or level";
            return false;
        }
        if (waitsForTheFolder(stage)) return true;
        stage.runWithScene(launchTitle());
        stage.pushScene(newScreen(Destination::Help));
        return true;
    });
}
