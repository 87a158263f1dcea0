// Delays: a wait inside a sequence, and a call made once after a time unless its node goes.
#include "tests/platform_engine/engine_fixture.h"

using namespace platform;
using namespace enginetest;

TEST(DelayTest, SequenceWaitsThenMoves) {
    Node n;
    n.setPosition(0, 0);
    n.runAction(Sequence::create(DelayTime::create(0.5), MoveBy::create(0.5, {60, 0})));
    for (int i = 0; i < 30; ++i) n.advanceActions(1.0 / 60.0);
    EXPECT_EQ(n.position(), (Vec2{0, 0}));
    // A step past the wait's end is not lost: the move gets the rest of it.
    n.advanceActions(0.25);
    EXPECT_NEAR(n.position().x, 30, 1e-3);
    n.advanceActions(0.25);
    EXPECT_EQ(n.position(), (Vec2{60, 0}));
    EXPECT_EQ(n.actionCount(), 0u);
}

class CallAfterTest : public EngineTest {};

TEST_F(CallAfterTest, CallsOnceAfterItsTimeOnTheStage) {
    auto layer = std::make_unique<Layer>();
    int calls = 0;
    layer->runAction(callAfter(1.0, [&] { ++calls; }));
    runLayer(std::move(layer)); // one frame
    headless().frames(58);
    EXPECT_EQ(calls, 0);
    headless().frames(1);
    EXPECT_EQ(calls, 1);
    headless().frames(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(CallAfterTest, NeverCallsOnceItsNodeIsRemovedOrStopped) {
    auto layer = std::make_unique<Layer>();
    Layer* screen = runLayer(std::move(layer));
    int removedCalls = 0, stoppedCalls = 0;
    Ref<Node> removed = screen->addChild(Node::create());
    Ref<Node> stopped = screen->addChild(Node::create());
    removed->runAction(callAfter(0.5, [&] { ++removedCalls; }));
    stopped->runAction(callAfter(0.5, [&] { ++stoppedCalls; }));
    headless().frames(10);
    removed->removeFromParent();
    stopped->stopAllActions();
    headless().frames(60);
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(stoppedCalls, 0);
}
