// What reaches the screen: colours and places on rendered frames, the show-all fit, and
// frames that are not redrawn when nothing changed.
#include "tests/platform_engine/engine_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace platform;
using namespace enginetest;

namespace {

class Plain : public Layer {};

// The largest single block SDL asks for while installed: SDL's own allocations are passed on to
// the functions it had, so blocks made before or after are freed as they were made.
class LargestSdlBlock {
public:
    LargestSdlBlock() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        largest_ = 0;
        SDL_SetMemoryFunctions(
            [](std::size_t n) { return note(n), malloc_(n); },
            [](std::size_t k, std::size_t n) { return note(k * n), calloc_(k, n); },
            [](void* p, std::size_t n) { return note(n), realloc_(p, n); }, free_);
    }
    ~LargestSdlBlock() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    static std::size_t largest() { return largest_; }

private:
    static void note(std::size_t n) { largest_ = std::max(largest_, n); }
    static inline SDL_malloc_func malloc_;
    static inline SDL_calloc_func calloc_;
    static inline SDL_realloc_func realloc_;
    static inline SDL_free_func free_;
    static inline std::size_t largest_ = 0;
};

std::unique_ptr<Plain> greyBackground() {
    auto layer = std::make_unique<Plain>();
    layer->addChild(RectNode::create({50, 50, 50, 255}, kDesignWidth, kDesignHeight), -10);
    return layer;
}

} // namespace

using RenderTest = EngineTest;

TEST_F(RenderTest, RectangleIsPlacedByItsLowerLeftCorner) {
    auto layer = greyBackground();
    layer->addChild(RectNode::create({200, 10, 20, 255}, 100, 40))->setPosition(300, 500);
    runLayer(std::move(layer));
    Frame f(stage());
    EXPECT_TRUE(near(f.at(350, 520), 200, 10, 20));
    EXPECT_TRUE(near(f.at(301, 501), 200, 10, 20));
    EXPECT_TRUE(near(f.at(299, 520), 50, 50, 50)); // just left of it
    EXPECT_TRUE(near(f.at(350, 541), 50, 50, 50)); // just above it
}

TEST_F(RenderTest, HalfTransparentRectangleBlends) {
    auto layer = greyBackground();
    layer->addChild(RectNode::create({250, 250, 250, 128}, 100, 100))->setPosition(0, 0);
    runLayer(std::move(layer));
    Frame f(stage());
    EXPECT_TRUE(near(f.at(50, 50), 150, 150, 150, 4));
}

TEST_F(RenderTest, SpriteIsPlacedByItsCentreAndScaled) {
    writeImage("images/red.png", 40, 20, {220, 0, 0, 255});
    auto layer = greyBackground();
    auto sprite = Sprite::create("red.png"); // found under the search path "images"
    ASSERT_TRUE(sprite);
    sprite->setPosition(200, 300);
    sprite->setScaleX(2); // 80 x 20 around (200, 300)
    layer->addChild(std::move(sprite));
    runLayer(std::move(layer));
    Frame f(stage());
    EXPECT_TRUE(near(f.at(200, 300), 220, 0, 0));
    EXPECT_TRUE(near(f.at(161, 300), 220, 0, 0));
    EXPECT_TRUE(near(f.at(158, 300), 50, 50, 50));
    EXPECT_TRUE(near(f.at(200, 312), 50, 50, 50));
}

