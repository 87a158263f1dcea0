/*
 * Builds a demonstration scene that puts the engine's sprites, labels, polygons, particles, menus,
 * touches, transitions and ads on one screen. createShowcaseScene prepares the pictures and button
 * defaults, then creates ShowcaseLayer, whose init lays out the nodes and starts loading the ads.
 * From then on the layer is driven from outside: update runs the block's sweep and the ad buttons'
 * state, touches drag the block, and the ad network reports back through the listener methods,
 * which write to the status line. A button pushes SecondLayer as a scene of its own, and going
 * back there returns to the first.
 */
#include "tools/showcase/showcase_scene.h"

#include "platform/ads/ad_network.h"
#include "platform/engine/engine.h"
#include "platform/headless/scene_registry.h"
#include "tools/showcase/showcase_art.h"

#include <cstdio>
#include <string>

namespace showcase {
namespace {

using namespace platform;

// These names tie the ad calls together: a unit is configured, cached, shown and recognised in the
// answers by the same string.
const char* const kBannerUnit = "showcase-banner";
const char* const kInterstitialUnit = "showcase-interstitial";
const char* const kVideoUnit = "showcase-video";

const Color kCream{250, 244, 230, 255};
const Color kMaroon{96, 24, 24, 255};
const Color kInk{40, 36, 48, 255};
const Color kPanel{34, 42, 68, 255};
const Color kGold{214, 166, 60, 255};
const Color kCaption{190, 198, 220, 255};

// The stage panel's box, drawn by the layer itself each frame.
constexpr float kPanelLeft = 40, kPanelRight = 760, kPanelBottom = 610, kPanelTop = 1070;

std::unique_ptr<Label> label(const std::string& text, const std::string& font, float size,
                             Color color, Vec2 at) {
    auto l = Label::createWithSystemFont(text, font, size);
    l->setColor(color);
    l->setPosition(at);
    return l;
}

// An image button in one of the showcase's colours with a caption on it.
std::unique_ptr<ImageButton> captioned(const std::string& colour, const std::string& caption,
                                       Button::Callback callback, bool canDisable = false) {
    // Without canDisable the third picture name is empty, so only buttons that update() may
    // disable are given a disabled picture.
    auto button =
        ImageButton::create("showcase/" + colour + ".png", "showcase/" + colour + "-pressed.png",
                            canDisable ? "showcase/disabled.png" : "", std::move(callback));
    // The caption is the button's child, so it is placed within the button's own box and moves
    // along with it.
    Size size = button->contentSize();
    button->addChild(
        label(caption, "Arial", 34, {255, 255, 255, 255}, {size.width / 2, size.height / 2 + 3}));
    return button;
}

// A tile in bevelled polygons: one colour per face, and a translucent gem on top.
std::unique_ptr<PolygonNode> bevelledTile() {
    auto tile = PolygonNode::create();
    // o is the outer and i the inner half side: a tile 140 across, centred on the node's origin,
    // with a bevel 20 wide. Neighbouring faces share their slanted edge, such as (-70, 70) to
    // (-50, 50), so they leave no gap between them.
    const float o = 70, i = 50;
    tile->addPolygon({{-o, o}, {o, o}, {i, i}, {-i, i}}, {250, 216, 120, 255});
    tile->addPolygon({{-o, -o}, {-o, o}, {-i, i}, {-i, -i}}, {236, 190, 80, 255});
    tile->addPolygon({{o, o}, {o, -o}, {i, -i}, {i, i}}, {172, 120, 28, 255});
    tile->addPolygon({{-o, -o}, {o, -o}, {i, -i}, {-i, -i}}, {140, 92, 18, 255});
    tile->addPolygon({{-i, -i}, {i, -i}, {i, i}, {-i, i}}, {214, 160, 42, 255});
    // Added last, after the middle face it lies on; its alpha of 150 lets that face show through.
    tile->addPolygon({{0, 32}, {32, 0}, {0, -32}, {-32, 0}}, {255, 255, 255, 150});
    return tile;
}

// The page pushed by the flip button. It counts on the pictures and the text button defaults that
// createShowcaseScene has already set up. Its button and the back key both pop the scene.
class SecondLayer : public Layer {
public:
    bool init() override {
        addChild(RectNode::create(kPanel, kDesignWidth, kDesignHeight), -1);
        auto title = Label::createWithFont("Pushed with a flip\n反転で来ました",
                                           "fonts/sp-setofont.ttf", 60);
        title->setAlignment(TextAlign::Center);
        title->setPosition(400, 900);
        addChild(std::move(title));
        addChild(
            label("Back pops this screen, with no transition.", "Arial", 30, kCaption, {400, 760}));
        // Sprite::create gives null when it has no picture, and the page is then shown without the
        // block.
        if (auto block = Sprite::create("showcase/block.png")) {
            block->setPosition(400, 620);
            block->setRotation(-10);
            addChild(std::move(block));
        }
        auto menu = Menu::create();
        auto back =
            TextButton::create("Back / 戻る", [](Button&) { Stage::current()->popScene(); });
        back->label().setColor(kGold);
        menu->addButton(std::move(back));
        menu->setPosition(400, 420);
        addChild(std::move(menu), 1);
        enableKeys();
        return true;
    }
    void onKeyReleased(Key key) override {
        if (key == Key::Back) Stage::current()->popScene();
    }
};

// The main page and, at the same time, the ad network's listener, so the network holds a plain
// pointer to it from init() until the destructor.
class ShowcaseLayer : public Layer, public AdListener {
public:
    // Takes the pointer back so that a late answer is not delivered to a destroyed layer. It
    // clears whichever listener is set, so two of these layers must not be alive together.
    ~ShowcaseLayer() override { adNetwork().setListener(nullptr); }

