// A screen uses the context it is handed: it changes that play context, whatever the run's own
// holds, and leaves by that context's ways out, never by the stage itself.
#include "creator/code_entry_layer.h"
#include "creator/editor_layer.h"
#include "creator/my_puzzles_layer.h"
#include "game/game_layer.h"
#include "help/tutorial_layer.h"
#include "review/review_layer.h"
#include "select/level_layer.h"
#include "settings/settings_layer.h"
#include "shell/navigation.h"
#include "stats/stats_layer.h"
#include "tests/shell_screens/shell_fixture.h"
#include "title/top_layer.h"
#include "transfer/transfer_layer.h"

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using namespace shelltest;

namespace {

// Stands in for the real ways out: each request is written down as text and nothing is carried
// out, so a screen that asks to leave stays on the stage and the test can look at both the request
// and the stage afterwards.
class RecordingNavigation final : public ScreenNavigation {
public:
    void open(Destination destination) override {
        asked.push_back("open " + std::to_string(static_cast<int>(destination)));
    }
    void back() override { asked.push_back("back"); }
    void endGame() override { asked.push_back("end"); }

    // Requests in the order they came; comparing the whole list also catches a request made twice
    // or one too many.
    std::vector<std::string> asked;
};

using ScreenMaker = std::function<std::unique_ptr<Scene>(const ScreenContext&)>;

struct Screen {
    const char* name;
    ScreenMaker make;
};

// Each entry builds its screen from a context alone, so one loop can put them all through the same
// steps. The title is not here: its Back asks for the end of the game, not for the screen before.
const Screen kScreens[] = {
    {"level selection", LevelLayer::createScene},
    {"game", GameLayer::createScene},
    {"settings", SettingsLayer::createScene},
    {"help", TutorialLayer::createScene},
    {"my puzzles", MyPuzzlesLayer::createScene},
    {"editor", EditorLayer::createScene},
    {"code entry", CodeEntryLayer::createScene},
    {"review", ReviewLayer::createScene},
    {"statistics", StatsLayer::createScene},
    {"progress", [](const ScreenContext& c) { return TransferLayer::createScene(c); }},
};

} // namespace

using ScreenContextTest = ShellTest;

TEST_F(ScreenContextTest, TheTitleChangesTheContextItIsHandedAndLeavesByItsWaysOut) {
    openStage();
    Global own;
    RecordingNavigation navigation;
    stage().runWithScene(TopLayer::createScene({own, navigation}));
    headless().frames(1);
    auto* title = findNode<TopLayer>(*stage().runningScene());
    ASSERT_NE(title, nullptr);
    // The title has filled in the pack name of the context it was handed, while the run's own g is
    // still empty.
    EXPECT_EQ(own.packName, kBasicPackName);
    EXPECT_TRUE(g.packName.empty());

    tapNode(*title->button(TopLayer::kChallenge));
    EXPECT_TRUE(own.isChallenge);
    EXPECT_EQ(own.modeName, "Challenge");
    EXPECT_FALSE(g.isChallenge);
    EXPECT_EQ(navigation.asked,
              std::vector<std::string>{
                  "open " + std::to_string(static_cast<int>(Destination::LevelSelection))});

    // The tap is checked as a flip from whatever value the context held, so the test does not
    // depend on the starting language.
    const bool japanese = own.isJapanese;
    tapNode(*title->button(TopLayer::kLanguage));
    EXPECT_NE(own.isJapanese, japanese);
    EXPECT_EQ(g.isJapanese, false);

    headless().key(Key::Back);
    headless().frames(2);
    // Only the last entry is compared, since the "open" request from the challenge button is still
    // in the list.
    EXPECT_EQ(navigation.asked.back(), "end");
    // The request was only recorded, so a stage that had ended here would mean the title ended it
    // directly.
    EXPECT_FALSE(stage().hasEnded());
}

TEST_F(ScreenContextTest, EveryOtherScreenGoesBackByTheWayItIsHanded) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        openStage();
        Global own;
        chooseMode(own, PlayMode::Relax);
        RecordingNavigation navigation;
        // An empty scene goes underneath, so the screen under test has one to go back to: two
        // scenes now, and a screen that popped itself would leave one.
        stage().runWithScene(Scene::create());
        headless().frames(1);
        auto made = screen.make({own, navigation});
        ASSERT_NE(made, nullptr);
        stage().pushScene(std::move(made));
        headless().frames(2);
        ASSERT_EQ(stage().sceneCount(), 2u);

        headless().key(Key::Back);
        headless().frames(2);
        EXPECT_EQ(navigation.asked, std::vector<std::string>{"back"});
        // The stage itself took nothing away: leaving is the navigation's to do.
        EXPECT_EQ(stage().sceneCount(), 2u);
        // Closes this pass's run, so the next screen starts from a newly opened stage.
        endProcess();
    }
}
