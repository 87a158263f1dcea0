#include "tools/showcase/showcase_scene.h"

#include "platform/engine/engine.h"
#include "platform/headless/scene_registry.h"
#include "tools/showcase/showcase_art.h"

#include <string>

namespace showcase {
namespace {

using namespace platform;

// Stripes drawn by the layer itself every frame.
class StripesLayer : public Layer {
public:
    void draw(Canvas& canvas, const Affine& world) override {
        canvas.pushTransform();
        canvas.loadTransform(world);
        for (int k = 0; k < 4; ++k) {
            float x = 40.0f + 190.0f * static_cast<float>(k);
            canvas.solidRect({x, 320}, {x + 150, 340}, Color::fromFloats(0.375f, 0.488f, 0.543f));
        }
        canvas.popTransform();
    }
};

class SecondLayer : public Layer {
public:
    bool init() override {
        addChild(RectNode::create({40, 60, 90, 255}, kDesignWidth, kDesignHeight), -1);
        auto title = Label::createWithFont("Pushed with a flip\n反転で来ました",
                                           "fonts/sp-setofont.ttf", 56);
        title->setAlignment(TextAlign::Center);
        title->setPosition(400, 900);
        addChild(std::move(title));
        auto menu = Menu::create();
        TextButton::setDefaultFontSize(64);
        auto back =
            TextButton::create("Back / 戻る", [](Button&) { Stage::current()->popScene(); });
        back->setPosition(400, 500);
        menu->addButton(std::move(back));
        addChild(std::move(menu), 1);
        enableKeys();
        return true;
    }
    void onKeyReleased(Key key) override {
        if (key == Key::Back) Stage::current()->popScene();
    }
};

class ShowcaseLayer : public StripesLayer {
public:
    bool init() override {
        addChild(RectNode::create({250, 244, 230, 255}, kDesignWidth, kDesignHeight), -2);
        addChild(RectNode::create({66, 0, 0, 255}, 800, 80), -1)->setPosition(0, 1320);

        auto title = Label::createWithFont("Engine showcase", "fonts/sp-setofont.ttf", 50);
        title->setPosition(400, 1360);
        addChild(std::move(title), 1);

        auto japanese = Label::createWithSystemFont("日本語のラベル (Arial)", "Arial", 40);
        japanese->setColor({66, 0, 0, 255});
        japanese->setPosition(400, 1260);
        addChild(std::move(japanese));

        auto wrapped = Label::createWithSystemFont(
            "A label with a fixed width wraps its words; 日本語も折り返します。", "Meiryo", 30);
        wrapped->setFixedWidth(560);
        wrapped->setColor({0, 0, 0, 255});
        wrapped->setPosition(400, 1160);
        addChild(std::move(wrapped));

        status_ = addChild(Label::createWithSystemFont("tap the buttons", "Arial", 32));
        status_->setColor({0, 0, 0, 255});
        status_->setPosition(400, 1060);

        if (auto block = Sprite::create("showcase/block.png")) {
            block->setPosition(160, 880);
            block->setRotation(15);
            block->runAction(
                Sequence::create(MoveBy::create(1.5, {480, 0}), MoveBy::create(1.5, {-480, 0})));
            block_ = addChild(std::move(block));
        }
        auto bevel = PolygonNode::create();
        bevel->addPolygon({{0, 0}, {120, 0}, {110, 10}, {10, 10}},
                          Color::fromFloats(0.64f, 0.53f, 0.05f));
        bevel->addPolygon({{0, 120}, {120, 120}, {110, 110}, {10, 110}}, {255, 255, 255, 128});
        bevel->setPosition(340, 640);
        addChild(std::move(bevel));

        auto flower = FlowerEmitter::create();
        flower->setTexture("showcase/star.png");
        flower->setTotalParticles(90);
        flower->setRadialAcceleration(-60);
        flower->setScale(2);
        flower->setPosition(600, 700);
        addChild(std::move(flower));

        buildMenu();
        enableTouches();
        enableKeys();
        return true;
    }

    void onTouchesMoved(const Touches& touches) override {
        if (block_)
            block_->setPosition(block_->position() +
                                (touches.front().location - touches.front().previous));
    }
    void onKeyReleased(Key key) override {
        if (key == Key::Back) Stage::current()->end();
    }

private:
    void buildMenu() {
        auto menu = Menu::create();
        auto push = ImageButton::create(
            "showcase/button.png", "showcase/button-pressed.png", "", [](Button&) {
                auto scene = Scene::create();
                auto layer = std::make_unique<SecondLayer>();
                if (layer->init()) scene->addChild(std::move(layer));
                Stage::current()->pushScene(std::move(scene), Transition::flipHorizontal(1.0));
            });
        auto caption = Label::createWithSystemFont("Push", "Arial", 40);
        caption->setPosition(150, 45);
        push->addChild(std::move(caption));

        std::vector<std::unique_ptr<Button>> items;
        items.push_back(ImageButton::create("showcase/toggle-off.png", "showcase/toggle-off.png"));
        items.push_back(ImageButton::create("showcase/toggle-on.png", "showcase/toggle-on.png"));
        auto toggle = ToggleButton::create(std::move(items), [this](Button& b) {
            auto& t = static_cast<ToggleButton&>(b);
            if (status_) status_->setText(t.selectedIndex() ? "toggle: on" : "toggle: off");
        });

        TextButton::setDefaultFont("fonts/sp-setofont.ttf");
        TextButton::setDefaultFontSize(48);
        auto jump = TextButton::create("Jump / ジャンプ", [this](Button&) {
            if (block_) block_->runAction(JumpTo::create(0.6, block_->position(), 80, 2));
        });
        jump->label().setColor({20, 20, 120, 255});

        auto disabled = ImageButton::create("showcase/button.png", "showcase/button-pressed.png",
                                            "showcase/button-disabled.png");
        disabled->setEnabled(false);

        menu->addButton(std::move(push));
        menu->addButton(std::move(toggle));
        menu->addButton(std::move(jump));
        menu->addButton(std::move(disabled));
        menu->alignVertically();
        menu->setPosition(400, 300);
        addChild(std::move(menu), 2);
    }

    Ref<Label> status_;
    Ref<Sprite> block_;
};

} // namespace

std::unique_ptr<Scene> createShowcaseScene() {
    provideArt();
    auto scene = Scene::create();
    auto layer = std::make_unique<ShowcaseLayer>();
    if (layer->init()) scene->addChild(std::move(layer));
    return scene;
}

void registerShowcase() {
    registerScene("showcase", createShowcaseScene);
}

} // namespace showcase
