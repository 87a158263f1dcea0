#pragma once

#include "platform/input/key.h"
#include "platform/input/touch.h"
#include "platform/nodes/accessible_grid.h"
#include "platform/nodes/action.h"
#include "platform/nodes/ref.h"
#include "platform/render/display_list.h"
#include "platform/render/geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The base of everything on screen. A node is placed by its anchor point (its centre unless
// set otherwise) in its parent's space; its children are placed in its own space, whose
// origin is the node's lower-left corner. Parents own their children.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // --- tree ---
    // Adds `child` at z-order `z` (equal z keep the order of adding). A null child adds
    // nothing and gives an empty reference.
    template <class T> Ref<T> addChild(std::unique_ptr<T> child, int z = 0);
    // Detaches this node and frees it and its subtree at the next safe point; its actions,
    // listeners and references end now.
    void removeFromParent();
    void removeAllChildren();
    Node* parent() const { return parent_; }
    std::vector<Node*> children() const; // in drawing order
    bool isRemoved() const { return !alive_; }
    // Ends a node that has no parent (a scene leaving the stack) like removeFromParent.
    static void discard(std::unique_ptr<Node> node);
    const std::shared_ptr<void>& aliveToken() const { return alive_; }

    // --- placement ---
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 position() const { return position_; }
    // (0, 0) lower-left corner ... (1, 1) upper-right corner.
    void setAnchor(Vec2 a) { anchor_ = a; }
    Vec2 anchor() const { return anchor_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, counter-clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setZOrder(int z);
    int zOrder() const { return z_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // A node of the high-contrast look alone: drawn, with its children, only while the
    // player asks for high contrast.
    void setHighContrastOnly(bool only) { highContrastOnly_ = only; }
    bool isHighContrastOnly() const { return highContrastOnly_; }
    // The grid this node draws, as a screen reader is told it; none for most nodes.
    void setAccessibleGrid(AccessibleGrid grid) {
        grid_ = std::make_shared<AccessibleGrid>(std::move(grid));
    }
    const AccessibleGrid* accessibleGrid() const { return grid_.get(); }
    // Tints what the node draws; opacity also fades its children.
    void setColor(Color rgb) { color_ = {rgb.r, rgb.g, rgb.b, 255}; }
    Color color() const { return color_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t opacity() const { return opacity_; }

    Affine localTransform() const;
    Affine worldTransform() const;
    Vec2 toWorld(Vec2 local) const { return worldTransform().apply(local); }
    Vec2 toLocal(Vec2 world) const { return worldTransform().inverse().apply(world); }
    // Whether a point in world space falls inside the node's content box.
    bool containsWorldPoint(Vec2 world) const;

    // --- time ---
    void runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    std::size_t actionCount() const { return actions_.size(); }
    // Called every frame with the step in seconds while the node's scene is running.
    void schedule(std::function<void(float)> perFrame) {
        unschedule();
        perFrame_ = std::move(perFrame);
    }
    void unschedule();
    bool isScheduled() const { return static_cast<bool>(perFrame_); }

    // --- input ---
    void addTouchListener(TouchListener listener);
    void addKeyListener(KeyListener listener);
    // A box over its screen: while this node shows, touches, keys and the focus ring stop at
    // it. Its own subtree and what stands above it hear them; nothing below it does, and a
    // touch under way below it ends there with a cancel.
    void setHoldsInput(bool holds) { holdsInput_ = holds; }
    bool holdsInput() const { return holdsInput_; }

    // --- for subclasses ---
    // Called when the node's scene has finished its entry transition (also when a pop
    // uncovers it).
    virtual void onEnterTransitionFinished() {}
    // What the node itself draws, in its local space through `world`.
    virtual void draw(Canvas&, const Affine& /*world*/) {}
    // Time-driven content (particles).
    virtual void tick(float /*dt*/) {}
    // For the text dump of the tree: the kind of node and its text or image name.
    virtual const char* kind() const { return "node"; }
    virtual std::string detail() const { return {}; }

    // --- engine internals: drawing and time walks ---
    void visit(Canvas& canvas, const Affine& parentWorld, std::uint8_t parentOpacity);
    void advanceActions(double dt);
    void runPerFrame(float dt) {
        if (perFrame_) perFrame_(dt);
    }
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return touch_; }
    const std::vector<std::shared_ptr<KeyListener>>& keyListeners() const { return keys_; }

protected:
    // The colour to draw with: the node's colour at the opacity accumulated down the tree.
    Color drawColor() const { return {color_.r, color_.g, color_.b, shownOpacity_}; }

private:
    Ref<Node> attach(std::unique_ptr<Node> child, int z);
    void retire(); // ends references, actions and listeners of this subtree

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::uint64_t arrival_ = 0;
    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    Size contentSize_;
    int z_ = 0;
    bool visible_ = true;
    bool holdsInput_ = false;
    bool highContrastOnly_ = false;
    std::shared_ptr<AccessibleGrid> grid_;
    Color color_;
    std::uint8_t opacity_ = 255, shownOpacity_ = 255;
    std::vector<std::unique_ptr<Action>> actions_;
    std::function<void(float)> perFrame_;
    std::vector<std::shared_ptr<TouchListener>> touch_;
    std::vector<std::shared_ptr<KeyListener>> keys_;
    std::shared_ptr<void> alive_;
};

template <class T> Ref<T> Node::addChild(std::unique_ptr<T> child, int z) {
    T* raw = child.get();
    Ref<Node> added = attach(std::move(child), z);
    return added ? Ref<T>(raw, added.token()) : Ref<T>();
}

// A reference to a node already in a tree (or about to be added).
template <class T> Ref<T> refOf(T* node) {
    return node ? Ref<T>(node, node->aliveToken()) : Ref<T>();
}

// Frees removed nodes. The frame loop calls this at its safe points, so a handler may
// remove the very node (or menu) whose callback is running.
void collectRemovedNodes();

} // namespace platform
