// The scene stack and the frame: transitions, input held during them, deferred pops,
// covered scenes, overlays and per-frame callbacks.
#include "tests/platform_engine/engine_fixture.h"
#include "tests/platform_services/log_capture.h"

#include <tuple>

using namespace platform;
using namespace enginetest;

namespace {

// A layer that counts what reaches it. Its init switches on touches, keys and per-frame updates,
// so a zero counter means the stage held something back, not that the layer never asked. Releasing
// Back calls popScene from inside the layer's own handler, which is the situation the deferred pop
// has to cope with.
struct Probe : Layer {
    int updates = 0, entered = 0, touches = 0, keys = 0;
    bool init() override {
        enableTouches();
        enableKeys();
        scheduleUpdate();
        return true;
    }
    void update(float) override { ++updates; }
    void onEnterTransitionFinished() override { ++entered; }
    void onTouchesBegan(const Touches&) override { ++touches; }
    void onKeyReleased(Key k) override {
        ++keys;
        if (k == Key::Back) Stage::current()->popScene(); // pops itself from its own handler
    }
};

// The raw pointer is taken before the layer moves into the scene, so `out` owns nothing and may be
// read only while that scene lives. init is called by hand because make_unique runs just the
// constructor, and without it the probe would not enable any input.
std::unique_ptr<Scene> sceneWith(Probe*& out) {
    auto layer = std::make_unique<Probe>();
    layer->init();
    out = layer.get();
    auto scene = Scene::create();
    scene->addChild(std::move(layer));
    return scene;
}

// A screen that cannot be set up, made with what it is handed.
struct Unready : Layer {
    // Counting in the constructor lets the test tell a layer that was built and then refused by
    // init from one that was never built.
    explicit Unready(int& made) { ++made; }
    bool init() override { return false; }
    const char* kind() const override { return "unready"; }
};

} // namespace

using StageTest = EngineTest;

TEST_F(StageTest, AScreenThatCannotBeSetUpMakesNoSceneAndItsPushDoesNothing) {
    Probe* first = nullptr;
    stage().runWithScene(sceneWith(first));
    headless().frames(1);
    LogCapture log;
    int made = 0;
    // The qualified name picks the engine's template instead of the helper above. `made` has to
    // reach the constructor by reference, or the count checked next would stay 0.
    std::unique_ptr<Scene> none = platform::sceneWith<Unready>(made);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(none, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("unready"), std::string::npos) << log.lines()[0];

    // `none` is null here. The push must add no scene and also start no flip, although a
    // transition comes with it; a flip would hold the input that the tap below relies on.
    stage().pushScene(std::move(none), Transition::flipHorizontal(1.0));
    headless().frames(2);
    EXPECT_EQ(stage().sceneCount(), 1u);
    EXPECT_FALSE(stage().inTransition());
    // The screen below stays live: its touches and keys still reach it.
    headless().tap({400, 700});
    headless().frames(1);
    EXPECT_EQ(first->touches, 1);
}

TEST_F(StageTest, FlipTakesOneSecondAndHoldsInputUntilItEnds) {
    Probe *first = nullptr, *second = nullptr;
    stage().runWithScene(sceneWith(first));
    headless().frames(1);
    // A first scene that arrives without a transition is still told that its entry is finished,
    // once its first frame has run.
    EXPECT_EQ(first->entered, 1);

    stage().pushScene(sceneWith(second), Transition::flipHorizontal(1.0));
    headless().frames(1);
    EXPECT_TRUE(stage().inTransition());
    headless().frames(58); // 59 frames in: not yet
    headless().key(Key::Back);
    // This finger stays down past the end of the flip, so that its lift arrives when input flows
    // again.
    headless().down({400, 700});
    // The four counters are summed so that input leaking to either scene fails the check. A leaked
    // Back would also have asked for a pop.
    EXPECT_EQ(second->touches + second->keys + first->touches + first->keys, 0);
    EXPECT_EQ(second->entered, 0);
    headless().frames(1); // the sixtieth ends it
    EXPECT_FALSE(stage().inTransition());
    EXPECT_EQ(second->entered, 1);
    headless().up({400, 700}); // the end of a held touch is dropped too
    headless().tap({400, 700});
    // Only the full tap counts. The earlier press fell inside the flip and is not delivered late,
    // which would have made this 2.
    EXPECT_EQ(second->touches, 1);
    EXPECT_EQ(first->touches, 0); // covered: no input
}

