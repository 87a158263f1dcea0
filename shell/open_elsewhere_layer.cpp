/*
 * Stands in for the title while another copy holds the settings folder. createScene stores the
 * title factory, and init draws the message and schedules update, which adds up frame time and
 * repeats the claim about once a second. When the folder is no longer held elsewhere, the
 * factory's scene takes over the stage. Back ends the stage instead, and leaving_ is shared by
 * both exits so that only the first one acts.
 */
#include "shell/open_elsewhere_layer.h"

#include "platform/base/log.h"
#include "platform/scene/stage.h"
#include "platform/store/settings_folder_claim.h"
#include "platform/store/settings_store.h"
#include "ui/ui_kit.h"
#include "ui/visible_area.h"

#include <utility>

using namespace platform;

namespace {

struct OpenElsewhereTexts {
    const char* japanese;
    const char* english;
};
#ifdef __EMSCRIPTEN__
constexpr OpenElsewhereTexts kMessage{
    "このゲームは、ほかのタブで\nすでに開いています。\n\nそちらを閉じると、\nここで始まります。",
    "The game is already open\nin another tab.\n\nWhen you close it there,\nit starts here."};
#else
constexpr OpenElsewhereTexts kMessage{
    "このゲームは、ほかのウィンドウで\nすでに開いています。\n\nそちらを閉じると、\nここで始まります"
    "。",
    "The game is already open\nin another window.\n\nWhen you close it there,\nit starts here."};
#endif

constexpr float kJapaneseY = 930;
constexpr float kEnglishY = 470;
constexpr float kTextSize = 40;
constexpr Color kBlack{0, 0, 0, 255};
// How often the folder is asked for again.
constexpr float kAskEvery = 1.0f;

} // namespace

std::unique_ptr<Scene> OpenElsewhereLayer::createScene(SceneFactory title) {
    auto scene = Scene::create();
    auto layer = std::make_unique<OpenElsewhereLayer>();
    layer->title_ = std::move(title);
    // A failed init still returns a scene, just an empty one, so callers get no null.
    if (layer->init()) scene->addChild(std::move(layer));
    return scene;
}

bool OpenElsewhereLayer::init() {
    if (!Layer::init()) return false;
    log("settings: another copy of the game holds %s; this one waits and plays nothing until it "
        "closes",
        settingsFolder().c_str());
    const Size vis = visibleDesignSize();
    addSprite(*this, "japanese-paper11.png", {vis.width / 2, vis.height / 2}, kDesignWidth,
              kDesignHeight, 0);
    addLabel(*this, kMessage.japanese, {vis.width / 2, kJapaneseY}, kBlack, kTextSize, 1);
    addLabel(*this, kMessage.english, {vis.width / 2, kEnglishY}, kBlack, kTextSize, 1);
    enableKeys();
    scheduleUpdate();
    return true;
}

void OpenElsewhereLayer::update(float dt) {
    sinceAsked_ += dt;
    // With frames of 0.25 s the claim is repeated on each fourth one. The count restarts from zero
    // instead of keeping the excess, so a single frame of 3 s leads to one request, not three.
    if (leaving_ || sinceAsked_ < kAskEvery) return;
    sinceAsked_ = 0;
    if (claimSettingsFolder() == FolderClaim::HeldElsewhere) return;
    leaving_ = true;
    log("settings: the other copy of the game has closed; the game starts here");
    Stage* stage = Stage::current();
    if (!stage) return;
    // Opened without the kept window, it keeps its own from now on.
    stage->view().setRemembersPlacement(true);
    // The factory is called only now, so the title is not built while the other copy still holds
    // the folder.
    stage->runWithScene(title_());
}

void OpenElsewhereLayer::onKeyReleased(Key key) {
    if (key != Key::Back || leaving_) return;
    leaving_ = true;
    if (Stage* stage = Stage::current()) stage->end();
}
