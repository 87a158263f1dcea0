// A second copy of the game on one settings folder: it waits, touching nothing, and opens the
// title once the first copy has gone.
#include "platform/store/settings_folder_claim.h"
#include "shell/game_app.h"
#include "shell/navigation.h"
#include "shell/open_elsewhere_layer.h"
#include "tests/shell_screens/shell_fixture.h"
#include "title/top_layer.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace platform;

namespace {

class OpenElsewhereTest : public shelltest::ShellTest {
protected:
    // The lock as another copy of the game holds it (a lock of its own, as another process's).
    int holdFolder() {
        int fd = ::open((std::filesystem::path(folder_) / kSettingsLockName).c_str(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        return fd;
    }
    bool shows(const std::string& part) {
        const auto texts = labelTexts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }
};

TEST_F(OpenElsewhereTest, TheLaunchWaitsInBothLanguagesAndOpensTheTitleOnceTheFolderIsFree) {
    const int other = holdFolder();
    openStage();
    startGameApp();
    ASSERT_TRUE(applicationHolder()->onLaunch(stage()));
    headless().wait(3);
    ASSERT_NE(shelltest::findNode<OpenElsewhereLayer>(*stage().runningScene()), nullptr);
    EXPECT_TRUE(shows("The game is already open"));
    EXPECT_TRUE(shows("ほかのウィンドウで"));
    EXPECT_FALSE(stored("nCoin")) << "the waiting copy granted coins";
    EXPECT_TRUE(audio_.calls.empty()) << "the waiting copy played sound";

    ::close(other);
    headless().wait(1.1);
    ASSERT_NE(shelltest::findNode<TopLayer>(*stage().runningScene()), nullptr);
    EXPECT_TRUE(stored("nCoin")) << "the title's coins, once the folder is ours";
    EXPECT_EQ(claimSettingsFolder(), FolderClaim::Ours);
    applicationHolder().reset();
}

TEST_F(OpenElsewhereTest, TheBackKeyQuitsWhileWaiting) {
    const int other = holdFolder();
    openStage();
    stage().runWithScene(titleUnlessOpenElsewhere([] { return newTitleScreen(); }));
    headless().frames(2);
    ASSERT_NE(shelltest::findNode<OpenElsewhereLayer>(*stage().runningScene()), nullptr);
    headless().key(Key::Back);
    headless().frames(1);
    EXPECT_TRUE(stage().hasEnded());
    ::close(other);
}

} // namespace
