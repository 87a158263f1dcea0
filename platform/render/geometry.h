#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

// Design units: the 800 x 1400 portrait space, origin at the lower left, y up.
constexpr float kDesignWidth = 800.0f;
constexpr float kDesignHeight = 1400.0f;

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Size {
    float width = 0, height = 0;
    friend bool operator==(Size a, Size b) = default;
};

// An axis-aligned rectangle: its lower left corner and its size.
struct Rect {
    Vec2 origin;
    Size size;
    bool contains(Vec2 p) const {
        return p.x >= origin.x && p.y >= origin.y && p.x < origin.x + size.width &&
               p.y < origin.y + size.height;
    }
};

// 8-bit RGBA. Float components (fractions of 1) convert through fromFloats.
struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color fromFloats(float r, float g, float b, float a = 1.0f);
    friend bool operator==(Color x, Color y) = default;
};

inline Color Color::fromFloats(float r, float g, float b, float a) {
    auto byte = [](float v) {
        float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
    };
    return {byte(r), byte(g), byte(b), byte(a)};
}

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise in a y-up space.
    static Affine rotation(float degrees);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after `inner`: (this * inner)(p) = this(inner(p)).
    Affine operator*(const Affine& inner) const;
    Affine inverse() const;
    // How much one unit grows, at most, along either axis: for choosing raster sizes.
    float maxAxisScale() const;
    friend bool operator==(const Affine&, const Affine&) = default;
};

inline Affine Affine::rotation(float degrees) {
    float r = degrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

inline Affine Affine::operator*(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

inline Affine Affine::inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

inline float Affine::maxAxisScale() const {
    float sx = std::sqrt(a * a + b * b), sy = std::sqrt(c * c + d * d);
    return sx > sy ? sx : sy;
}

} // namespace platform