TEST_F(StageTest, VerticalFlipShowsTheOldSceneThenTheNew) {
    Probe *first = nullptr, *second = nullptr;
    auto a = sceneWith(first);
    // Order -1 puts the rectangle behind the probe, and it fills the whole design area. Any black
    // seen during the flip therefore comes from the squeezing and not from a gap in the scene.
    a->addChild(RectNode::create({200, 0, 0, 255}, kDesignWidth, kDesignHeight), -1);
    stage().runWithScene(std::move(a));
    headless().frames(1);
    auto b = sceneWith(second);
    b->addChild(RectNode::create({0, 0, 200, 255}, kDesignWidth, kDesignHeight), -1);
    stage().pushScene(std::move(b), Transition::flipVertical(1.0));
    headless().frames(15); // a quarter: the old one, squeezed vertically and shaded
    {
        Frame f(stage());
        // The old scene is pure red at 200. A value strictly between 150 and 200 shows that it is
        // shaded but still the picture in view, with no blue mixed in.
        SDL_Color c = f.at(400, 700);
        EXPECT_TRUE(c.r > 150 && c.r < 200 && c.g == 0 && c.b == 0);
        // The design area is 1400 high, so 1350 lies only 50 from its edge. The squeezed picture
        // no longer reaches that far and leaves black.
        EXPECT_TRUE(near(f.at(400, 1350), 0, 0, 0));
    }
    // 15 and 30 frames make 45 of the 60, past the midpoint, so only the second scene's blue may
    // show.
    headless().frames(30); // three quarters: the new one turning in
    {
        Frame f(stage());
        SDL_Color c = f.at(400, 700);
        EXPECT_TRUE(c.b > 150 && c.b < 200 && c.r == 0 && c.g == 0);
        EXPECT_TRUE(near(f.at(400, 1350), 0, 0, 0));
    }
}

TEST_F(StageTest, CoveredSceneSleepsAndIsToldWhenAPopUncoversIt) {
    Probe *first = nullptr, *second = nullptr;
    stage().runWithScene(sceneWith(first));
    headless().frames(1);
    stage().pushScene(sceneWith(second));
    headless().frames(1);
    // Read after the frame that applied the push, so updates from before the first scene was
    // covered don't count against it.
    int before = first->updates;
    headless().frames(10);
    EXPECT_EQ(first->updates, before);
    // At least 10 and not exactly 10, because the new scene may already have been updated in the
    // frame that brought it in.
    EXPECT_GE(second->updates, 10);

    headless().key(Key::Back);           // the top screen pops itself
    EXPECT_EQ(stage().sceneCount(), 2u); // not under its own handler
    headless().frames(1);
    EXPECT_EQ(stage().sceneCount(), 1u);
    // Once for its own start and once more when the pop uncovers it.
    EXPECT_EQ(first->entered, 2);
    // One more frame after the one that applied the pop, so the check doesn't depend on whether
    // the uncovered scene is updated in that same frame.
    headless().frames(1);
    EXPECT_GT(first->updates, before);
}

TEST_F(StageTest, PoppingTheLastSceneEndsTheRun) {
    Probe* only = nullptr;
    stage().runWithScene(sceneWith(only));
    headless().frames(1);
    // Back makes the probe pop the only scene. The request is applied by the next frame, so the
    // end of the run is checked after that.
    headless().key(Key::Back);
    headless().frames(1);
    EXPECT_TRUE(stage().hasEnded());
}

TEST_F(StageTest, OverlayTakesTheTouchesItClaimsBeforeTheScene) {
    Probe* layer = nullptr;
    stage().runWithScene(sceneWith(layer));
    headless().frames(1);
    int overlayTouches = 0;
    TouchListener strip;
    // The claim is decided by where the touch lands: the tap at y 50 goes to the overlay, while
    // the one at y 500 is refused and passes on to the scene.
    strip.claims = [](const Touch& t) { return t.location.y < 100; };
    strip.began = [&](const Touches&) { ++overlayTouches; };
    stage().overlay().addTouchListener(strip);
    headless().tap({400, 50});
    EXPECT_EQ(overlayTouches, 1);
    EXPECT_EQ(layer->touches, 0);
    headless().tap({400, 500});
    EXPECT_EQ(overlayTouches, 1);
    EXPECT_EQ(layer->touches, 1);
}

