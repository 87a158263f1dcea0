#pragma once

#include "platform/input/key.h"
#include "platform/input/touch.h"
#include "platform/menu/focus_ring.h"
#include "platform/nodes/layer.h"
#include "platform/render/display_list.h"
#include "platform/scene/touch_router.h"
#include "platform/scene/transition.h"
#include "platform/view/view.h"

#include <SDL.h>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

// The scene stack, the frame and the input of one window.
//
// Scenes: runWithScene, pushScene (optionally with a flip transition), popScene and end.
// Changes take effect at the next safe point of the frame, so a screen may pop itself from
// its own button or key handler. Only the top scene gets input and per-frame updates; a
// covered scene sleeps until a pop uncovers it. Nodes are told through
// onEnterTransitionFinished when their scene has come in: after a push (at the end of its
// transition) and when a pop uncovers them.
//
// Services hook in two ways:
//  - addFrameCallback: a function run on the main thread once per frame, before any scene
//    update, whatever scene is shown (deliver responses, advance timers);
//  - overlay(): a node tree drawn above every scene and transition, in design units. Its
//    touch listeners are served before the scene's, and a listener with `claims` takes the
//    touches it accepts away from the scene (an ad's close button, a full-screen ad); its
//    key listeners likewise come first, and one with `claims` keeps the keys it accepts.
//
// Boxes: a node that holds the input (Node::setHoldsInput) stops touches, keys and the focus
// ring: the overlay and the nodes in front of it hear them, the nodes below it in its scene
// do not.
//
// Keyboard focus: the engine keeps a focus ring over the buttons of the menus of the shown
// scene (see FocusRing); it takes the keys going down that no claiming listener took, and
// hides at the first touch or mouse movement.
//
// A frame (step) runs, in order: stack changes, frame callbacks, the transition clock, the
// actions, particles and per-frame updates of the shown scene and the overlay, stack changes
// again, and the freeing of removed nodes. draw() then redraws only if the picture changed.
class Stage {
public:
    explicit Stage(std::unique_ptr<View> view);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The stage of the running program (nullptr when there is none).
    static Stage* current();

    // --- scenes ---
    void runWithScene(std::unique_ptr<Scene> scene);
    void pushScene(std::unique_ptr<Scene> scene, Transition transition = Transition::none());
    void popScene();
    // Ends the run: the frame loop returns.
    void end();
    bool hasEnded() const { return ended_; }
    Scene* runningScene() const;
    std::size_t sceneCount() const { return scenes_.size(); }
    // The scene `index` places up from the bottom of the stack; nullptr past the top.
    Scene* sceneAt(std::size_t index) const;
    bool inTransition() const { return transition_.kind != Transition::Kind::None; }

    // --- services ---
    Node& overlay() { return *overlay_; }
    int addFrameCallback(std::function<void(float)> callback);
    void removeFrameCallback(int id);

    // The part of the design space that shows: all of it, from the origin, under show-all.
    Size visibleSize() const { return {kDesignWidth, kDesignHeight}; }
    Vec2 visibleOrigin() const { return {0, 0}; }

    // --- frame ---
    void setFrameInterval(double seconds) { interval_ = seconds > 0 ? seconds : interval_; }
    double frameInterval() const { return interval_; }
    // While paused (the app in the background) the loop runs no frames.
    void pauseFrames() { paused_ = true; }
    void resumeFrames();
    bool framesPaused() const { return paused_; }
    void step(double dt);
    // Redraws the window if anything shown changed since the last draw; true if it drew.
    bool draw();
    // Takes on the screens asked for and lays out a frame without drawing it, rasterising at
    // most `texts` of its texts, so that the first draw() finds them done: a start-up that runs
    // in short steps calls this until it answers true, that all are done.
    bool prepareFirstFrame(int texts);
    // Draws that prepared frame once where it is not shown, so that the graphics driver has
    // made ready what it needs before the first draw(). In parts, as above: each call makes at
    // most `textures` of the frame's textures, the call that finds none left to make draws the
    // frame, and the one after hands it to the driver (Renderer::closeRehearsal) and answers
    // true.
    bool rehearseFirstFrame(int textures);
    // Makes the next draw() draw even if nothing changed (window exposed or resized).
    void invalidate() { forceDraw_ = true; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // The 800 x 1400 design frame as shown now, 32-bit RGBA; the caller frees it.
    SDL_Surface* captureDesignFrame();
    // The paced loop: events, step, draw, until end().
    void run();

    // --- input ---
    // Translates one SDL event (input, window, app life cycle, quit).
    void handleEvent(const SDL_Event& event);
    // Input already in design units (headless runs, tests).
    void touch(TouchPhase phase, const Touches& touches);
    void keyReleased(Key key);
    // A key going down: claiming listeners first, then the focus ring of the menus, then
    // the other listeners.
    void keyPressed(const KeyPress& press);
    // A screen takes input now: none while screens flip or change.
    bool takesInput() const { return inputScene() != nullptr; }
    const FocusRing& focusRing() const { return focus_; }
    FocusRing& focusRing() { return focus_; }
    // What the app does when it goes to the background or comes back; by default the
    // frame loop pauses and resumes.
    void setLifecycleHandlers(std::function<void()> background, std::function<void()> foreground);
    // Who hears of a file dropped on the window (its path); nobody by default.
    void setFileDropHandler(std::function<void(const std::string&)> handler);
    // A file dropped on the window (SDL's drop, or a headless run's).
    void fileDropped(const std::string& path);

    View& view() { return *view_; }

private:
    struct PendingChange {
        enum class Kind { Run, Push, Pop, End } kind;
        std::unique_ptr<Scene> scene;
        Transition transition;
    };
    void applyChanges();
    void finishTransition();
    // False when `rasterLimit` (texts rasterised; -1 for no limit) left some of them out.
    bool buildFrame(DisplayList& out, const DesignFit& fit, int rasterLimit = -1);
    // The scene that takes input now: none during a transition or a change of screens.
    Node* inputScene() const;
    TouchRouter::Listeners touchListeners() const;
    std::vector<std::weak_ptr<KeyListener>> keyListeners() const;
    void enterBackground();
    void enterForeground();
    Vec2 designPoint(float windowX, float windowY) const;

    std::unique_ptr<View> view_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<PendingChange> pending_;
    // The running scene has asked to be covered, popped or replaced: until the next frame
    // applies that, input for it is dropped, so two fingers lifted in one frame cannot open
    // two screens.
    bool sceneChanging() const;
    std::unique_ptr<Node> overlay_;
    std::map<int, std::function<void(float)>> frameCallbacks_;
    int nextCallbackId_ = 1;
    Transition transition_;
    double transitionElapsed_ = 0;
    Scene* outgoing_ = nullptr;
    TouchRouter router_;
    FocusRing focus_;
    DisplayList shown_, building_;
    // How far rehearseFirstFrame has gone through building_'s images, and whether it drew them.
    std::size_t rehearsedImages_ = 0;
    bool rehearsalDrawn_ = false;
    DesignFit shownFit_;
    bool forceDraw_ = true;
    std::uint64_t framesDrawn_ = 0;
    double interval_ = 1.0 / 60.0;
    bool paused_ = false, ended_ = false, mouseDown_ = false;
    // Apart from paused_: an app may keep its frames running in the background.
    bool inBackground_ = false;
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, Vec2> touchStarts_, touchLast_;
    std::function<void()> onBackground_, onForeground_;
    std::function<void(const std::string&)> onFileDropped_;
};

} // namespace platform
