// Actions: where they end, when they end, and how they combine.
#include "tests/platform_engine/engine_fixture.h"

using namespace platform;
using namespace enginetest;

namespace {

// Steps the node directly, with no stage, at a fixed sixtieth of a second, so an action of 0.5 s
// takes 30 calls.
void run(Node& n, int frames) {
    for (int i = 0; i < frames; ++i) n.advanceActions(1.0 / 60.0);
}

} // namespace

TEST(ActionsTest, MovesEndWhereAndWhenTheyShould) {
    struct Case {
        const char* name;
        // A factory, because an action is held by a unique_ptr and the initializer list of a
        // vector can only be copied from.
        std::function<std::unique_ptr<Action>()> make;
        int frames;
        Vec2 end;
    };
    const std::vector<Case> cases = {
        {"move-by",
         [] {
             return MoveBy::create(0.5, {800, -10});
         },
         30,
         {900, 90}},
        {"move-to",
         [] {
             return MoveTo::create(0.5, {-800, 0});
         },
         30,
         {-800, 0}},
        {"jump-to",
         [] {
             return JumpTo::create(0.3, {100, 100}, 28, 2);
         },
         18,
         {100, 100}},
        {"sequence",
         [] {
             return Sequence::create(MoveTo::create(0.3, {100, 1500}),
                                     JumpTo::create(0.3, {100, 100}, 28, 2));
         },
         36,
         {100, 100}},
    };
    for (const Case& c : cases) {
        Node n;
        n.setPosition(100, 100);
        n.runAction(c.make());
        // Stopping one frame short pins the end to an exact frame: 0.3 s must still run after 17
        // steps and be gone after 18. The sequence of two such parts takes 36, so no frame is lost
        // between them.
        run(n, c.frames - 1);
        EXPECT_EQ(n.actionCount(), 1u) << c.name << " ended early";
        run(n, 1);
        EXPECT_EQ(n.actionCount(), 0u) << c.name << " still running";
        EXPECT_EQ(n.position(), c.end) << c.name;
    }
}

TEST(ActionsTest, TwoMoveBysOnOneNodeAddUp) {
    Node n;
    n.setPosition(0, 0);
    n.runAction(MoveBy::create(0.5, {-800, 0}));
    run(n, 10);
    // The second move starts while the first has 20 frames left, so both run together for a while.
    // Each must add its own share to the position; if either wrote an absolute place, the sum
    // would fall short of -1600.
    n.runAction(MoveBy::create(0.5, {-800, 0}));
    run(n, 40);
    EXPECT_NEAR(n.position().x, -1600, 0.01);
    EXPECT_EQ(n.actionCount(), 0u);
}

TEST(ActionsTest, JumpRisesToItsHeightBetweenHops) {
    Node n;
    n.setPosition(0, 0);
    n.runAction(JumpTo::create(1.0, {0, 0}, 28, 2));
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        run(n, 1);
        highest = std::max(highest, n.position().y);
        // Two hops in 60 frames take 30 each, so the node is back on the ground after the step
        // with i at 29.
        if (i == 29) {
            EXPECT_NEAR(n.position().y, 0, 0.5); // between the two hops
        }
    }
    EXPECT_NEAR(highest, 28, 0.5);
}

TEST(ActionsTest, MoveToLandsOnItsPlaceEvenIfTheNodeWasMovedMeanwhile) {
    Node n;
    n.setPosition(0, 0);
    n.runAction(MoveTo::create(0.5, {-1600, 0}));
    run(n, 1);
    // The shift of 50 is made in mid-move, yet the last step must set the exact target and leave
    // none of it.
    n.setPosition(n.position() + Vec2{0, 50});
    run(n, 29);
    EXPECT_EQ(n.position(), (Vec2{-1600, 0}));
}

TEST(ActionsTest, CallAtTheEndOfASequenceMayRemoveItsNode) {
    auto root = Node::create();
    Ref<Node> n = root->addChild(Node::create());
    bool called = false;
    // The move lasts 6 frames and the call runs within the sixth, while the node is still
    // advancing its own actions. The node's memory must therefore outlive its removal.
    n->runAction(Sequence::create(MoveBy::create(0.1, {10, 0}), Call::create([&] {
                                      called = true;
                                      n->removeFromParent();
                                  })));
    run(*n, 6);
    EXPECT_TRUE(called);
    EXPECT_FALSE(n);
    collectRemovedNodes();
}

TEST(ActionsTest, RemovingANodeStopsItsActions) {
    auto root = Node::create();
    Ref<Node> n = root->addChild(Node::create());
    n->runAction(MoveBy::create(1, {10, 0}));
    // The plain pointer is taken first because a Ref turns empty on removal. It can be used until
    // collectRemovedNodes runs.
    Node* raw = n.get();
    n->removeFromParent();
    EXPECT_EQ(raw->actionCount(), 0u);
    collectRemovedNodes();
}
