#include "platform/scene/stage.h"

#include "platform/base/clock.h"
#include "platform/render/fonts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace platform {
namespace {

Stage* g_current = nullptr;

// Visible nodes front to back: the reverse of drawing order.
void frontToBack(Node& node, std::vector<Node*>& out) {
    if (!node.isVisible() || node.isRemoved()) return;
    std::vector<Node*> kids = node.children();
    auto it = kids.rbegin();
    for (; it != kids.rend() && (*it)->zOrder() >= 0; ++it) frontToBack(**it, out);
    out.push_back(&node);
    for (; it != kids.rend(); ++it) frontToBack(**it, out);
}

void allNodes(Node& node, std::vector<Ref<Node>>& out) {
    out.push_back(refOf(&node));
    for (Node* child : node.children()) allNodes(*child, out);
}

void advance(Node& root, double dt, bool perFrame) {
    std::vector<Ref<Node>> nodes;
    allNodes(root, nodes);
    for (const Ref<Node>& n : nodes)
        if (n) n->advanceActions(dt);
    for (const Ref<Node>& n : nodes)
        if (n) n->tick(static_cast<float>(dt));
    if (!perFrame) return;
    for (const Ref<Node>& n : nodes)
        if (n) n->runPerFrame(static_cast<float>(dt));
}

void notifyEntered(Node& root) {
    std::vector<Ref<Node>> nodes;
    allNodes(root, nodes);
    for (const Ref<Node>& n : nodes)
        if (n) n->onEnterTransitionFinished();
}

void addListeners(Node* root, TouchRouter::Listeners& claimers, TouchRouter::Listeners& observers) {
    if (!root) return;
    std::vector<Node*> order;
    frontToBack(*root, order);
    for (Node* n : order)
        for (const auto& l : n->touchListeners())
            (l->claims ? claimers.claimers : observers.observers).push_back(l);
}

} // namespace

Stage::Stage(std::unique_ptr<View> view) : view_(std::move(view)), overlay_(Node::create()) {
    overlay_->setAnchor({0, 0});
    overlay_->setContentSize({kDesignWidth, kDesignHeight});
    onBackground_ = [this] { pauseFrames(); };
    onForeground_ = [this] { resumeFrames(); };
    g_current = this;
}

Stage::~Stage() {
    pending_.clear();
    while (!scenes_.empty()) {
        Node::release(std::move(scenes_.back()));
        scenes_.pop_back();
    }
    Node::release(std::move(overlay_));
    frameCallbacks_.clear();
    collectRemovedNodes();
    shown_.clear();
    building_.clear();
    view_.reset();
    closeAllFonts();
    if (g_current == this) g_current = nullptr;
}

Stage* Stage::current() {
    return g_current;
}

void Stage::runWithScene(std::unique_ptr<Scene> scene) {
    pending_.push_back({PendingChange::Kind::Run, std::move(scene), {}});
}

void Stage::pushScene(std::unique_ptr<Scene> scene, Transition transition) {
    pending_.push_back({PendingChange::Kind::Push, std::move(scene), transition});
}

void Stage::popScene() {
    pending_.push_back({PendingChange::Kind::Pop, nullptr, {}});
}

void Stage::end() {
    pending_.push_back({PendingChange::Kind::End, nullptr, {}});
}

Scene* Stage::runningScene() const {
    return scenes_.empty() ? nullptr : scenes_.back().get();
}

int Stage::addFrameCallback(std::function<void(float)> callback) {
    int id = nextCallbackId_++;
    frameCallbacks_[id] = std::move(callback);
    return id;
}

void Stage::removeFrameCallback(int id) {
    frameCallbacks_.erase(id);
}

void Stage::resumeFrames() {
    paused_ = false;
    forceDraw_ = true;
}

void Stage::setLifecycleHandlers(std::function<void()> background,
                                 std::function<void()> foreground) {
    onBackground_ = std::move(background);
    onForeground_ = std::move(foreground);
}

void Stage::finishTransition() {
    if (!inTransition()) return;
    transition_ = Transition::none();
    outgoing_ = nullptr;
    if (Scene* top = runningScene()) notifyEntered(*top);
}

