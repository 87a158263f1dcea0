#pragma once

#include "platform/scene/stage.h"

// The screen of type L highest on the scene stack of the running stage: what the tests look
// at now that no screen is reachable from the play context. nullptr when none is open.
template <class L> L* screenOnStack() {
    platform::Stage* stage = platform::Stage::current();
    if (!stage) return nullptr;
    for (std::size_t i = stage->sceneCount(); i-- > 0;)
        if (platform::Scene* scene = stage->sceneAt(i))
            for (platform::Node* child : scene->children())
                if (auto* screen = dynamic_cast<L*>(child)) return screen;
    return nullptr;
}
