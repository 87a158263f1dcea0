// The application object: the one the process holds, and what its launch sets up.
#include "platform/resources/resource_paths.h"
#include "platform/scene/stage.h"
#include "shell/game_app.h"
#include "tests/shell_screens/shell_fixture.h"
#include "title/top_layer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// An application that says when it is destroyed.
class CountedApp : public GameApp {
public:
    explicit CountedApp(int& destroyed) : destroyed_(destroyed) {}
    ~CountedApp() override { ++destroyed_; }

private:
    int& destroyed_;
};

class GameAppTest : public shelltest::ShellTest {
protected:
    void TearDown() override {
        applicationHolder().reset();
        ShellTest::TearDown();
    }
};

TEST_F(GameAppTest, EachNativeEntryLeavesOnlyTheNewApplication) {
    int destroyed = 0;
    applicationHolder() = std::make_unique<CountedApp>(destroyed);

    // The platform recreating the activity calls the entry again.
    startGameApp();
    EXPECT_EQ(destroyed, 1);
    GameApp* first = applicationHolder().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dynamic_cast<CountedApp*>(first), nullptr);

    startGameApp();
    ASSERT_NE(applicationHolder().get(), nullptr);
    EXPECT_NE(applicationHolder().get(), first);

    // The one held now is destroyed in its turn when the next entry replaces it.
    int destroyedLater = 0;
    applicationHolder() = std::make_unique<CountedApp>(destroyedLater);
    startGameApp();
    EXPECT_EQ(destroyedLater, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(GameAppTest, LaunchRunsTheTitleAtSixtyFramesOverTheFourFolders) {
    resources().setSearchPaths({"elsewhere"});
    // A bare stage: the launch attaches the ad network and the HTTP answers itself.
    g = Global{};
    headless_ = std::make_unique<HeadlessStage>();
    ASSERT_TRUE(headless().ok());
    startGameApp();
    ASSERT_TRUE(applicationHolder()->onLaunch(stage()));
    headless().frames(2);

    EXPECT_EQ(stage().frameInterval(), double{1.0f / 60.0f});
    EXPECT_EQ(resources().searchPaths(),
              (std::vector<std::string>{"images", "screen", "sounds", "fonts"}));
    EXPECT_TRUE(ads_->initialised());
    ASSERT_EQ(stage().sceneCount(), 1u);
    EXPECT_NE(shelltest::findNode<TopLayer>(*stage().runningScene()), nullptr);
    // The ads attached by the launch serve the banner the title asks for.
    headless().frames(2);
    EXPECT_EQ(ads_->banner(), std::optional<std::string>("home"));
}

} // namespace