void Stage::applyChanges() {
    while (!pending_.empty()) {
        std::vector<PendingChange> changes;
        changes.swap(pending_);
        for (PendingChange& change : changes) {
            if (ended_) return;
            switch (change.kind) {
            case PendingChange::Kind::Run:
            case PendingChange::Kind::Push: {
                if (!change.scene) break;
                finishTransition();
                router_.cancelAll(touchListeners());
                if (change.kind == PendingChange::Kind::Run) {
                    while (!scenes_.empty()) {
                        Node::release(std::move(scenes_.back()));
                        scenes_.pop_back();
                    }
                }
                Scene* old = runningScene();
                scenes_.push_back(std::move(change.scene));
                if (change.transition.kind == Transition::Kind::None ||
                    change.transition.seconds <= 0) {
                    notifyEntered(*scenes_.back());
                } else {
                    transition_ = change.transition;
                    transitionElapsed_ = 0;
                    outgoing_ = old;
                }
                break;
            }
            case PendingChange::Kind::Pop:
                finishTransition();
                router_.cancelAll(touchListeners());
                if (scenes_.size() <= 1) {
                    ended_ = true;
                    break;
                }
                Node::release(std::move(scenes_.back()));
                scenes_.pop_back();
                notifyEntered(*scenes_.back());
                break;
            case PendingChange::Kind::End:
                ended_ = true;
                break;
            }
        }
    }
}

void Stage::step(double dt) {
    applyChanges();
    std::vector<int> ids;
    for (const auto& [id, cb] : frameCallbacks_) ids.push_back(id);
    for (int id : ids) {
        auto it = frameCallbacks_.find(id);
        if (it == frameCallbacks_.end()) continue;
        auto cb = it->second; // may remove itself
        cb(static_cast<float>(dt));
    }
    if (inTransition()) {
        transitionElapsed_ += dt;
        if (outgoing_) advance(*outgoing_, dt, false);
        if (transitionElapsed_ >= transition_.seconds - 1e-9) finishTransition();
    }
    if (Scene* top = runningScene()) advance(*top, dt, true);
    advance(*overlay_, dt, true);
    applyChanges();
    collectRemovedNodes();
}

void Stage::buildFrame(DisplayList& out, const DesignFit& fit) {
    out.clear();
    Canvas canvas(out, fit.designToPixel(), fit.scale);
    Scene* shown = runningScene();
    if (inTransition()) {
        double f = std::clamp(transitionElapsed_ / transition_.seconds, 0.0, 1.0);
        if (f < 0.5) shown = outgoing_;
        // Edge-on at the half-way point: the width (or height) follows |cos|.
        float k = static_cast<float>(std::fabs(std::cos(3.14159265358979 * f)));
        bool horizontal = transition_.kind == Transition::Kind::FlipHorizontal;
        Affine turn = Affine::translation(kDesignWidth / 2, kDesignHeight / 2) *
                      Affine::scaling(horizontal ? k : 1, horizontal ? 1 : k) *
                      Affine::translation(-kDesignWidth / 2, -kDesignHeight / 2);
        canvas.setSceneTransform(turn);
    }
    if (shown) shown->visit(canvas, Affine{}, 255);
    if (inTransition()) {
        // Shade the page as it turns away from the light.
        double f = std::clamp(transitionElapsed_ / transition_.seconds, 0.0, 1.0);
        double k = std::fabs(std::cos(3.14159265358979 * f));
        auto shade = static_cast<std::uint8_t>(std::lround((1.0 - k) * 110.0));
        canvas.rect(Affine{}, {0, 0}, {kDesignWidth, kDesignHeight}, {0, 0, 0, shade});
    }
    canvas.setSceneTransform(Affine{});
    overlay_->visit(canvas, Affine{}, 255);
}

bool Stage::draw() {
    if (!view_) return false;
    DesignFit fit = view_->fit();
    buildFrame(building_, fit);
    if (!forceDraw_ && fit == shownFit_ && building_.sameAs(shown_)) return false;
    view_->renderer().draw(building_, fit.viewport(), view_->softwareSurface());
    SDL_RenderPresent(view_->renderer().sdl());
    std::swap(shown_, building_);
    shownFit_ = fit;
    forceDraw_ = false;
    if (++framesDrawn_ % 60 == 0) {
        view_->renderer().evictUnused();
        trimFonts(64);
    }
    return true;
}