TEST_F(RenderTest, ShowAllKeepsTheWholeDesignAreaWithBars) {
    struct Case {
        int w, h;
        int barPx, barPy;       // a pixel in a bar
        int insidePx, insidePy; // the design area's lower-left corner region
    };
    // A wide window gets bars left and right; a tall one above and below.
    for (Case c : {Case{1000, 1400, 50, 700, 105, 1395}, Case{400, 1000, 200, 30, 2, 847}}) {
        headless_.reset();
        HeadlessStage::Options o;
        o.windowWidth = c.w;
        o.windowHeight = c.h;
        headless_ = std::make_unique<HeadlessStage>(o);
        auto layer = std::make_unique<Plain>();
        layer->addChild(RectNode::create({0, 200, 0, 255}, kDesignWidth, kDesignHeight), -1);
        layer->addChild(RectNode::create({0, 0, 220, 255}, 10, 10))->setPosition(0, 0);
        runLayer(std::move(layer));
        SDL_Surface* px = stage().view().readPixels();
        ASSERT_TRUE(px);
        EXPECT_EQ(px->w, c.w);
        EXPECT_TRUE(near(windowPixel(px, c.barPx, c.barPy), 0, 0, 0)) << c.w << "x" << c.h;
        EXPECT_TRUE(near(windowPixel(px, c.w / 2, c.h / 2), 0, 200, 0)) << c.w << "x" << c.h;
        EXPECT_TRUE(near(windowPixel(px, c.insidePx, c.insidePy), 0, 0, 220)) << c.w << "x" << c.h;
        SDL_FreeSurface(px);
    }
}