TEST_F(StageTest, OverlayKeepsTheKeysItClaimsFromTheScene) {
    Probe* layer = nullptr;
    stage().runWithScene(sceneWith(layer));
    headless().frames(1);
    bool covering = true;
    int overlayKeys = 0;
    KeyListener cover;
    // `covering` is captured by reference, so the same listener can claim the first key and let
    // the second through without being removed.
    cover.claims = [&](Key) { return covering; };
    cover.released = [&](Key) { ++overlayKeys; };
    stage().overlay().addKeyListener(cover);
    headless().key(Key::Back);
    headless().frames(1);
    EXPECT_EQ(overlayKeys, 1);
    EXPECT_EQ(layer->keys, 0);
    // Had Back reached the probe, it would have popped the only scene and the frame just run would
    // have ended the run.
    EXPECT_FALSE(stage().hasEnded()); // the screen under it did not pop
    covering = false;
    // Enter and not Back, because the probe counts it without popping itself.
    headless().key(Key::Enter);
    EXPECT_EQ(overlayKeys, 1);
    EXPECT_EQ(layer->keys, 1);
}

TEST_F(StageTest, OverlayDrawsAboveScenesAndTransitions) {
    Probe *first = nullptr, *second = nullptr;
    stage().runWithScene(sceneWith(first));
    headless().frames(1);
    stage().overlay().addChild(RectNode::create({250, 200, 0, 255}, 800, 100));
    stage().pushScene(sceneWith(second), Transition::flipHorizontal(1.0));
    // 30 of 60 frames is the middle of the flip, when a strip drawn together with the scenes would
    // be squeezed or shaded. The point (400, 50) is the centre of the 800 by 100 strip and must
    // show its plain colour.
    headless().frames(30);
    Frame f(stage());
    EXPECT_TRUE(near(f.at(400, 50), 250, 200, 0));
}

TEST_F(StageTest, FrameCallbacksRunEveryFrameWhateverTheScene) {
    int calls = 0;
    float total = 0;
    // The returned id is the handle for removing the callback later. Both locals are captured by
    // reference, so the callback has to be gone before they are.
    int id = stage().addFrameCallback([&](float dt) {
        ++calls;
        total += dt;
    });
    headless().frames(30); // no scene at all
    Probe* p = nullptr;
    stage().runWithScene(sceneWith(p));
    headless().frames(30);
    // 30 frames without a scene and 30 with one give 60 calls. At a sixtieth of a second each, the
    // steps add up to 1.0, with a small tolerance for float rounding.
    EXPECT_EQ(calls, 60);
    EXPECT_NEAR(total, 1.0, 1e-4);
    stage().removeFrameCallback(id);
    headless().frames(5);
    EXPECT_EQ(calls, 60);
}

TEST_F(StageTest, MinimisingPausesFramesAndRestoringResumes) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // No lifecycle handlers are set yet, so minimising pauses the frames by itself.
    stage().handleEvent(e);
    EXPECT_TRUE(stage().framesPaused());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    stage().handleEvent(e);
    EXPECT_FALSE(stage().framesPaused());

    // An app that keeps its frames running is still told of each change, once.
    int background = 0, foreground = 0;
    stage().setLifecycleHandlers([&] { ++background; }, [&] { ++foreground; });
    // Each event is sent twice in a row. The expected counts don't move on the repeat: background
    // stays 1 on the second minimise and foreground stays 1 on the second restore.
    for (auto [event, b, f] :
         {std::tuple{SDL_WINDOWEVENT_MINIMIZED, 1, 0}, std::tuple{SDL_WINDOWEVENT_MINIMIZED, 1, 0},
          std::tuple{SDL_WINDOWEVENT_RESTORED, 1, 1}, std::tuple{SDL_WINDOWEVENT_RESTORED, 1, 1}}) {
        e.window.event = static_cast<Uint8>(event);
        stage().handleEvent(e);
        EXPECT_EQ(background, b);
        EXPECT_EQ(foreground, f);
    }
}

TEST_F(StageTest, BackKeysAllArriveAsBack) {
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK}) EXPECT_EQ(keyFromSdl(code), Key::Back);
    EXPECT_EQ(keyFromSdl(SDLK_a), Key::Other);
}

TEST_F(StageTest, MouseEventsArriveInDesignUnits) {
    // The fixture's stage is destroyed first. Assigning the new one alone would construct it while
    // the old one still existed.
    headless_.reset();
    HeadlessStage::Options o;
    o.windowWidth = 400; // scale 0.5
    o.windowHeight = 700;
    headless_ = std::make_unique<HeadlessStage>(o);
    struct Where : Layer {
        Vec2 at;
        void onTouchesBegan(const Touches& t) override { at = t.front().location; }
    };
    auto layer = std::make_unique<Where>();
    layer->enableTouches();
    Where* w = runLayer(std::move(layer));
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 100;
    stage().handleEvent(e);
    // At scale 0.5, window x 100 becomes 200. Window y runs downwards and design y upwards, so y
    // 100 in a window 700 high becomes (700 - 100) / 0.5 = 1200.
    EXPECT_NEAR(w->at.x, 200, 0.01);
    EXPECT_NEAR(w->at.y, 1200, 0.01);
}