    bool init() override {
        addChild(RectNode::create(kCream, kDesignWidth, kDesignHeight), -2);
        addChild(RectNode::create(kMaroon, kDesignWidth, 80), -1)->setPosition(0, 1320);
        addChild(RectNode::create(kPanel, kPanelRight - kPanelLeft, kPanelTop - kPanelBottom), -1)
            ->setPosition(kPanelLeft, kPanelBottom);

        auto title = Label::createWithFont("Engine showcase", "fonts/sp-setofont.ttf", 50);
        title->setPosition(400, 1360);
        addChild(std::move(title), 1);
        addChild(label("日本語のラベル / English label", "Arial", 40, kMaroon, {400, 1262}));
        auto wrapped = label("A label of fixed width wraps its words; 日本語も折り返します。",
                             "Meiryo", 30, kInk, {400, 1170});
        wrapped->setFixedWidth(600);
        wrapped->setAlignment(TextAlign::Center);
        addChild(std::move(wrapped));

        addChild(label("sprite: move-by, move-to in a sequence, jump-to; drag it", "Arial", 24,
                       kCaption, {400, 1040}));
        // If the picture is not there, block_ stays empty; update, the touch handlers and the jump
        // button all test for that.
        if (auto block = Sprite::create("showcase/block.png")) {
            block->setScale(0.75f);
            block->setRotation(15);
            block->setPosition(kSweepLeft, 930);
            block_ = addChild(std::move(block));
        }
        addChild(bevelledTile())->setPosition(230, 770);
        addChild(label("polygons", "Arial", 24, kCaption, {230, 640}));
        auto flower = FlowerEmitter::create();
        flower->setTexture("showcase/star.png");
        flower->setTotalParticles(90);
        flower->setRadialAcceleration(-60);
        flower->setScale(1.5f);
        flower->setPosition(570, 780);
        addChild(std::move(flower));
        addChild(label("particles", "Arial", 24, kCaption, {570, 640}));

        status_ = addChild(label("Loading the test ads...", "Arial", 30, kInk, {400, 190}));
        buildMenus();

        // The order matters: the units are made known first, and the listener is in place before
        // anything is cached, so the first answers already reach this layer. The status label
        // exists by then to show them.
        configureAdUnits({{kBannerUnit, AdKind::Banner},
                          {kInterstitialUnit, AdKind::Interstitial},
                          {kVideoUnit, AdKind::RewardedVideo}});
        adNetwork().setListener(this);
        adNetwork().init();
        for (const char* unit : {kBannerUnit, kInterstitialUnit, kVideoUnit})
            adNetwork().cache(unit);

        enableTouches();
        enableKeys();
        scheduleUpdate();
        return true;
    }

