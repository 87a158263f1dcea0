/*
 * Builds a synthetic screen for measuring frame cost, with plain coloured surfaces standing in for
 * artwork. build() first registers the images by name, then fills one layer with sprites,
 * rectangles, buttons and labels that refer to those names, and wraps it in a scene the caller
 * owns. The two public functions differ only in whether the particle emitter is added.
 */
#include "bench/engine/busy_scene.h"

#include "platform/engine/engine.h"

#include <SDL.h>

using namespace platform;

namespace {

void provide(const char* name, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The fill writes the alpha as it is, without blending, so a see-through colour stays
    // see-through in the image.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    provideImage(name, s);
}

std::unique_ptr<Scene> build(bool withEmitter) {
    provide("bench/paper.png", 800, 1400, {240, 230, 210, 255});
    provide("bench/shadow.png", 800, 60, {0, 0, 0, 90});
    provide("bench/block.png", 175, 175, {120, 200, 120, 255});
    provide("bench/girl.png", 315, 315, {250, 180, 200, 200});
    provide("bench/button.png", 128, 128, {30, 30, 30, 230});
    provide("bench/star.png", 48, 48, {250, 210, 40, 255});
    provide("bench/petal.png", 64, 64, {255, 255, 255, 160});

    auto layer = std::make_unique<Layer>();
    auto bg = Sprite::create("bench/paper.png");
    bg->setPosition(400, 700);
    layer->addChild(std::move(bg), -2);
    auto shadow = Sprite::create("bench/shadow.png");
    shadow->setPosition(400, 1330);
    layer->addChild(std::move(shadow), -2);
    // Odd i gives a wide 800 x 25 bar, even i a tall 50 x 875 one; every third is half
    // transparent. So i = 3 is a translucent bar at (450, 390).
    for (int i = 0; i < 30; ++i)
        layer
            ->addChild(RectNode::create({222, 184, 135, static_cast<Uint8>(i % 3 ? 255 : 128)},
                                        i % 2 ? 800.0f : 50.0f, i % 2 ? 25.0f : 875.0f))
            ->setPosition(static_cast<float>(i % 5) * 150, 300 + static_cast<float>(i) * 30);
    // Four to a row, with a step equal to the image's 175 pixels; i = 13 falls in column 1, row 3,
    // at (312, 1028).
    for (int i = 0; i < 14; ++i) {
        auto block = Sprite::create("bench/block.png");
        block->setPosition(137.0f + static_cast<float>(i % 4) * 175,
                           503.0f + static_cast<float>(i / 4) * 175);
        layer->addChild(std::move(block));
    }
    auto girl = Sprite::create("bench/girl.png");
    girl->setPosition(400, 1028);
    layer->addChild(std::move(girl));
    // Six stars share three places, two on each, since x depends on i % 3. The scale brings 48
    // pixels to 56, the step between places.
    for (int i = 0; i < 6; ++i) {
        auto star = Sprite::create("bench/star.png");
        star->setPosition(632.0f + static_cast<float>(i % 3) * 56, 1333);
        star->setScale(56.0f / 48);
        layer->addChild(std::move(star));
    }
    auto menu = Menu::create();
    for (int i = 0; i < 5; ++i) {
        auto b = ImageButton::create("bench/button.png", "bench/button.png");
        b->setScale(0.78f);
        b->setPosition(133.333f * static_cast<float>(i + 1), 211.667f);
        menu->addButton(std::move(b));
    }
    layer->addChild(std::move(menu), 3);
    const char* texts[] = {
        "Level 1", "3 / 18 steps (best: 12)", "102", "undo", "restart", "#coins", "hint",
        "settings"};
    // The first two texts are large, at heights 1360 and 1270; the other six form a small row at
    // 145.
    for (int i = 0; i < 8; ++i) {
        auto l = Label::createWithSystemFont(texts[i], "Arial", i < 2 ? 60.0f : 24.0f);
        l->setPosition(100.0f + static_cast<float>(i) * 80,
                       i < 2 ? 1360.0f - static_cast<float>(i) * 90 : 145.0f);
        layer->addChild(std::move(l));
    }
    // Set up fully before it is added: the move leaves flower empty.
    if (withEmitter) {
        auto flower = FlowerEmitter::create();
        flower->setTexture("bench/petal.png");
        flower->setTotalParticles(90);
        flower->setScale(4);
        layer->addChild(std::move(flower));
    }
    auto scene = Scene::create();
    scene->addChild(std::move(layer));
    return scene;
}

} // namespace

std::unique_ptr<Scene> makeBusyScene() {
    return build(true);
}
std::unique_ptr<Scene> makeStillScene() {
    return build(false);
}
