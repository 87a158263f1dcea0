#include "shell/game_app.h"

#include "levels/ad_units.h"
#include "platform/access/access_prefs.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ad_overlay.h"
#include "platform/base/log.h"
#include "platform/http/http_on_stage.h"
#include "platform/mirror/screen_mirror.h"
#include "platform/resources/resource_paths.h"
#include "platform/scene/page_address.h"
#include "platform/speech/announce.h"
#include "platform/speech/speech_service.h"
#include "platform/store/settings_folder_claim.h"
#include "play/announcements.h"
#include "shell/lasting_storage_request.h"
#include "shell/navigation.h"
#include "shell/open_elsewhere_layer.h"

using namespace platform;

namespace {

// 1/60 s as the single-precision value the frame rate is given in.
constexpr float kFrameInterval = 1.0f / 60.0f;

} // namespace

std::unique_ptr<GameApp>& applicationHolder() {
    static std::unique_ptr<GameApp> holder;
    return holder;
}

void startGameApp() {
    debugLog("main: startGameApp creates the application");
    applicationHolder() = std::make_unique<GameApp>();
}

SurfaceAttributes GameApp::surfaceAttributes() const {
    SurfaceAttributes a;
    a.redBits = 8;
    a.greenBits = 8;
    a.blueBits = 8;
    a.alphaBits = 8;
    a.depthBits = 24;
    a.stencilBits = 8;
    a.samples = 0;
    return a;
}

namespace {

// The language of what is said and mirrored. A copy that waits for the settings folder must
// not open the store it would read the language from: the store would go on with the copy read
// before the folder came to it, and the first copy's progress would be lost. Its screen shows
// both languages.
const char* spokenLanguage() {
    if (claimSettingsFolder() == FolderClaim::HeldElsewhere) return "en";
    return announcement::language();
}

} // namespace

void attachGameServices(Stage& stage) {
    attachAdsToStage(stage);
    deliverHttpResponsesEachFrame(stage);
    acceptDroppedProgress(stage);
    // In a browser, the screen reader's mirror of the running screen, in the game's language.
    attachPageMirror(stage, [] { return std::string(spokenLanguage()); });
    askToKeepStorage(stage);
    // The speech key is answered aloud: on, and (said before it goes quiet) off.
    watchAccessPrefs([](const AccessPrefs& before) {
        const bool now = accessPrefs().speech;
        if (now && !before.speech) announce(announcement::speechOn(), spokenLanguage());
        if (!now && before.speech)
            speechService().say(announcement::speechOff(), spokenLanguage(), false);
    });
}

void useGameSearchPaths() {
    resources().setSearchPaths({"images", "screen", "sounds", "fonts"});
}

std::unique_ptr<Scene> titleUnlessOpenElsewhere(OpenElsewhereLayer::SceneFactory title) {
    if (claimSettingsFolder() == FolderClaim::HeldElsewhere)
        return OpenElsewhereLayer::createScene(std::move(title));
    return title();
}

void startGameAdNetwork() {
    configureGameAdUnits();
    adNetwork().init();
}

void GameApp::prepareLaunch(Stage& stage) {
    if (prepared_) return;
    prepared_ = true;
    startGameAdNetwork();
    // The window, named after the game, exists before launch; there is no statistics
    // overlay to switch off, and the view always shows the whole 800 x 1400 design area
    // letterboxed.
    stage.setFrameInterval(kFrameInterval);
    useGameSearchPaths();
    attachGameServices(stage);
}

bool GameApp::onLaunch(Stage& stage) {
    prepareLaunch(stage);
    stage.runWithScene(titleUnlessOpenElsewhere(newTitleScreen));
    // In a browser, an address ending in #p=CODE opens that puzzle.
    openFromPageAddress(stage, pageFragment());
    return true;
}
