#pragma once

#include "platform/nodes/node.h"
#include "platform/render/image.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace platform {

// A flower-like burst that never stops: particles are thrown out all around the emitter,
// pulled back by a radial acceleration, swirled by a tangential one, and fade out over a
// few seconds, drawn additively. Particles live in the emitter's space, so its scale
// enlarges both their size and their spread. It starts at the centre of the design area.
class FlowerEmitter : public Node {
public:
    FlowerEmitter();
    static std::unique_ptr<FlowerEmitter> create() { return std::make_unique<FlowerEmitter>(); }

    // The particle picture; a missing file leaves plain squares, with one log line.
    void setTexture(const std::string& file);
    // How many particles exist at most; new ones come at that many per lifetime.
    void setTotalParticles(int count);
    int totalParticles() const { return total_; }
    void setRadialAcceleration(float a) { radialAccel_ = a; }
    float radialAcceleration() const { return radialAccel_; }
    std::size_t liveParticles() const { return particles_.size(); }
    // Fixes the random sequence (tests, reproducible headless runs).
    void seed(std::uint32_t s) { random_.seed(s); }

    void tick(float dt) override;
    void draw(Canvas& canvas, const Affine& world) override;
    const char* kind() const override { return "emitter"; }
    std::string detail() const override { return textureName_; }

private:
    struct Particle {
        Vec2 pos, velocity;
        float radial, tangential;
        float size, life, age;
        Color start, end;
    };
    float spread(float base, float variance);
    void emitOne();

    std::vector<Particle> particles_;
    std::shared_ptr<Image> texture_;
    std::string textureName_;
    int total_ = 250;
    float radialAccel_ = -60;
    double emitDebt_ = 0;
    std::minstd_rand random_{20151};
};

} // namespace platform
