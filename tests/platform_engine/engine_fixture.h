#pragma once

#include "platform/engine/engine.h"
#include "platform/headless/headless_stage.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace enginetest {

// A headless stage with a scratch resource root for fixture images.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a w x h PNG of one colour under the scratch root as `name` (folders created).
    void writeImage(const std::string& name, int w, int h, SDL_Color colour);
    // A scene holding `layer`, run as the first scene, then one frame.
    template <class L> L* runLayer(std::unique_ptr<L> layer) {
        L* raw = layer.get();
        auto scene = platform::Scene::create();
        scene->addChild(std::move(layer));
        headless_->stage().runWithScene(std::move(scene));
        headless_->frames(1);
        return raw;
    }
    platform::Stage& stage() { return headless_->stage(); }
    platform::HeadlessStage& headless() { return *headless_; }

    std::filesystem::path root_;
    std::unique_ptr<platform::HeadlessStage> headless_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

// The colour at design point (x, y) of a captured design frame.
SDL_Color pixelAt(SDL_Surface* frame, float x, float y);
// The colour at window pixel (px, py) of a window read-back.
SDL_Color windowPixel(SDL_Surface* pixels, int px, int py);

inline bool near(SDL_Color c, int r, int g, int b, int tolerance = 3) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

// Captures the design frame, owning the surface.
struct Frame {
    explicit Frame(platform::Stage& s) : surface(s.captureDesignFrame()) {}
    ~Frame() { SDL_FreeSurface(surface); }
    SDL_Color at(float x, float y) const { return pixelAt(surface, x, y); }
    SDL_Surface* surface;
};

} // namespace enginetest
