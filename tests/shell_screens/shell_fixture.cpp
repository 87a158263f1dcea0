/*
 * Gives each test a temporary settings folder, recording audio and HTTP and a simulated ad
 * network, then runs the game on a headless stage. SetUp() installs these once, and they stay in
 * place across launches. launch() goes through openStage(), which first ends the previous process,
 * then resets the shared play context g and builds a new stage. Stage and label helpers need an
 * open stage, so they come after launch() or openStage().
 */
#include "tests/shell_screens/shell_fixture.h"

#include "platform/ads/ad_overlay.h"
#include "platform/http/http_on_stage.h"
#include "platform/locale/device_language.h"
#include "platform/scene/stage.h"
#include "shell/game_app.h"
#include "shell/navigation.h"
#include "title/top_layer.h"

#include <cstdlib>

using namespace platform;

namespace shelltest {

void ShellTest::SetUp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quilvane-shell-XXXXXX").string();
    // mkdtemp() writes the final name over the X's in place, so it needs a writable buffer, and
    // the folder name is read from it afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    useSettingsFolder(folder_);
    setAudioEngine(&audio_);
    setHttpClient(&http_);
    overrideDeviceLanguage("en");
    SimulatedAdSettings instant;
    instant.loadSeconds = 0;
    instant.videoSeconds = 0.1;
    ads_ = std::make_unique<SimulatedAdNetwork>(
        std::vector<AdUnit>{{"home", AdKind::Banner},
                            {"gameover", AdKind::Interstitial},
                            {"rewarded", AdKind::RewardedVideo}},
        instant);
    setAdNetwork(ads_.get());
    useGameSearchPaths();
}

void ShellTest::TearDown() {
    // The stage goes first, while the ad network, HTTP client and audio engine it may use are
    // still installed.
    endProcess();
    setAdNetwork(nullptr);
    setHttpClient(nullptr);
    setAudioEngine(nullptr);
    clearDeviceLanguageOverride();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void ShellTest::openStage(Day day) {
    // The old stage is destroyed before g is reset and the new one is built, so two stages never
    // exist at once.
    endProcess();
    g = Global{};
    HeadlessStage::Options options;
    options.year = day.year;
    options.month = day.month;
    options.day = day.day;
    options.windowWidth = windowWidth_;
    options.windowHeight = windowHeight_;
    headless_ = std::make_unique<HeadlessStage>(options);
    ASSERT_TRUE(headless_->ok());
    attachAdsToStage(headless_->stage(), *ads_);
    deliverHttpResponsesEachFrame(headless_->stage());
}

void ShellTest::launch(Day day) {
    openStage(day);
    headless_->stage().runWithScene(newTitleScreen());
    headless_->frames(1);
}

void ShellTest::endProcess() {
    // Nothing to end before the first launch, or when TearDown() follows a test that opened no
    // stage.
    if (!headless_) return;
    headless_.reset();
    collectRemovedNodes();
    // The ad network of the next process starts with nothing loaded and no listener.
    ads_->setListener(nullptr);
    ads_->setUnits({{"home", AdKind::Banner},
                    {"gameover", AdKind::Interstitial},
                    {"rewarded", AdKind::RewardedVideo}});
}

std::string girlLook(const Sprite& girl) {
    std::string image = girl.imageName();
    const std::string shut = "-blink";
    // For example "girl-line-blink.png" becomes "girl-line.png"; a name without "-blink" comes
    // back unchanged.
    if (const auto at = image.find(shut); at != std::string::npos) image.erase(at, shut.size());
    return image;
}

void collectLabels(Node& root, std::vector<Label*>& out) {
    if (!root.isVisible()) return;
    if (auto* l = dynamic_cast<Label*>(&root)) out.push_back(l);
    for (Node* child : root.children()) collectLabels(*child, out);
}

Label* ShellTest::label(const std::string& text) {
    std::vector<Label*> all;
    if (Scene* scene = stage().runningScene()) collectLabels(*scene, all);
    for (Label* l : all) {
        // The whole text must match, and the first in depth-first order wins when several labels
        // share it.
        if (l->text() == text) return l;
    }
    return nullptr;
}

std::vector<std::string> ShellTest::labelTexts() {
    std::vector<Label*> all;
    if (Scene* scene = stage().runningScene()) collectLabels(*scene, all);
    std::vector<std::string> texts;
    for (Label* l : all) texts.push_back(l->text());
    return texts;
}

void ShellTest::tapNode(Node& node) {
    const Size s = node.contentSize();
    // The centre is given in the node's own coordinates, (50, 20) for a node of 100 by 40, and
    // toWorld() turns it into the point to tap.
    headless_->tap(node.toWorld({s.width / 2, s.height / 2}));
    headless_->frames(2);
}

} // namespace shelltest