TEST_F(RenderTest, RotatedSpriteStaysInPlaceInAWideWindow) {
    headless_.reset();
    HeadlessStage::Options o;
    o.windowWidth = 1600; // scale 1.4 after fitting the height of 1960 below
    o.windowHeight = 1960;
    headless_ = std::make_unique<HeadlessStage>(o);
    writeImage("images/half.png", 100, 50, {0, 0, 230, 255});
    auto layer = greyBackground();
    auto sprite = Sprite::create("half.png");
    sprite->setPosition(200, 1200);
    sprite->setRotation(90); // stands 50 wide, 100 tall
    layer->addChild(std::move(sprite));
    runLayer(std::move(layer));
    SDL_Surface* px = stage().view().readPixels();
    ASSERT_TRUE(px);
    DesignFit fit = DesignFit::forPixels(1600, 1960);
    auto probe = [&](float x, float y) {
        Vec2 p = fit.designToPixel().apply({x, y});
        return windowPixel(px, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(near(probe(200, 1200), 0, 0, 230));
    EXPECT_TRUE(near(probe(200, 1245), 0, 0, 230));
    EXPECT_TRUE(near(probe(230, 1200), 50, 50, 50));
    EXPECT_TRUE(near(probe(200, 1255), 50, 50, 50));
    SDL_FreeSurface(px);
}

// Once drawn, a picture from a file lives in its texture alone; when the renderer loses its
// textures it is read from the file again and looks the same. One made in code keeps its
// pixels, having no file to come back from.
TEST_F(RenderTest, APictureOnScreenIsHeldOnceAndReadAgainWhenItsTextureIsGone) {
    writeImage("images/red.png", 40, 20, {220, 0, 0, 255});
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(made, nullptr, SDL_MapRGB(made->format, 0, 0, 230));
    provideImage("made-in-code.png", made);
    auto layer = greyBackground();
    layer->addChild(Sprite::create("red.png"))->setPosition(200, 300);
    layer->addChild(Sprite::create("made-in-code.png"))->setPosition(500, 300);
    runLayer(std::move(layer));
    const std::shared_ptr<Image> fromFile = loadImage("red.png");
    ASSERT_TRUE(fromFile);
    EXPECT_FALSE(fromFile->holdsPixels());
    EXPECT_TRUE(loadImage("made-in-code.png")->holdsPixels());

    stage().view().renderer().forgetTextures();
    stage().invalidate();
    headless().frames(1);
    Frame f(stage());
    EXPECT_TRUE(near(f.at(200, 300), 220, 0, 0));
    EXPECT_TRUE(near(f.at(500, 300), 0, 0, 230));
    EXPECT_FALSE(fromFile->holdsPixels());

    // A file that changed its size under the running game no longer stands for the picture.
    writeImage("images/red.png", 8, 8, {0, 220, 0, 255});
    stage().view().renderer().forgetTextures();
    stage().invalidate();
    headless().frames(1);
    Frame after(stage());
    EXPECT_TRUE(near(after.at(200, 300), 50, 50, 50));
}

TEST_F(RenderTest, AFullScreenPictureSqueezedByAPageTurnIsDrawnWithoutAScratchCopy) {
    // An opaque picture with detail in every pixel, filling the window as a screen's paper does.
    const int w = static_cast<int>(kDesignWidth), h = static_cast<int>(kDesignHeight);
    SDL_Surface* paper = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(paper);
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(paper->pixels) + y * paper->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | static_cast<Uint32>((x * 7) & 255) << 16 |
                     static_cast<Uint32>((y * 3) & 255) << 8 | static_cast<Uint32>((x ^ y) & 255);
    }
    SDL_Surface* reference = SDL_DuplicateSurface(paper);
    provideImage("paper-in-code.png", paper);
    auto layer = std::make_unique<Plain>();
    Ref<Sprite> sprite = layer->addChild(Sprite::create("paper-in-code.png"));
    sprite->setPosition(kDesignWidth / 2, kDesignHeight / 2);
    runLayer(std::move(layer));

    for (float squeeze : {0.9986f, 0.5f, 0.013f}) {
        sprite->setScaleX(squeeze);
        headless().frames(0);
        std::size_t largest = 0;
        {
            LargestSdlBlock watch;
            stage().invalidate();
            ASSERT_TRUE(stage().draw());
            largest = LargestSdlBlock::largest();
        }
        EXPECT_LT(largest, 1u << 20) << "squeezed to " << squeeze;
        SDL_Surface* drawn = stage().view().readPixels();

        // What SDL draws from a texture of the picture as it was loaded.
        SDL_Renderer* sdl = stage().view().renderer().sdl();
        SDL_Texture* plain = SDL_CreateTextureFromSurface(sdl, reference);
        SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        const float shown = kDesignWidth * squeeze;
        const SDL_FRect box{(kDesignWidth - shown) / 2, 0, shown, kDesignHeight};
        SDL_RenderCopyF(sdl, plain, nullptr, &box);
        SDL_Surface* expected = stage().view().readPixels();
        SDL_DestroyTexture(plain);
        ASSERT_TRUE(drawn && expected);
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const SDL_Color a = windowPixel(drawn, x, y), b = windowPixel(expected, x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++differ;
            }
        EXPECT_EQ(differ, 0) << "squeezed to " << squeeze;
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(expected);
    }
    SDL_FreeSurface(reference);
}

TEST_F(RenderTest, UnchangedFramesAreNotRedrawn) {
    auto layer = greyBackground();
    Ref<RectNode> rect = layer->addChild(RectNode::create({1, 2, 3, 255}, 10, 10));
    runLayer(std::move(layer));
    std::uint64_t drawn = stage().framesDrawn();
    headless().frames(30);
    EXPECT_EQ(stage().framesDrawn(), drawn);
    rect->setPosition(5, 5);
    headless().frames(1);
    EXPECT_EQ(stage().framesDrawn(), drawn + 1);
}

TEST_F(RenderTest, CustomDrawingFollowsTheLayersTransform) {
    // Like a paged grid: the layer scrolls one page left, its own drawing with it.
    struct Pages : Layer {
        void draw(Canvas& canvas, const Affine& world) override {
            canvas.pushTransform();
            canvas.loadTransform(world);
            for (int k = 0; k < 2; ++k) {
                float x = 80 + 800.0f * static_cast<float>(k);
                canvas.solidRect({x, 300}, {x + 640, 1100},
                                 Color::fromFloats(0.375f, 0.48828125f, 0.54296875f));
            }
            canvas.popTransform();
            canvas.solidRect({0, 0}, {10, 10}, {255, 0, 0, 255}); // back to the loaded default
        }
    };
    auto layer = std::make_unique<Pages>();
    layer->setPosition(-800, 0);
    runLayer(std::move(layer));
    Frame f(stage());
    EXPECT_TRUE(near(f.at(400, 700), 96, 125, 138));
    EXPECT_TRUE(near(f.at(40, 700), 0, 0, 0));
    EXPECT_TRUE(near(f.at(5, 5), 255, 0, 0));
}

TEST_F(RenderTest, LabelsAreRasterisedForTheWindowsScale) {
    // A window twice the design size: text drawn at twice the pixels, not an upscale.
    headless_.reset();
    HeadlessStage::Options o;
    o.windowWidth = 1600;
    o.windowHeight = 2800;
    headless_ = std::make_unique<HeadlessStage>(o);
    auto layer = greyBackground();
    auto label = Label::createWithSystemFont("I", "Arial", 100);
    label->setPosition(400, 700);
    layer->addChild(std::move(label));
    runLayer(std::move(layer));
    SDL_Surface* px = stage().view().readPixels();
    ASSERT_TRUE(px);
    // Count the fully lit columns of the stem, and its edge columns partly lit.
    int full = 0, partial = 0;
    for (int x = 700; x < 900; ++x) {
        int r = windowPixel(px, x, 1400).r;
        if (r > 240)
            ++full;
        else if (r > 60)
            ++partial;
    }
    SDL_FreeSurface(px);
    EXPECT_GE(full, 16);   // about 9 design units wide at 100: 18 pixels here
    EXPECT_LE(partial, 2); // an upscaled raster would smear its edges over several pixels
}

TEST_F(RenderTest, ParticlesStayWithinTheirCountAndFadeAdditively) {
    writeImage("images/dot.png", 16, 16, {255, 255, 255, 255});
    auto layer = greyBackground();
    auto flower = FlowerEmitter::create();
    flower->setTexture("dot.png");
    flower->setTotalParticles(30);
    flower->setRadialAcceleration(-60);
    flower->setScale(4);
    Ref<FlowerEmitter> f = layer->addChild(std::move(flower));
    runLayer(std::move(layer));
    EXPECT_EQ(f->position(), (Vec2{400, 700})); // starts at the centre of the design area
    std::size_t most = 0;
    for (int i = 0; i < 600; ++i) {
        headless().frames(1);
        most = std::max(most, f->liveParticles());
    }
    EXPECT_EQ(most, 30u);
    // Additive: where particles are, the grey only gets brighter.
    Frame shot(stage());
    int brighter = 0, darker = 0;
    for (float x = 100; x < 700; x += 10)
        for (float y = 400; y < 1000; y += 10) {
            SDL_Color c = shot.at(x, y);
            if (c.r > 52 || c.g > 52 || c.b > 52) ++brighter;
            if (c.r < 48 || c.g < 48 || c.b < 48) ++darker;
        }
    EXPECT_GT(brighter, 20);
    EXPECT_EQ(darker, 0);
}

TEST_F(RenderTest, ParticlesAddedStraightIntoTheWindowMatchTheRenderersOwnAddition) {
    // The window (software) adds particles itself; a captured frame goes through SDL.
    writeImage("images/soft.png", 8, 8, {200, 120, 40, 180});
    auto layer = greyBackground();
    auto flower = FlowerEmitter::create();
    flower->setTexture("soft.png");
    flower->setTotalParticles(60);
    flower->setScale(4);
    layer->addChild(std::move(flower));
    runLayer(std::move(layer));
    headless().wait(2);
    stage().invalidate();
    headless().frames(0);
    ASSERT_TRUE(stage().draw());
    SDL_Surface* window = stage().view().readPixels();
    Frame captured(stage());
    ASSERT_TRUE(window && captured.surface);
    int lit = 0, off = 0;
    for (int y = 300; y < 1100; y += 7)
        for (int x = 100; x < 700; x += 7) {
            SDL_Color a = windowPixel(window, x, y), b = windowPixel(captured.surface, x, y);
            if (a.r > 60) ++lit;
            if (std::abs(a.r - b.r) > 4 || std::abs(a.g - b.g) > 4 || std::abs(a.b - b.b) > 4)
                ++off;
        }
    SDL_FreeSurface(window);
    EXPECT_GT(lit, 50);
    EXPECT_LE(off, lit / 50); // a few edge pixels may round the other way
}

TEST_F(RenderTest, PolygonsFillWithTheirOwnColours) {
    // Two bevel bands of a 175-wide block: shadow along the bottom, light along the top.
    auto layer = greyBackground();
    auto bevel = PolygonNode::create();
    bevel->addPolygon({{-81.5f, -81.5f}, {81.5f, -81.5f}, {87.5f, -87.5f}, {-87.5f, -87.5f}},
                      Color::fromFloats(0.64453125f, 0.52734375f, 0.046875f, 1));
    bevel->addPolygon({{-87.5f, 87.5f}, {87.5f, 87.5f}, {81.5f, 81.5f}, {-81.5f, 81.5f}},
                      Color::fromFloats(1, 1, 1, 0.5f));
    bevel->setPosition(400, 700);
    layer->addChild(std::move(bevel));
    runLayer(std::move(layer));
    Frame f(stage());
    EXPECT_TRUE(near(f.at(400, 700 - 85), 164, 134, 12));
    EXPECT_TRUE(near(f.at(400, 700 + 85), 153, 153, 153)); // white at half opacity
    EXPECT_TRUE(near(f.at(400, 700), 50, 50, 50));         // no fill inside
    EXPECT_TRUE(near(f.at(400, 700 - 79), 50, 50, 50));    // no outline either
}

// A start-up in short steps: its textures made ahead, the first frame laid out a few texts at a
// time and rehearsed where nothing shows it. The first draw then shows what a first draw made at
// once shows, and makes no texture of its own for a picture made ahead.
TEST_F(RenderTest, AFirstFramePreparedInStepsDrawsAsOneDrawnAtOnce) {
    writeImage("images/red.png", 40, 20, {220, 0, 0, 255});
    auto build = [] {
        auto layer = greyBackground();
        for (int i = 0; i < 5; ++i)
            layer
                ->addChild(
                    Label::createWithSystemFont("Level " + std::to_string(i + 1), "Arial", 40))
                ->setPosition(400, 300 + 150 * static_cast<float>(i));
        layer->addChild(Sprite::create("red.png"))->setPosition(200, 1200);
        return layer;
    };
    runLayer(build());
    SDL_Surface* atOnce = stage().view().readPixels();
    ASSERT_TRUE(atOnce);

    headless_.reset();
    headless_ = std::make_unique<HeadlessStage>();
    Renderer& renderer = stage().view().renderer();
    const std::shared_ptr<Image> red = loadImage("red.png");
    ASSERT_TRUE(red);
    EXPECT_TRUE(renderer.prepareTexture(*red));
    EXPECT_FALSE(renderer.prepareTexture(*red)) << "made twice";
    renderer.rehearseImages({red});
    EXPECT_EQ(renderer.textureCount(), 1u);
    auto scene = Scene::create();
    scene->addChild(build());
    stage().runWithScene(std::move(scene));
    int steps = 1;
    while (!stage().prepareFirstFrame(2)) ++steps;
    EXPECT_EQ(steps, 3); // five texts, two a step
    EXPECT_TRUE(stage().prepareFirstFrame(0)) << "a text left to rasterise";
    int parts = 1;
    while (!stage().rehearseFirstFrame(2)) ++parts;
    EXPECT_EQ(parts, 5); // five label textures two a part, the frame, and its hand-over
    EXPECT_EQ(renderer.textureCount(), 6u);
    renderer.endRehearsal();
    const std::size_t textures = renderer.textureCount();
    headless().frames(1);
    EXPECT_EQ(renderer.textureCount(), textures);
    SDL_Surface* stepped = stage().view().readPixels();
    ASSERT_TRUE(stepped);
    ASSERT_EQ(stepped->h * stepped->pitch, atOnce->h * atOnce->pitch);
    EXPECT_EQ(std::memcmp(stepped->pixels, atOnce->pixels,
                          static_cast<std::size_t>(stepped->h * stepped->pitch)),
              0);
    SDL_FreeSurface(stepped);
    SDL_FreeSurface(atOnce);
}