TEST_F(StageTest, FingersArriveAsSeparateTouches) {
    struct Fingers : Layer {
        std::vector<int> ids;
        int ended = 0;
        void onTouchesBegan(const Touches& t) override {
            for (const Touch& x : t) ids.push_back(x.id);
        }
        void onTouchesEnded(const Touches& t) override { ended += static_cast<int>(t.size()); }
    };
    auto layer = std::make_unique<Fingers>();
    layer->enableTouches();
    Fingers* f = runLayer(std::move(layer));
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, so 0.5 is the middle on both axes.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    stage().handleEvent(e);
    e.tfinger.fingerId = 91;
    stage().handleEvent(e);
    // The event still carries finger 91, so the second finger lifts first and 77 after it. Both
    // lifts must be matched to the touches that began.
    e.type = SDL_FINGERUP;
    stage().handleEvent(e);
    e.tfinger.fingerId = 77;
    stage().handleEvent(e);
    ASSERT_EQ(f->ids.size(), 2u);
    EXPECT_NE(f->ids[0], f->ids[1]);
    EXPECT_NE(f->ids[0], 0); // 0 is the mouse
    EXPECT_EQ(f->ended, 2);
}

TEST_F(StageTest, LostTexturesAreMadeAgain) {
    writeImage("images/red.png", 40, 40, {220, 0, 0, 255});
    struct Plain : Layer {};
    auto layer = std::make_unique<Plain>();
    layer->addChild(Sprite::create("red.png"))->setPosition(400, 700);
    runLayer(std::move(layer));
    // Running the layer has already drawn it, and its one picture holds one texture.
    EXPECT_EQ(stage().view().renderer().textureCount(), 1u);
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    stage().handleEvent(e);
    // The reset makes the device's textures useless, so they are dropped at once, before another
    // frame is drawn.
    EXPECT_EQ(stage().view().renderer().textureCount(), 0u);
    headless().frames(1); // redrawn although nothing changed
    EXPECT_EQ(stage().view().renderer().textureCount(), 1u);
    Frame f(stage());
    EXPECT_TRUE(near(f.at(400, 700), 220, 0, 0));
}

// A closed screen's label textures can never be drawn again: they go with the next frame, not
// after the wait that keeps a texture whose node may show it again; a picture still shown stays.
TEST_F(StageTest, TexturesOfImagesThatAreGoneGoWithTheNextFrame) {
    writeImage("images/red.png", 40, 40, {220, 0, 0, 255});
    struct Plain : Layer {};
    auto layer = std::make_unique<Plain>();
    layer->addChild(Sprite::create("red.png"))->setPosition(400, 700);
    Node* words = layer->addChild(Node::create()).get();
    // Five different digits make five labels that cannot share a texture. Together with the
    // picture that gives the 6 counted below.
    for (int i = 0; i < 5; ++i)
        words->addChild(Label::createWithFont(std::to_string(i), "Arial", 30))
            ->setPosition(100 + 100 * static_cast<float>(i), 300);
    runLayer(std::move(layer));
    Renderer& renderer = stage().view().renderer();
    EXPECT_EQ(renderer.textureCount(), 6u);
    // `words` does not own its node, so it is not used after this line.
    words->removeFromParent();
    headless().frames(2);
    EXPECT_EQ(renderer.textureCount(), 1u);
    Frame f(stage());
    EXPECT_TRUE(near(f.at(400, 700), 220, 0, 0));
}

TEST_F(StageTest, InputAfterAScreenAskedToLeaveWaitsForTheNextFrame) {
    // Two fingers lifted in one frame on two buttons that each open a screen, or a tap and a
    // key: only the first opens one; the scene is not asked again before the change applies.
    struct Opener : Layer {
        int opened = 0, keys = 0;
        void onTouchesEnded(const Touches&) override {
            // Each call pushes another scene, so a second lift getting through would show both in
            // `opened` and in the scene count.
            ++opened;
            Probe* next = nullptr;
            Stage::current()->pushScene(sceneWith(next));
        }
        void onKeyReleased(Key) override { ++keys; }
    };
    auto layer = std::make_unique<Opener>();
    layer->enableTouches();
    layer->enableKeys();
    Opener* opener = runLayer(std::move(layer));
    headless().down({200, 700}, 1);
    headless().down({600, 700}, 2);
    // This lift asks for the new screen. The other finger's lift and the Back key come before the
    // next frame, so neither reaches the layer.
    headless().up({600, 700}, 2);
    headless().up({200, 700}, 1);
    headless().key(Key::Back);
    EXPECT_EQ(opener->opened, 1);
    EXPECT_EQ(opener->keys, 0);
    headless().frames(1);
    EXPECT_EQ(stage().sceneCount(), 2u);
}

