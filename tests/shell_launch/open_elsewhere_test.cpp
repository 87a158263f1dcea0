// A second copy of the game on one settings folder: it waits, touching nothing, and opens the
// title once the first copy has gone.
#include "platform/store/settings_folder_claim.h"
#include "shell/game_app.h"
#include "shell/navigation.h"
#include "shell/open_elsewhere_layer.h"
#include "tests/shell_screens/shell_fixture.h"
#include "title/top_layer.h"

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// Each test takes the lock before it launches anything, so the game's own claim on the folder is
// the one that fails.
class OpenElsewhereTest : public shelltest::ShellTest {
protected:
    // The lock as another copy of the game holds it (a lock of its own, as another process's).
    int holdFolder() {
        // flock() ties a lock to the opening of the file, not to the process, so this descriptor
        // shuts out the game code running in the same test process. The lock lasts until the
        // caller closes the descriptor.
        int fd = ::open((std::filesystem::path(folder_) / kSettingsLockName).c_str(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // LOCK_NB makes a lock that is already taken fail the test at once instead of hanging it.
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        return fd;
    }
    // Looks for a part of a label, so the caller need not know where its text breaks into lines.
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
    // Long enough for a copy that did not wait to reach the title, grant its coins and play its
    // sounds, which the checks below would then find.
    headless().wait(3);
    ASSERT_NE(shelltest::findNode<OpenElsewhereLayer>(*stage().runningScene()), nullptr);
    EXPECT_TRUE(shows("The game is already open"));
    EXPECT_TRUE(shows("ほかのウィンドウで"));
    EXPECT_FALSE(stored("nCoin")) << "the waiting copy granted coins";
    EXPECT_TRUE(audio_.calls.empty()) << "the waiting copy played sound";

    ::close(other);
    // No key or tap is sent: the waiting screen has to notice the freed folder by itself within
    // this time.
    headless().wait(1.1);
    ASSERT_NE(shelltest::findNode<TopLayer>(*stage().runningScene()), nullptr);
    EXPECT_TRUE(stored("nCoin")) << "the title's coins, once the folder is ours";
    // The claim must still stand after the title has opened, or a third copy could get in beside
    // this one.
    EXPECT_EQ(claimSettingsFolder(), FolderClaim::Ours);
    applicationHolder().reset();
}

TEST_F(OpenElsewhereTest, ItsLinesStandInOneCentredColumnInsideWindowsOfEveryShape) {
    // Held through the whole loop, so each new stage gets the waiting screen and not the title.
    const int other = holdFolder();
    struct Shape {
        int width, height;
    };
    // The design's own, a phone, landscape, a wide strip, a narrow column, a square.
    const Shape shapes[] = {{800, 1400}, {360, 740},  {1600, 900},
                            {2800, 600}, {300, 1400}, {1000, 1000}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        // The size is set before openStage(), as each shape gets a stage of its own.
        windowWidth_ = shape.width;
        windowHeight_ = shape.height;
        openStage();
        stage().runWithScene(titleUnlessOpenElsewhere([] { return newTitleScreen(); }));
        headless().frames(2);
        auto* waiting = shelltest::findNode<OpenElsewhereLayer>(*stage().runningScene());
        ASSERT_NE(waiting, nullptr);
        std::vector<Label*> labels;
        shelltest::collectLabels(*waiting, labels);
        // Empty labels would shift the indexes: below, 0 must be the Japanese line and 1 the
        // English one.
        labels.erase(std::remove_if(labels.begin(), labels.end(),
                                    [](Label* l) { return l->text().empty(); }),
                     labels.end());
        ASSERT_GE(labels.size(), 2u);
        EXPECT_NE(labels[0]->text().find("すでに開いています"), std::string::npos);
        EXPECT_NE(labels[1]->text().find("The game is already open"), std::string::npos);

        // The window's bounds are known in pixels and the labels' places in design units, so the
        // corners are converted before they are compared.
        const Affine toPixels = stage().view().fit().designToPixel();
        // The visible part of the design need not start at zero, so its origin is added to half
        // its size.
        const Vec2 visibleCentre = stage().visibleOrigin() + Vec2{stage().visibleSize().width / 2,
                                                                  stage().visibleSize().height / 2};
        std::vector<Rect> boxes;
        for (Label* l : labels) {
            SCOPED_TRACE(l->text());
            // Each line centred on the window's middle: the label is, and so are its lines.
            const Vec2 centre =
                l->toWorld({l->contentSize().width / 2, l->contentSize().height / 2});
            EXPECT_NEAR(centre.x, visibleCentre.x, 1.0f);
            // A label of several lines can be centred as a block while its shorter lines hang to
            // one side, so its alignment is checked too. A single line has no such case.
            EXPECT_TRUE(l->lineCount() == 1 || l->style().align == TextAlign::Center);
            const Vec2 a = toPixels.apply(l->toWorld({0, 0}));
            const Vec2 b =
                toPixels.apply(l->toWorld({l->contentSize().width, l->contentSize().height}));
            // The conversion may turn y over, so neither corner can be taken as the upper one.
            // Corners at y 500 and 460 give an origin of 460 and a height of 40.
            const Rect box{{std::min(a.x, b.x), std::min(a.y, b.y)},
                           {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}};
            EXPECT_GE(box.origin.x, 0);
            EXPECT_GE(box.origin.y, 0);
            EXPECT_LE(box.origin.x + box.size.width, static_cast<float>(shape.width));
            EXPECT_LE(box.origin.y + box.size.height, static_cast<float>(shape.height));
            boxes.push_back(box);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Rect& p = boxes[i];
                const Rect& q = boxes[j];
                // Two boxes are apart when one ends before the other begins on either axis.
                // Touching counts as apart: a box from 100 to 140 and one starting at 140 pass.
                const bool apart = p.origin.x + p.size.width <= q.origin.x ||
                                   q.origin.x + q.size.width <= p.origin.x ||
                                   p.origin.y + p.size.height <= q.origin.y ||
                                   q.origin.y + q.size.height <= p.origin.y;
                EXPECT_TRUE(apart) << labels[i]->text() << " overlaps " << labels[j]->text();
            }
        // Japanese first, then English, down the column.
        EXPECT_LT(boxes[0].origin.y + boxes[0].size.height, boxes[1].origin.y + 0.5f);
    }
    ::close(other);
}

TEST_F(OpenElsewhereTest, TheBackKeyQuitsWhileWaiting) {
    const int other = holdFolder();
    openStage();
    stage().runWithScene(titleUnlessOpenElsewhere([] { return newTitleScreen(); }));
    headless().frames(2);
    ASSERT_NE(shelltest::findNode<OpenElsewhereLayer>(*stage().runningScene()), nullptr);
    headless().key(Key::Back);
    headless().frames(1);
    // The lock is still held here, so quitting cannot depend on the folder coming free.
    EXPECT_TRUE(stage().hasEnded());
    ::close(other);
}

} // namespace
