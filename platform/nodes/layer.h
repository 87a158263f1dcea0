#pragma once

#include "platform/nodes/node.h"

#include <memory>
#include <utility>

namespace platform {

// A full-screen node that screens derive from: the design area, placed at the origin.
// A screen overrides the handlers it needs and turns each on with enableTouches,
// enableKeys or scheduleUpdate. Custom drawing: override draw(), which runs every frame.
class Layer : public Node {
public:
    Layer();
    // Setup run once when the screen is made; false makes the factory drop the layer.
    virtual bool init() { return true; }

    virtual void update(float /*dt*/) {}
    virtual void onTouchesBegan(const Touches&) {}
    virtual void onTouchesMoved(const Touches&) {}
    virtual void onTouchesEnded(const Touches&) {}
    virtual void onTouchesCancelled(const Touches&) {}
    virtual void onKeyReleased(Key) {}
    virtual void onKeyPressed(const KeyPress&) {}

    void enableTouches();
    void enableKeys();
    void scheduleUpdate();

    const char* kind() const override { return "layer"; }
};

// The root of one screen on the scene stack.
class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    const char* kind() const override { return "scene"; }
};

// Says on the log that a screen of `kind` could not be set up.
void logScreenNotSetUp(const char* kind);

// A new scene holding one new screen of type L, made with `args`; none when the screen's
// init() fails (logged), so that pushing it does nothing rather than showing an empty screen.
template <class L, class... Args> std::unique_ptr<Scene> sceneWith(Args&&... args) {
    auto layer = std::make_unique<L>(std::forward<Args>(args)...);
    if (!layer->init()) {
        logScreenNotSetUp(layer->kind());
        return nullptr;
    }
    auto scene = Scene::create();
    scene->addChild(std::move(layer));
    return scene;
}

} // namespace platform
