// The node tree: ownership, references that cannot dangle, order, sprites and their images.
#include "platform/base/log.h"
#include "tests/platform_engine/engine_fixture.h"

#include <fstream>
#include <vector>

using namespace platform;
using namespace enginetest;

namespace {

// Builds small trees and checks who owns a node, when references to it empty, how siblings are
// ordered and how images are found, with a few tests reading drawn pixels. Removal has two stages:
// removeFromParent detaches a node and empties the Refs to its subtree, and collectRemovedNodes
// later destroys it; Counted makes the gap between them visible. Tests that count log lines
// declare a CaptureLog, which empties this shared list and directs the log into it until the scope
// ends.
std::vector<std::string> g_logged;
// A plain function, as the sink is a function pointer; that is why the list is global. The line is
// copied into a string, so it need not outlive the call.
void capture(const char* line, void*) {
    g_logged.emplace_back(line);
}

struct CaptureLog {
    CaptureLog() {
        // Emptied before the sink is set, so lines from an earlier test are not counted.
        g_logged.clear();
        setLogSink(capture, nullptr);
    }
    // Runs also when a failed ASSERT returns early, so the sink does not stay set to capture.
    ~CaptureLog() { setLogSink(nullptr, nullptr); }
};

// Counts its own destructions, to see when the tree really frees it.
struct Counted : Node {
    // Keeps a reference to the caller's counter, which must outlive the node; the test declares
    // `deaths` before `root` for that reason.
    explicit Counted(int& deaths) : deaths_(deaths) {}
    ~Counted() override { ++deaths_; }
    int& deaths_;
};

} // namespace

using NodesTest = EngineTest;

TEST_F(NodesTest, RemovingANodeClearsReferencesToItAndItsSubtreeAndFreesThem) {
    int deaths = 0;
    auto root = Node::create();
    Ref<Counted> parent = root->addChild(std::make_unique<Counted>(deaths));
    Ref<Counted> child = parent->addChild(std::make_unique<Counted>(deaths));
    // A running action still targets the parent when it is removed, so removal is tested with work
    // pending on the node.
    parent->runAction(MoveBy::create(1, {10, 0}));
    // Both must be set first, or the empty references below would prove nothing.
    ASSERT_TRUE(parent && child);

    parent->removeFromParent();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_EQ(parent.get(), nullptr);
    EXPECT_TRUE(root->children().empty());
    EXPECT_EQ(deaths, 0); // freed at the next safe point, not under a running handler
    collectRemovedNodes();
    // Two: the parent, and the child that went with it without being removed by name.
    EXPECT_EQ(deaths, 2);
}

TEST_F(NodesTest, NullChildAddsNothing) {
    auto root = Node::create();
    // The null pointer is typed, so the result is an empty Ref<Sprite>, and the list gains no null
    // entry.
    Ref<Sprite> none = root->addChild(std::unique_ptr<Sprite>());
    EXPECT_FALSE(none);
    EXPECT_TRUE(root->children().empty());
}

TEST_F(NodesTest, ChildrenDrawInZOrderAndInAddingOrderForEqualZ) {
    auto root = Node::create();
    Node* a = root->addChild(Node::create(), 1).get();
    Node* b = root->addChild(Node::create(), -1).get();
    Node* c = root->addChild(Node::create(), 1).get();
    Node* d = root->addChild(Node::create(), 0).get();
    // Sorted by z: b at -1, d at 0, then a and c at 1 in the order they were added.
    EXPECT_EQ(root->children(), (std::vector<Node*>{b, d, a, c}));
    a->setZOrder(1); // re-setting keeps its place among equals
    EXPECT_EQ(root->children(), (std::vector<Node*>{b, d, a, c}));
    b->setZOrder(5);
    EXPECT_EQ(root->children(), (std::vector<Node*>{d, a, c, b}));

    // Made before, added after: adding order still rules a later re-sort.
    auto early = Node::create();
    // Taken before the move below empties `early`.
    Node* e = early.get();
    Node* f = root->addChild(Node::create(), 0).get();
    root->addChild(std::move(early), 0);
    EXPECT_EQ(root->children(), (std::vector<Node*>{d, f, e, a, c, b}));
    d->setZOrder(0);
    EXPECT_EQ(root->children(), (std::vector<Node*>{d, f, e, a, c, b}));
}

TEST_F(NodesTest, ChildrenArePlacedFromTheParentsLowerLeftCorner) {
    auto parent = Node::create();
    parent->setContentSize({100, 50});
    parent->setPosition(400, 300); // centre: the corner is at (350, 275)
    parent->setScale(2);
    Node* child = parent->addChild(Node::create()).get();
    child->setPosition(10, 5);
    Vec2 w = child->toWorld({0, 0});
    // Scaling by 2 about the centre moves the corner from (350, 275) to (300, 250) and doubles the
    // child's offset to (20, 10), giving (320, 260).
    EXPECT_FLOAT_EQ(w.x, 400 - 100 + 20);
    EXPECT_FLOAT_EQ(w.y, 300 - 50 + 10);
}

