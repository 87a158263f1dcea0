#include "shell/lasting_storage_request.h"

#include "levels/global.h"
#include "levels/lasting_storage.h"
#include "platform/base/log.h"
#include "platform/scene/page_address.h"
#include "platform/scene/stage.h"
#include "platform/store/lasting_storage.h"
#include "platform/store/settings_folder_claim.h"
#include "shell/navigation.h"
#include "ui/message_box.h"

#include <limits>
#include <memory>

using namespace platform;
namespace lt = lastingstoragetext;

namespace {

// Above every screen's own nodes.
constexpr int kBoxZ = 1000;

struct StorageRequest {
    // The model's revision last looked at: a first pass changes it.
    ModelChanges::Revision looked = std::numeric_limits<ModelChanges::Revision>::max();
    bool asking = false;
    // Asked in this run, or there is nothing to ask.
    bool settled = false;
    bool toSay = false;
    // The folder is ours: a copy that waits for it stores nothing, this answer least of all.
    bool ours = false;
    float sinceClaimed = 1;
};

bool holdsInputBelow(Node& node) {
    if (node.holdsInput()) return true;
    for (Node* child : node.children())
        if (holdsInputBelow(*child)) return true;
    return false;
}

// A screen where a box interrupts nothing: no level in play, no flip, no box already open.
Scene* calmScreen(Stage& stage) {
    Scene* scene = stage.runningScene();
    if (!scene || stage.inTransition() || !laterScreensReady()) return nullptr;
    if (!screenTakesAWord(*scene) || holdsInputBelow(*scene)) return nullptr;
    return scene;
}

void sayRefusal(Scene& scene) {
    auto box = CMessageBox::createWithMessage(lt::kTitle.shown(), lt::kRefused.shown(),
                                              CMessageBox::kResultOk);
    if (!box) return;
    CMessageBox* shown = box.get();
    shown->closeCallback = [shown](std::int32_t) { shown->removeFromParent(); };
    scene.addChild(std::move(box), kBoxZ);
    lastingStorageRefusalSaid();
    debugLog("lasting storage: said once that an export keeps progress safe");
}

void step(Stage& stage, StorageRequest& r, float dt) {
    if (!r.ours) {
        // Asked once a second, as the waiting copy's own screen asks.
        r.sinceClaimed += dt;
        if (r.sinceClaimed < 1) return;
        r.sinceClaimed = 0;
        if (claimSettingsFolder() == FolderClaim::HeldElsewhere) return;
        r.ours = true;
        r.toSay = lastingStorageRefusalToSay();
    }
    if (!r.settled && !r.asking && g.changes.revision() != r.looked) {
        r.looked = g.changes.revision();
        if (lastingStorageToAsk(runsAsInstalledApp())) {
            r.asking = requestLastingStorage();
            r.settled = !r.asking;
            if (r.asking) debugLog("lasting storage: asked the browser to keep it");
        }
    }
    if (r.asking) {
        if (const std::optional<bool> kept = takeLastingStorageAnswer()) {
            r.asking = false;
            r.settled = true;
            keepLastingStorageAnswer(*kept);
            r.toSay = !*kept;
            debugLog("lasting storage: %s", *kept ? "kept" : "refused");
        }
    }
    if (r.toSay) {
        if (Scene* scene = calmScreen(stage)) {
            r.toSay = false;
            sayRefusal(*scene);
        }
    }
}

} // namespace

void askToKeepStorage(Stage& stage) {
    auto request = std::make_shared<StorageRequest>();
    stage.addFrameCallback([&stage, request](float dt) { step(stage, *request, dt); });
}