SDL_Surface* Stage::captureDesignFrame() {
    if (!view_) return nullptr;
    SDL_Renderer* sdl = view_->renderer().sdl();
    const int w = static_cast<int>(kDesignWidth), h = static_cast<int>(kDesignHeight);
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_SetRenderTarget(sdl, target);
    DesignFit fit = DesignFit::forPixels(w, h);
    DisplayList list;
    buildFrame(list, fit);
    view_->renderer().draw(list, fit.viewport());
    if (out &&
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(target);
    forceDraw_ = true;
    return out;
}

TouchRouter::Listeners Stage::touchListeners() const {
    TouchRouter::Listeners sceneClaimers, overlayClaimers, observers;
    addListeners(overlay_.get(), overlayClaimers, observers);
    if (!inTransition()) addListeners(runningScene(), sceneClaimers, observers);
    TouchRouter::Listeners all;
    all.claimers = std::move(overlayClaimers.claimers);
    all.claimers.insert(all.claimers.end(), sceneClaimers.claimers.begin(),
                        sceneClaimers.claimers.end());
    all.observers = std::move(observers.observers);
    return all;
}

void Stage::touch(TouchPhase phase, const Touches& touches) {
    Touches filled = touches;
    for (Touch& t : filled) {
        if (phase == TouchPhase::Began) touchStarts_[t.id] = touchLast_[t.id] = t.location;
        auto start = touchStarts_.find(t.id);
        t.startLocation = start != touchStarts_.end() ? start->second : t.location;
        auto last = touchLast_.find(t.id);
        t.previous = last != touchLast_.end() ? last->second : t.location;
        touchLast_[t.id] = t.location;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            touchStarts_.erase(t.id);
            touchLast_.erase(t.id);
        }
    }
    router_.dispatch(phase, filled, touchListeners());
}

void Stage::keyReleased(Key key) {
    std::vector<std::weak_ptr<KeyListener>> listeners;
    auto gather = [&listeners](Node* root) {
        if (!root) return;
        std::vector<Node*> order;
        frontToBack(*root, order);
        for (Node* n : order)
            for (const auto& l : n->keyListeners()) listeners.push_back(l);
    };
    gather(overlay_.get());
    if (!inTransition()) gather(runningScene());
    for (const auto& weak : listeners)
        if (auto l = weak.lock(); l && l->released) l->released(key);
}

Vec2 Stage::designPoint(float windowX, float windowY) const {
    Vec2 px = view_->windowToPixel({windowX, windowY});
    return view_->fit().pixelToDesign(px);
}

void Stage::enterBackground() {
    if (paused_) return;
    if (onBackground_) onBackground_();
}

void Stage::enterForeground() {
    if (!paused_) return;
    if (onForeground_) onForeground_();
}

void Stage::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        end();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        view_->renderer().forgetTextures();
        invalidate();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground();
            invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            invalidate();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        touch(TouchPhase::Began,
              {Touch{0,
                     designPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                     {},
                     {}}});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        touch(TouchPhase::Moved,
              {Touch{0,
                     designPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                     {},
                     {}}});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            !mouseDown_)
            break;
        mouseDown_ = false;
        touch(TouchPhase::Ended,
              {Touch{0,
                     designPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                     {},
                     {}}});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto it = fingers_.find(e.tfinger.fingerId);
        if (it == fingers_.end()) {
            if (e.type != SDL_FINGERDOWN) break;
            int id = 1;
            for (bool taken = true; taken; ++id) {
                taken = false;
                for (auto& [f, used] : fingers_) taken = taken || used == id;
                if (!taken) break;
            }
            it = fingers_.emplace(e.tfinger.fingerId, id).first;
        }
        DesignFit fit = view_->fit();
        Vec2 px{e.tfinger.x * static_cast<float>(fit.pixelWidth),
                e.tfinger.y * static_cast<float>(fit.pixelHeight)};
        Touch t{it->second, fit.pixelToDesign(px), {}, {}};
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        if (e.type == SDL_FINGERUP) fingers_.erase(it);
        touch(phase, {t});
        break;
    }
    case SDL_KEYUP:
        keyReleased(keyFromSdl(e.key.keysym.sym));
        break;
    default:
        break;
    }
}

void Stage::run() {
    using Steady = std::chrono::steady_clock;
    auto next = Steady::now();
    std::int64_t last = clock().nowMicros();
    SDL_Event e;
    while (!ended_) {
        if (paused_) {
            if (SDL_WaitEventTimeout(&e, 200)) handleEvent(e);
            while (SDL_PollEvent(&e)) handleEvent(e);
            applyChanges();
            next = Steady::now();
            last = clock().nowMicros();
            continue;
        }
        while (SDL_PollEvent(&e)) handleEvent(e);
        std::int64_t now = clock().nowMicros();
        double dt = std::clamp(static_cast<double>(now - last) / 1e6, 0.0, 0.25);
        last = now;
        step(dt);
        if (ended_) break;
        draw();
        auto period =
            std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(interval_));
        next += period;
        auto t = Steady::now();
        if (t > next + 4 * period)
            next = t; // fell far behind (a stall): do not race to catch up
        else
            std::this_thread::sleep_until(next);
    }
}

} // namespace platform