namespace {

// Counts what reaches it, phase by phase.
struct Listening : Layer {
    int began = 0, moved = 0, ended = 0, cancelled = 0, released = 0, pressed = 0;
    bool init() override {
        enableTouches();
        enableKeys();
        return true;
    }
    void onTouchesBegan(const Touches&) override { ++began; }
    void onTouchesMoved(const Touches&) override { ++moved; }
    void onTouchesEnded(const Touches&) override { ++ended; }
    void onTouchesCancelled(const Touches&) override { ++cancelled; }
    void onKeyReleased(Key) override { ++released; }
    void onKeyPressed(const KeyPress&) override { ++pressed; }
    // Cancellations are left out, so that a test can ask for silence and still check separately
    // that a touch was cancelled.
    int heard() const { return began + moved + ended + released + pressed; }
};

} // namespace

TEST_F(StageTest, ABoxThatHoldsTheInputStopsEverythingBelowItAndNothingAbove) {
    auto scene = Scene::create();
    auto make = [] {
        auto l = std::make_unique<Listening>();
        l->init();
        return l;
    };
    // The drawing order decides what the box covers: this layer and the menu at 0 lie below it,
    // and the one at 9 lies above and must go on hearing everything.
    Listening* below = scene->addChild(make(), 0).get();
    Listening* box = scene->addChild(make(), 5).get();
    Listening* above = scene->addChild(make(), 9).get();
    int pressedBelow = 0;
    auto menu = Menu::create();
    // With the menu at the origin, the button's position is also its place in the scene, so a tap
    // at (400, 300) lands on it.
    menu->setPosition(0, 0);
    auto button = TextButton::create("below", [&](Button&) { ++pressedBelow; });
    button->setPosition(400, 300);
    menu->addButton(std::move(button));
    scene->addChild(std::move(menu), 0);
    stage().runWithScene(std::move(scene));
    headless().frames(1);

    // A finger already down below the box when it opens.
    headless().down({400, 700}, 1);
    ASSERT_EQ(below->began, 1);
    box->setHoldsInput(true);
    headless().move({400, 650}, 1);
    EXPECT_EQ(below->cancelled, 1) << "the touch under way ends for what the box covers";
    EXPECT_EQ(below->moved, 0);
    headless().up({400, 600}, 1);

    headless().tap({400, 700});
    headless().tap({400, 300}); // the button below
    headless().key(Key::Back);
    // Enter, Tab and Enter again: the first would press a button that already had the focus, and
    // the last one that Tab had just focused. Neither may reach the menu below.
    headless().stroke(KeyPress{Key::Enter});
    headless().stroke(KeyPress{Key::Tab});
    headless().stroke(KeyPress{Key::Enter});
    headless().frames(1);
    EXPECT_EQ(below->heard(), 1) << "only the first touch's start";
    EXPECT_EQ(below->cancelled, 1);
    EXPECT_EQ(pressedBelow, 0);
    // The ring may be shown or not, but it may not sit on anything in the running scene while the
    // box holds the input.
    EXPECT_FALSE(stage().focusRing().isShown() &&
                 stage().focusRing().focusedIn(*stage().runningScene()));
    for (Listening* l : {box, above}) {
        // Three starts and three ends: the finger already down when the box began to hold, and the
        // two taps.
        EXPECT_EQ(l->began, 3);
        EXPECT_EQ(l->ended, 3);
        // The single key and the three strokes each give a release, which makes 4. Only the
        // strokes also give a press, which makes 3.
        EXPECT_EQ(l->released, 4);
        EXPECT_EQ(l->pressed, 3);
    }

    // Once the box no longer holds, the screen hears again, but not the end of a finger that
    // came down on the box.
    headless().down({400, 700}, 2);
    box->setHoldsInput(false);
    headless().up({400, 700}, 2);
    EXPECT_EQ(below->ended, 0);
    headless().tap({400, 300});
    headless().tap({400, 700});
    EXPECT_EQ(pressedBelow, 1);
    // The first finger and the last tap make 2. The tap on the button is taken by the menu and
    // does not reach this layer.
    EXPECT_EQ(below->began, 2);
    // Only the last tap ends here. The first finger was cancelled and the second never began for
    // this layer.
    EXPECT_EQ(below->ended, 1);
}
