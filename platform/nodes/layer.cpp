/*
 * Gives layers and scenes the design size and connects a layer's virtual handlers to the node's
 * listeners. Each call of enableTouches() or enableKeys() adds another listener, so a second call
 * would make the handlers run twice per event.
 */
#include "platform/nodes/layer.h"

#include "platform/base/log.h"

namespace platform {

Layer::Layer() {
    setAnchor({0, 0});
    setContentSize({kDesignWidth, kDesignHeight});
}

void Layer::enableTouches() {
    TouchListener l;
    // The lambdas hold `this` without owning it; they sit in this node's own listener list, which
    // retire() clears.
    l.began = [this](const Touches& t) { onTouchesBegan(t); };
    l.moved = [this](const Touches& t) { onTouchesMoved(t); };
    l.ended = [this](const Touches& t) { onTouchesEnded(t); };
    l.cancelled = [this](const Touches& t) { onTouchesCancelled(t); };
    addTouchListener(std::move(l));
}

void Layer::enableKeys() {
    KeyListener l;
    l.released = [this](Key k) { onKeyReleased(k); };
    l.pressed = [this](const KeyPress& k) { onKeyPressed(k); };
    addKeyListener(std::move(l));
}

void Layer::scheduleUpdate() {
    schedule([this](float dt) { update(dt); });
}

void logScreenNotSetUp(const char* kind) {
    log("The %s screen could not be set up; it is not shown.", kind);
}

Scene::Scene() {
    setAnchor({0, 0});
    setContentSize({kDesignWidth, kDesignHeight});
}

} // namespace platform
