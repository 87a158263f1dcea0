/*
 * Keeps a stack of scenes, whose last entry is the running one, and turns it into frames. Scene
 * requests only join pending_; step() applies them before and after it advances the nodes, so no
 * scene leaves the stack while its tree is being walked. draw() lays the result out in building_,
 * compares it with shown_ and swaps the two once it has drawn. A stepwise start-up fills building_
 * with prepareFirstFrame() until that answers true, then passes it to rehearseFirstFrame(), before
 * the first draw().
 */
#include "platform/scene/stage.h"

#include "platform/render/fonts.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace platform {
namespace {

Stage* g_current = nullptr;

void allNodes(Node& node, std::vector<Ref<Node>>& out) {
    out.push_back(refOf(&node));
    for (Node* child : node.children()) allNodes(*child, out);
}

// Lists the whole tree before running anything, so a node may add or remove others from its own
// update: added ones wait for the next call, and emptied references are skipped. Every action in
// the tree moves before the first tick.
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

} // namespace

Stage::Stage(std::unique_ptr<View> view) : view_(std::move(view)), overlay_(Node::create()) {
    overlay_->setAnchor({0, 0});
    overlay_->setContentSize({kDesignWidth, kDesignHeight});
    onBackground_ = [this] { pauseFrames(); };
    onForeground_ = [this] { resumeFrames(); };
    g_current = this;
}

