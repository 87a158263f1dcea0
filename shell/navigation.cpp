#include "shell/navigation.h"

#include "creator/code_entry_layer.h"
#include "creator/editor_layer.h"
#include "creator/my_puzzles_layer.h"
#include "game/game_layer.h"
#include "help/tutorial_layer.h"
#include "levels/progress_text.h"
#include "platform/access/access_prefs.h"
#include "platform/input/page_files.h"
#include "platform/scene/page_address.h"
#include "platform/scene/stage.h"
#include "platform/store/settings_folder_claim.h"
#include "review/review_layer.h"
#include "select/level_layer.h"
#include "settings/settings_layer.h"
#include "shell/open_elsewhere_layer.h"
#include "stats/stats_layer.h"
#include "title/top_layer.h"
#include "transfer/transfer_layer.h"

#include <memory>

using namespace platform;

namespace {

constexpr double kFlipSeconds = 1.0;

// Settings come in with a vertical flip, every other screen with a horizontal one; with
// reduced motion the next screen is simply there.
Transition flipFor(Destination destination) {
    if (accessPrefs().reducedMotion) return Transition::none();
    return destination == Destination::Settings ? Transition::flipVertical(kFlipSeconds)
                                                : Transition::flipHorizontal(kFlipSeconds);
}

// How many screens are over the statistics screen on the stack; -1 when it is not there.
int screensOverStatistics(Stage& stage) {
    for (std::size_t i = stage.sceneCount(); i-- > 0;)
        if (Scene* scene = stage.sceneAt(i))
            for (Node* child : scene->children())
                if (dynamic_cast<StatsLayer*>(child))
                    return static_cast<int>(stage.sceneCount() - 1 - i);
    return -1;
}

// The ways out of every screen, on the stage that runs.
class StageNavigation final : public ScreenNavigation {
public:
    void open(Destination destination) override {
        Stage* stage = Stage::current();
        if (!stage) return;
        // A day played from the statistics leads back to them, not to a second copy above.
        if (destination == Destination::Statistics) {
            if (int over = screensOverStatistics(*stage); over >= 0) {
                while (over-- > 0) stage->popScene();
                return;
            }
        }
        stage->pushScene(newScreen(destination), flipFor(destination));
    }
    void back() override {
        if (Stage* stage = Stage::current()) stage->popScene();
    }
    void endGame() override {
        if (Stage* stage = Stage::current()) stage->end();
    }
};

} // namespace

Global g;

ScreenContext screenContext() {
    static StageNavigation navigation;
    return {g, navigation};
}

std::unique_ptr<Scene> newTitleScreen() {
    return TopLayer::createScene(screenContext());
}

std::unique_ptr<Scene> newScreen(Destination destination) {
    switch (destination) {
    case Destination::LevelSelection:
        return LevelLayer::createScene(screenContext());
    case Destination::Game:
        return GameLayer::createScene(screenContext());
    case Destination::Settings:
        return SettingsLayer::createScene(screenContext());
    case Destination::Help:
        return TutorialLayer::createScene(screenContext());
    case Destination::MyPuzzles:
        return MyPuzzlesLayer::createScene(screenContext());
    case Destination::PuzzleEditor:
        return EditorLayer::createScene(screenContext());
    case Destination::CodeEntry:
        return CodeEntryLayer::createScene(screenContext());
    case Destination::Review:
        return ReviewLayer::createScene(screenContext());
    case Destination::Statistics:
        return StatsLayer::createScene(screenContext());
    case Destination::ProgressTransfer:
        return TransferLayer::createScene(screenContext());
    }
    return nullptr;
}

void openFromPageAddress(Stage& stage, const std::string& fragment) {
    constexpr const char* kCodeKey = "p=";
    if (fragment.rfind(kCodeKey, 0) != 0) return;
    Scene* shown = stage.runningScene();
    // At launch the first screen only runs from the first frame on, and in a browser the
    // pictures of the screens to open may still be on their way: look once both are there.
    if (!shown || !laterScreensReady()) {
        auto id = std::make_shared<int>();
        *id = stage.addFrameCallback([&stage, fragment, id](float) {
            if (!laterScreensReady()) return;
            stage.removeFrameCallback(*id);
            if (stage.runningScene()) openFromPageAddress(stage, fragment);
        });
        return;
    }
    bool onTitle = false;
    for (Node* child : shown->children()) onTitle = onTitle || dynamic_cast<TopLayer*>(child);
    if (!onTitle) return;
    stage.pushScene(newScreen(Destination::MyPuzzles));
    auto scene = CodeEntryLayer::createScene(screenContext());
    // My puzzles stays shown when the code entry cannot be set up.
    if (!scene) return;
    CodeEntryLayer* entry = nullptr;
    for (Node* child : scene->children())
        if (auto* layer = dynamic_cast<CodeEntryLayer*>(child)) entry = layer;
    stage.pushScene(std::move(scene));
    if (entry) entry->openCode(fragment.substr(2));
}

void acceptDroppedProgress(Stage& stage) {
    // A page hands on its files as drops, each cut one byte past what the reader takes.
    acceptPageFiles(kLargestProgressText);
    stage.setFileDropHandler([&stage](const std::string& path) {
        // A copy that waits for the folder stores nothing, an import least of all.
        if (claimSettingsFolder() == FolderClaim::HeldElsewhere) return;
        if (Scene* shown = stage.runningScene()) {
            for (Node* child : shown->children()) {
                if (auto* transfer = dynamic_cast<TransferLayer*>(child)) {
                    transfer->importFile(path);
                    return;
                }
            }
        }
        stage.pushScene(TransferLayer::createScene(screenContext(), path));
    });
}

bool screenTakesAWord(Scene& scene) {
    for (Node* child : scene.children()) {
        if (dynamic_cast<GameLayer*>(child) || dynamic_cast<OpenElsewhereLayer*>(child))
            return false;
    }
    return true;
}