TEST_F(NodesTest, MissingImageGivesNoSpriteAndOneLogLine) {
    CaptureLog log;
    EXPECT_EQ(Sprite::create("nowhere.png"), nullptr);
    ASSERT_EQ(g_logged.size(), 1u);
    EXPECT_NE(g_logged[0].find("nowhere.png"), std::string::npos);
}

TEST_F(NodesTest, AnImageMissingOrUnreadableIsLoggedOnceHoweverOftenItIsAskedFor) {
    // An ofstream creates no folders, so without this the broken file would not exist and the test
    // would meet two missing images.
    std::filesystem::create_directories(root_ / "images");
    std::ofstream(root_ / "images/broken.png") << "not a picture";
    CaptureLog log;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Sprite::create("gone-again.png"), nullptr);
        EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    }
    // Ten requests, two lines: a failure is remembered for each name.
    ASSERT_EQ(g_logged.size(), 2u);
    EXPECT_NE(g_logged[0].find("gone-again.png"), std::string::npos);
    EXPECT_NE(g_logged[1].find("broken.png"), std::string::npos);
}

TEST_F(NodesTest, SearchPathsAreTriedInOrderThenTheRoot) {
    // The widths 10, 20 and 30 tell which of the files was found.
    writeImage("screen/both.png", 10, 10, {0, 255, 0, 255});
    writeImage("images/both.png", 20, 20, {255, 0, 0, 255});
    writeImage("rooted.png", 30, 30, {0, 0, 255, 255});
    auto first = Sprite::create("both.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->contentSize().width, 20);     // "images" comes before "screen"
    auto same = Sprite::create("images/both.png"); // the same file by its full name
    ASSERT_TRUE(same);
    // The same Image object, so sharing goes by the file found, not by the name asked for.
    EXPECT_EQ(same->image(), first->image());
    auto rooted = Sprite::create("rooted.png");
    ASSERT_TRUE(rooted);
    EXPECT_EQ(rooted->contentSize().width, 30);
}

TEST_F(NodesTest, ReplacingTheImageKeepsScaleAndPlace) {
    writeImage("images/a.png", 40, 40, {255, 0, 0, 255});
    writeImage("images/b.png", 60, 20, {0, 255, 0, 255});
    auto sprite = Sprite::create("a.png");
    sprite->setPosition(123, 456);
    sprite->setScale(0.5f);
    ASSERT_TRUE(sprite->setImage("b.png"));
    EXPECT_EQ(sprite->position(), (Vec2{123, 456}));
    EXPECT_FLOAT_EQ(sprite->scaleX(), 0.5f);
    // The new picture's own size, not halved: a sprite's content size leaves its scale out.
    EXPECT_EQ(sprite->contentSize(), (Size{60, 20}));
    EXPECT_EQ(sprite->imageName(), "b.png");

    CaptureLog log;
    EXPECT_FALSE(sprite->setImage("gone.png"));
    // A failed replacement leaves the earlier image in place.
    EXPECT_EQ(sprite->imageName(), "b.png");
}

TEST_F(NodesTest, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    struct Plain : Layer {};
    auto layer = std::make_unique<Plain>();
    Ref<RectNode> box = layer->addChild(RectNode::create({200, 0, 0, 255}, 100, 100));
    box->addChild(RectNode::create({0, 200, 0, 255}, 10, 10))->setPosition(0, 0);
    runLayer(std::move(layer));
    box->setVisible(false);
    headless().frames(1);
    Frame f(stage());
    // (5, 5) lies over the child and (50, 50) over the box alone, so both must be gone.
    EXPECT_TRUE(near(f.at(5, 5), 0, 0, 0));
    EXPECT_TRUE(near(f.at(50, 50), 0, 0, 0));
}

TEST_F(NodesTest, OpacityFadesChildrenAndColourTintsImages) {
    writeImage("images/white.png", 40, 40, {255, 255, 255, 255});
    struct Plain : Layer {};
    auto layer = std::make_unique<Plain>();
    auto group = Node::create();
    group->setOpacity(128);
    group->addChild(RectNode::create({200, 200, 200, 255}, 100, 100))->setPosition(0, 0);
    layer->addChild(std::move(group));
    auto tinted = Sprite::create("white.png");
    tinted->setColor({255, 128, 0, 255});
    tinted->setPosition(400, 700);
    layer->addChild(std::move(tinted));
    runLayer(std::move(layer));
    Frame f(stage());
    // 200 x 128 / 255 is about 100 over black. The opacity is set on the group, while the
    // rectangle itself is opaque.
    EXPECT_TRUE(near(f.at(50, 50), 100, 100, 100, 3));
    EXPECT_TRUE(near(f.at(400, 700), 255, 128, 0, 2));
}

TEST_F(NodesTest, ARemovedNodeTakesNoChildren) {
    auto root = Node::create();
    Ref<Node> gone = root->addChild(Node::create());
    // Still valid after the removal, because the node is not destroyed before collectRemovedNodes.
    Node* raw = gone.get();
    gone->removeFromParent();
    Ref<Node> orphan = raw->addChild(Node::create()); // a stale pointer: must not dangle
    EXPECT_FALSE(orphan);
    // Destroys the removed node, after which the refused child's reference must still be empty.
    collectRemovedNodes();
    EXPECT_FALSE(orphan);
}