    // Custom drawing: the panel's gold frame, in the layer's own space.
    void draw(Canvas& canvas, const Affine& world) override {
        const float t = 6;
        canvas.pushTransform();
        // Drawing starts from the layer's world transform, so the corners below are in the same
        // coordinates as the panel node. The push and pop keep this change from whatever is drawn
        // next.
        canvas.loadTransform(world);
        // The four strips lie inside the panel's box: with t at 6 the bottom one covers 610 to 616
        // and the top one 1064 to 1070.
        canvas.solidRect({kPanelLeft, kPanelBottom}, {kPanelRight, kPanelBottom + t}, kGold);
        canvas.solidRect({kPanelLeft, kPanelTop - t}, {kPanelRight, kPanelTop}, kGold);
        canvas.solidRect({kPanelLeft, kPanelBottom}, {kPanelLeft + t, kPanelTop}, kGold);
        canvas.solidRect({kPanelRight - t, kPanelBottom}, {kPanelRight, kPanelTop}, kGold);
        canvas.popTransform();
    }

    void update(float) override {
        // The block sweeps across and back while it is not being dragged.
        if (block_ && block_->actionCount() == 0 && !dragging_) {
            // A new sweep starts once the last has run out. From x = 130 it moves by 540 to 670
            // and then back to 130. If the block was dropped at (400, 800), the first leg is just
            // 270 long but still takes 1.5 seconds, and the return keeps to y = 800, so the block
            // stays at the height where it was dropped.
            Vec2 at = block_->position();
            block_->runAction(Sequence::create(MoveBy::create(1.5, {kSweepRight - at.x, 0}),
                                               MoveTo::create(1.5, {kSweepLeft, at.y})));
        }
        // Asked again every frame, so the buttons follow the network's state without an event for
        // an ad that has been used up.
        if (interstitial_) interstitial_->setEnabled(adNetwork().isAvailable(kInterstitialUnit));
        if (video_) video_->setEnabled(adNetwork().isAvailable(kVideoUnit));
    }

    void onTouchesBegan(const Touches& touches) override {
        // Only the first touch of the list counts, and it must land on the block for a drag to
        // begin.
        dragging_ = block_ && block_->containsWorldPoint(touches.front().location);
        // Ends the sweep, which would otherwise pull the block away from the finger. That leaves
        // no actions, and dragging_ is what keeps update from starting a new sweep at once.
        if (dragging_) block_->stopAllActions();
    }
    void onTouchesMoved(const Touches& touches) override {
        // Adds the finger's movement since its last position, so the block keeps its place under
        // the finger and does not snap its centre to it.
        if (dragging_ && block_)
            block_->setPosition(block_->position() +
                                (touches.front().location - touches.front().previous));
    }
    // Clearing the flag is enough: the next update finds the block without actions and sweeps on
    // from where it was left.
    void onTouchesEnded(const Touches&) override { dragging_ = false; }
    void onTouchesCancelled(const Touches&) override { dragging_ = false; }
    void onKeyReleased(Key key) override {
        if (key == Key::Back) Stage::current()->end();
    }

    // --- the simulated ad network's answers ---
    void adViewDidReceiveAd(const std::string& name) override {
        // The banner goes up as soon as it has loaded. The other two kinds are just announced and
        // wait for their button.
        if (name == kBannerUnit) {
            adNetwork().show(name);
            say("Banner shown along the bottom edge");
        } else {
            say(std::string(name == kVideoUnit ? "Rewarded video" : "Interstitial") + " ready");
        }
    }
    void adViewDidFailToReceiveAdWithError(const std::string&,
                                           const std::string& message) override {
        say("No ad: " + message);
    }
    void adViewDidFailToPresentWithError(const std::string&, const std::string& message) override {
        say("Cannot show: " + message);
    }
    void adViewDidDismissScreen(const std::string& name) override {
        say(earned_.empty() ? "Ad closed" : "Ad closed; earned " + earned_);
        // Loads the next ad for the unit just closed; its button is enabled only while one is
        // available.
        adNetwork().cache(name);
    }
    void reward(const std::string&, const std::string& currency, double amount) override {
        // Rewards add up for as long as the layer lives: two of 10 leave the total at 20, and %g
        // prints it without trailing zeros. The text is kept in earned_ for the message shown when
        // the ad closes.
        coins_ += amount;
        char text[64];
        std::snprintf(text, sizeof text, "%g %s", coins_, currency.c_str());
        earned_ = text;
        say("Reward: " + earned_);
    }

private:
    static constexpr float kSweepLeft = 130, kSweepRight = 670;

