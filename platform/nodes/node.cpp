/*
 * Keeps the scene tree: a node owns its children, sorted by z and then by arrival, and transforms
 * and opacity pass from parent to child. Removal has two steps. The node is retired at once, which
 * ends its actions and listeners throughout its subtree, and then waits in a file-wide list until
 * collectRemovedNodes() destroys it. Code of a removed node that is still running can therefore
 * finish, provided that collection happens when no such code is on the stack.
 */
#include "platform/nodes/node.h"

#include "platform/access/access_prefs.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<std::unique_ptr<Node>>& removedNodes() {
    static std::vector<std::unique_ptr<Node>> nodes;
    return nodes;
}

// Actions and callbacks taken off a node while one of them may be running: freed with the
// removed nodes, never under the caller's feet.
struct Retired {
    std::vector<std::unique_ptr<Action>> actions;
    std::vector<std::function<void(float)>> perFrame;
};
Retired& retired() {
    static Retired r;
    return r;
}

void retireActions(std::vector<std::unique_ptr<Action>>& actions) {
    for (auto& a : actions) retired().actions.push_back(std::move(a));
    actions.clear();
}

std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

} // namespace

Node::Node() : alive_(std::make_shared<char>(0)) {}

Node::~Node() = default;

Ref<Node> Node::attach(std::unique_ptr<Node> child, int z) {
    if (!child || child->isRemoved()) return {};
    if (isRemoved()) { // a removed node takes no new children: they would go with it
        discard(std::move(child));
        return {};
    }
    child->parent_ = this;
    child->z_ = z;
    // Equal z keep the order of adding, which a node made earlier may not share.
    child->arrival_ = nextArrival();
    Node* raw = child.get();
    // Finds the first sibling with a greater z, so the child goes behind its equals: z 1 into {0,
    // 1, 1, 2} lands at index 3.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zz, const std::unique_ptr<Node>& n) { return zz < n->z_; });
    children_.insert(at, std::move(child));
    return refOf(raw);
}

void Node::setZOrder(int z) {
    z_ = z;
    if (!parent_) return;
    // A node that changes z takes its place among its new equals by when it was attached, not by
    // where it stood before.
    std::stable_sort(parent_->children_.begin(), parent_->children_.end(),
                     [](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
                         return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
                     });
}

// Returns a copy of the list, so the tree may change while a caller loops over it; nodes removed
// meanwhile stay allocated until collectRemovedNodes().
std::vector<Node*> Node::children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

void Node::retire() {
    // From here on runAction() and the calls that add listeners do nothing, as they test alive_.
    alive_.reset();
    retireActions(actions_);
    unschedule();
    touch_.clear();
    keys_.clear();
    for (auto& c : children_) c->retire();
}

void Node::removeFromParent() {
    // Without a parent there is no list to take the node from: it is only retired, and whoever
    // owns it still has to free it.
    if (!parent_) {
        retire();
        return;
    }
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
    parent_ = nullptr;
    if (it == siblings.end()) return;
    // Ownership is moved out before the erase, which would otherwise destroy this node inside its
    // own method.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    retire();
    removedNodes().push_back(std::move(self));
}

void Node::discard(std::unique_ptr<Node> node) {
    if (!node) return;
    node->retire();
    removedNodes().push_back(std::move(node));
}

void Node::removeAllChildren() {
    while (!children_.empty()) children_.back()->removeFromParent();
}

void Node::setPosition(Vec2 p) {
    position_ = p;
}

// The factors apply to a point from right to left: anchor shift, scale, rotation, position. With
// size 100 by 40, anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the local
// origin goes to (-50, -20), then (-100, -40), then (100, 60).
Affine Node::localTransform() const {
    Affine t = Affine::translation(position_.x, position_.y);
    if (rotation_ != 0) t = t * Affine::rotation(rotation_);
    t = t * Affine::scaling(scaleX_, scaleY_);
    return t *
           Affine::translation(-anchor_.x * contentSize_.width, -anchor_.y * contentSize_.height);
}

Affine Node::worldTransform() const {
    Affine t = localTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
    return t;
}

bool Node::containsWorldPoint(Vec2 world) const {
    Vec2 local = toLocal(world);
    // The far edges count as outside, so a point on the border of two adjoining boxes belongs to
    // just one of them.
    return local.x >= 0 && local.y >= 0 && local.x < contentSize_.width &&
           local.y < contentSize_.height;
}

void Node::runAction(std::unique_ptr<Action> action) {
    if (action && alive_) actions_.push_back(std::move(action));
}

void Node::stopAllActions() {
    retireActions(actions_);
}

void Node::unschedule() {
    // The function may be the one running now, so it is kept alive in the retired list. A
    // moved-from std::function has no specified state, hence the explicit null after it.
    if (perFrame_) retired().perFrame.push_back(std::move(perFrame_));
    perFrame_ = nullptr;
}

void Node::advanceActions(double dt) {
    // An action may stop the node's actions or remove the node: step by index and recheck.
    for (std::size_t i = 0; i < actions_.size();) {
        Action* action = actions_[i].get();
        // step() writes the unused time into its argument, so each action gets a fresh copy of dt.
        double left = dt;
        bool finished = action->step(*this, left);
        // If another action or none stands at i now, step() took this one off, and i stays for
        // whatever moved there. Retired actions are not freed yet, so the old address cannot
        // belong to a new action.
        if (i < actions_.size() && actions_[i].get() == action) {
            if (finished)
                actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
}

void Node::addTouchListener(TouchListener listener) {
    if (alive_) touch_.push_back(std::make_shared<TouchListener>(std::move(listener)));
}

void Node::addKeyListener(KeyListener listener) {
    if (alive_) keys_.push_back(std::make_shared<KeyListener>(std::move(listener)));
}

void Node::visit(Canvas& canvas, const Affine& parentWorld, std::uint8_t parentOpacity) {
    if (!visible_ || (highContrastOnly_ && !accessPrefs().highContrast)) return;
    Affine world = parentWorld * localTransform();
    // The fraction is cut off: 128 under a parent's 128 gives 16384 / 255 = 64.
    shownOpacity_ = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    // Children with negative z are drawn beneath the node and the rest above it. One index serves
    // both loops because children_ is kept sorted by z.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(canvas, world, shownOpacity_);
    draw(canvas, world);
    for (; i < children_.size(); ++i) children_[i]->visit(canvas, world, shownOpacity_);
}

void collectRemovedNodes() {
    // Destructors may remove more nodes; keep going until none are left.
    while (!removedNodes().empty() || !retired().actions.empty() || !retired().perFrame.empty()) {
        // Both lists are swapped out before anything is freed, so a destructor that removes nodes
        // adds to the fresh lists instead of the ones being destroyed, and the next round picks
        // those up.
        std::vector<std::unique_ptr<Node>> batch;
        batch.swap(removedNodes());
        Retired bits;
        std::swap(bits, retired());
    }
}

} // namespace platform