// Nodes go first, then the display lists with the images they share, and the view last, so that
// nothing drawn with the renderer outlasts it.
Stage::~Stage() {
    pending_.clear();
    // Setting the nodes aside takes memory; a stage that ends because memory ran out frees them
    // at once instead (nothing of theirs runs any more), so that the end never throws.
    try {
        while (!scenes_.empty()) {
            Node::discard(std::move(scenes_.back()));
            scenes_.pop_back();
        }
        Node::discard(std::move(overlay_));
    } catch (const std::bad_alloc&) {
        scenes_.clear();
        overlay_.reset();
    }
    frameCallbacks_.clear();
    collectRemovedNodes();
    shown_.clear();
    building_.clear();
    view_.reset();
    closeAllFonts();
    // A stage made later may have taken this place already; then it stays current.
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

Scene* Stage::sceneAt(std::size_t index) const {
    return index < scenes_.size() ? scenes_[index].get() : nullptr;
}

int Stage::addFrameCallback(std::function<void(float)> callback) {
    // Ids count up and are not handed out again, so removing a stale id cannot hit a newer
    // callback. They also set the order in which step() runs the callbacks.
    int id = nextCallbackId_++;
    frameCallbacks_[id] = std::move(callback);
    return id;
}

void Stage::removeFrameCallback(int id) {
    frameCallbacks_.erase(id);
}

void Stage::resumeFrames() {
    paused_ = false;
    // Without this, draw() would skip an unchanged picture on return from the background.
    forceDraw_ = true;
}

void Stage::setLifecycleHandlers(std::function<void()> background,
                                 std::function<void()> foreground) {
    onBackground_ = std::move(background);
    onForeground_ = std::move(foreground);
}

void Stage::setFileDropHandler(std::function<void(const std::string&)> handler) {
    onFileDropped_ = std::move(handler);
}

void Stage::fileDropped(const std::string& path) {
    if (onFileDropped_) onFileDropped_(path);
}

void Stage::finishTransition() {
    if (!inTransition()) return;
    // Cleared before the nodes are told, so that they already find inTransition() false.
    transition_ = Transition::none();
    outgoing_ = nullptr;
    if (Scene* top = runningScene()) notifyEntered(*top);
}

void Stage::applyChanges() {
    while (!pending_.empty()) {
        std::vector<PendingChange> changes;
        // A node told of its entry may ask for another change. That lands in the emptied pending_
        // instead of the list being looped over, and the outer loop applies it in this same call.
        changes.swap(pending_);
        for (PendingChange& change : changes) {
            if (ended_) return;
            switch (change.kind) {
            case PendingChange::Kind::Run:
            case PendingChange::Kind::Push: {
                if (!change.scene) break;
                // Ends a flip still running before the stack changes, because outgoing_ is a bare
                // pointer into it. During a push the covered scene stays in scenes_, which keeps
                // that pointer valid.
                finishTransition();
                router_.cancelAll();
                if (change.kind == PendingChange::Kind::Run) {
                    while (!scenes_.empty()) {
                        // Set aside rather than destroyed: collectRemovedNodes() at the end of
                        // step() frees them.
                        Node::discard(std::move(scenes_.back()));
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
                router_.cancelAll();
                // Popping the last scene ends the run but leaves that scene on the stack, so
                // runningScene() still answers.
                if (scenes_.size() <= 1) {
                    ended_ = true;
                    break;
                }
                Node::discard(std::move(scenes_.back()));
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
    // Callbacks may add or remove others while they run. The copied ids keep the loop steady, the
    // lookup skips those removed meanwhile, and new ones start next frame.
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
        // The scene being covered keeps its actions and ticks going but gets no per-frame updates;
        // the incoming one below gets all three from its first frame.
        if (outgoing_) advance(*outgoing_, dt, false);
        // The small allowance absorbs rounding: thirty steps of 1/60 may add up to slightly less
        // than 0.5, which would cost an extra frame.
        if (transitionElapsed_ >= transition_.seconds - 1e-9) finishTransition();
    }
    if (Scene* top = runningScene()) advance(*top, dt, true);
    advance(*overlay_, dt, true);
    applyChanges();
    collectRemovedNodes();
}

bool Stage::buildFrame(DisplayList& out, const DesignFit& fit, int rasterLimit) {
    out.clear();
    Canvas canvas(out, fit.designToPixel(), fit.scale);
    canvas.limitRasters(rasterLimit);
    Scene* shown = runningScene();
    if (inTransition()) {
        // The division is sound because applyChanges() starts a transition only when its seconds
        // are above zero.
        double f = std::clamp(transitionElapsed_ / transition_.seconds, 0.0, 1.0);
        if (f < 0.5) shown = outgoing_;
        // Edge-on at the half-way point: the width (or height) follows |cos|.
        float k = static_cast<float>(std::fabs(std::cos(3.14159265358979 * f)));
        bool horizontal = transition_.kind == Transition::Kind::FlipHorizontal;
        // Scales about the centre of the design space. A quarter of the way through a horizontal
        // flip k is about 0.71, so the outgoing page spans roughly 117 to 683 of the 800 units.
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
        // Clear when the page lies flat, darkest at alpha 110 when edge-on; a quarter of the way
        // through, (1 - 0.707) * 110 gives 32.
        auto shade = static_cast<std::uint8_t>(std::lround((1.0 - k) * 110.0));
        canvas.rect(Affine{}, {0, 0}, {kDesignWidth, kDesignHeight}, {0, 0, 0, shade});
    }
    // From here on nothing turns with the page: the overlay stays flat and on top through a flip.
    canvas.setSceneTransform(Affine{});
    if (shown && !inTransition()) focus_.draw(canvas, *shown);
    overlay_->visit(canvas, Affine{}, 255);
    return !canvas.textsMissing();
}

bool Stage::draw() {
    if (!view_) return false;
    DesignFit fit = view_->fit();
    buildFrame(building_, fit);
    // Building let go of the frame before last, and with it the pictures no node shows now.
    view_->renderer().dropGoneImages();
    // The layout is rebuilt on each call, and only the drawing is saved when list and fit both
    // match what the window shows.
    if (!forceDraw_ && fit == shownFit_ && building_.sameAs(shown_)) return false;
    view_->renderer().draw(building_, fit.viewport(), view_->softwareSurface());
    SDL_RenderPresent(view_->renderer().sdl());
    std::swap(shown_, building_);
    shownFit_ = fit;
    forceDraw_ = false;
    // Counts drawn frames, not steps, so a still picture triggers no trimming.
    if (++framesDrawn_ % 60 == 0) {
        view_->renderer().evictUnused();
        trimFonts(64);
    }
    return true;
}

bool Stage::prepareFirstFrame(int texts) {
    // Brings in the scene that the launch has only queued; without it the frame would be laid out
    // without that scene.
    applyChanges();
    return !view_ || buildFrame(building_, view_->fit(), texts);
}

// Keeps its place between calls. With ten textures to make and a limit of four, the calls make 4,
// 4 and 2, the fourth draws, and the fifth closes the rehearsal and answers true.
bool Stage::rehearseFirstFrame(int textures) {
    if (!view_) return true;
    Renderer& renderer = view_->renderer();
    if (rehearsalDrawn_) {
        renderer.closeRehearsal();
        rehearsalDrawn_ = false;
        return true;
    }
    const std::vector<std::shared_ptr<Image>>& images = building_.images();
    int made = 0;
    for (; rehearsedImages_ < images.size(); ++rehearsedImages_) {
        // At least one texture a call, since a limit of zero would answer false forever.
        if (made >= std::max(textures, 1)) return false;
        if (images[rehearsedImages_] && renderer.prepareTexture(*images[rehearsedImages_])) ++made;
    }
    if (made > 0) return false;
    rehearsedImages_ = 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer.sdl(), &w, &h);
    renderer.rehearse(building_, view_->fit().viewport(), w, h);
    rehearsalDrawn_ = true;
    return false;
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
    // A list of its own leaves shown_ and building_ as they were for the next comparison in
    // draw().
    DisplayList list;
    buildFrame(list, fit);
    view_->renderer().draw(list, fit.viewport());
    // Has to come before the target is reset, as SDL reads from the current render target. If the
    // surface could not be made, the cleanup below still runs and the caller gets nullptr.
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

} // namespace platform