    void say(const std::string& text) {
        if (status_) status_->setText(text);
    }

    // Called once from init. It also fills interstitial_ and video_, which update switches on and
    // off.
    void buildMenus() {
        // Every kind of button: image, toggle and text.
        auto left = Menu::create();
        auto flip = captioned("blue", "Flip to page 2", [](Button&) {
            auto scene = Scene::create();
            auto layer = std::make_unique<SecondLayer>();
            // The layer is added only when its init succeeds; the scene is pushed either way and
            // would then be empty.
            if (layer->init()) scene->addChild(std::move(layer));
            Stage::current()->pushScene(std::move(scene), Transition::flipHorizontal(1.0));
        });
        // Button positions are relative to the menu, placed at (220, 410) below. Flip and Jump
        // therefore sit at heights 520 and 300 with the toggle between them, and since the button
        // pictures are 90 tall, 20 remains between neighbours.
        flip->setPosition(0, 110);
        left->addButton(std::move(flip));

        // The order gives the indices that the callback reads: 0 is off and 1 is on. The items
        // have empty callbacks because the toggle's own callback does the work.
        std::vector<std::unique_ptr<Button>> items;
        items.push_back(captioned("grey", "Toggle: off", {}));
        items.push_back(captioned("green", "Toggle: on", {}));
        // The cast holds because this callback is given to no button but the ToggleButton created
        // here.
        auto toggle = ToggleButton::create(std::move(items), [this](Button& b) {
            say(static_cast<ToggleButton&>(b).selectedIndex() ? "Toggled on" : "Toggled off");
        });
        left->addButton(std::move(toggle));

        auto jump = TextButton::create("Jump / ジャンプ", [this](Button&) {
            // The target is the block's position at the moment of the press, so the jump comes
            // down where it began.
            if (block_) block_->runAction(JumpTo::create(0.6, block_->position(), 50, 2));
        });
        jump->label().setColor({30, 60, 150, 255});
        jump->setPosition(0, -110);
        left->addButton(std::move(jump));
        left->setPosition(220, 410);
        addChild(std::move(left), 2);

        // The ad flows; each ad button is enabled while its ad is loaded.
        auto right = Menu::create();
        interstitial_ = right->addButton(captioned(
            "orange", "Interstitial", [](Button&) { adNetwork().show(kInterstitialUnit); }, true));
        video_ = right->addButton(captioned(
            "purple", "Rewarded video", [](Button&) { adNetwork().show(kVideoUnit); }, true));
        right->addButton(captioned("red", "Quit", [](Button&) { Stage::current()->end(); }));
        // Spaces this column itself, so unlike the left menu its buttons are given no positions.
        right->alignVertically(20);
        right->setPosition(580, 410);
        addChild(std::move(right), 2);
    }

    // Handles to nodes that are also children of the layer or its menus. They are empty until init
    // fills them, hence the tests before use.
    Ref<Label> status_;
    Ref<Sprite> block_;
    Ref<ImageButton> interstitial_, video_;
    bool dragging_ = false;
    double coins_ = 0;
    std::string earned_;
};

} // namespace

std::unique_ptr<Scene> createShowcaseScene() {
    // Has to come first: the layer's init looks up the pictures by name and skips the block if its
    // picture is not there yet.
    provideArt();
    // The defaults are set before the layer is built, because its Jump button is created inside
    // init. They belong to the class, so the second page's Back button takes them too.
    TextButton::setDefaultFont("fonts/sp-setofont.ttf");
    TextButton::setDefaultFontSize(40);
    auto scene = Scene::create();
    auto layer = std::make_unique<ShowcaseLayer>();
    // When init fails, the caller still gets a scene, but an empty one.
    if (layer->init()) scene->addChild(std::move(layer));
    return scene;
}

void registerShowcase() {
    // The headless runner falls back to this name when no title screen is registered. The windowed
    // showcase calls createShowcaseScene directly and does not need it.
    registerScene("showcase", createShowcaseScene);
}

} // namespace showcase
