/*
 * Simulates a steady stream of particles thrown out from the node's origin and draws them as
 * fading squares or pictures. Each tick moves the living particles, removes the expired ones, then
 * emits new ones from a fractional debt while there is room under the total. Drawing changes
 * nothing: it works out each colour from the particle's age and life.
 */
#include "platform/particles/flower_emitter.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kLife = 4.0f, kLifeVariance = 1.0f;
constexpr float kSpeed = 80.0f, kSpeedVariance = 10.0f;
constexpr float kTangential = 15.0f;
constexpr float kSize = 30.0f, kSizeVariance = 10.0f;

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255);
}

} // namespace

FlowerEmitter::FlowerEmitter() {
    setPosition(kDesignWidth / 2, kDesignHeight / 2);
}

void FlowerEmitter::setTexture(const std::string& file) {
    texture_ = loadImage(file);
    textureName_ = file;
}

void FlowerEmitter::setTotalParticles(int count) {
    total_ = std::max(0, count);
    // New particles are appended and removal keeps their order, so lowering the total cuts off the
    // youngest ones.
    if (particles_.size() > static_cast<std::size_t>(total_))
        particles_.resize(static_cast<std::size_t>(total_));
}

float FlowerEmitter::spread(float base, float variance) {
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    return base + variance * d(random_);
}

void FlowerEmitter::emitOne() {
    Particle p;
    // 180 plus or minus 180 degrees covers the full circle.
    float angle = spread(180.0f, 180.0f) * 3.14159265f / 180.0f;
    float speed = spread(kSpeed, kSpeedVariance);
    p.pos = {0, 0};
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radial = radialAccel_;
    p.tangential = kTangential;
    p.size = spread(kSize, kSizeVariance);
    // The lower bound keeps life above zero, since draw divides by it.
    p.life = std::max(0.1f, spread(kLife, kLifeVariance));
    p.age = 0;
    // Bright, varied petals that fade to nothing.
    p.start = {byte(spread(0.5f, 0.5f)), byte(spread(0.5f, 0.5f)), byte(spread(0.5f, 0.5f)),
               byte(spread(1.0f, 0.0f))};
    p.end = {0, 0, 0, 0};
    particles_.push_back(p);
}

void FlowerEmitter::tick(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        float len = p.pos.length();
        // A new particle sits exactly on the origin and has no outward direction yet; the zero
        // vector avoids a division by zero and leaves its first step unaccelerated.
        Vec2 radial = len > 0 ? p.pos * (1.0f / len) : Vec2{0, 0};
        Vec2 tangent{-radial.y, radial.x};
        Vec2 accel = radial * p.radial + tangent * p.tangential;
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    }
    // Removal comes before emission so that freed places can be filled in the same tick. It also
    // keeps age / life below 1 for draw.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    // With 250 particles and a life of 4 this adds 62.5 per second. A tick of 0.02 s adds 1.25:
    // one particle is emitted and 0.25 carries over.
    emitDebt_ += static_cast<double>(total_) / kLife * dt;
    while (emitDebt_ >= 1.0 && particles_.size() < static_cast<std::size_t>(total_)) {
        emitOne();
        emitDebt_ -= 1.0;
    }
    // While the emitter is full the debt would go on growing; capping it at one prevents a sudden
    // burst once places come free.
    if (particles_.size() >= static_cast<std::size_t>(total_)) emitDebt_ = std::min(emitDebt_, 1.0);
}

void FlowerEmitter::draw(Canvas& canvas, const Affine& world) {
    std::uint8_t opacity = drawColor().a;
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        auto mix = [t](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(static_cast<float>(a) +
                                             (static_cast<float>(b) - static_cast<float>(a)) * t);
        };
        Color c{mix(p.start.r, p.end.r), mix(p.start.g, p.end.g), mix(p.start.b, p.end.b),
                static_cast<std::uint8_t>(mix(p.start.a, p.end.a) * opacity / 255)};
        float h = p.size / 2;
        Vec2 ll = p.pos - Vec2{h, h}, ur = p.pos + Vec2{h, h};
        if (texture_)
            canvas.imageRect(texture_, world, ll, ur, c, Blend::Add);
        else
            canvas.rect(world, ll, ur, c);
    }
}

} // namespace platform
