#pragma once

#include "platform/render/geometry.h"
#include "platform/scene/stage.h"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <vector>

// The design frame as the stage draws it (the focus ring included), read back once, so that a
// part of the screen can be compared between two moments.
class DesignFrame {
public:
    explicit DesignFrame(platform::Stage& stage) {
        SDL_Surface* s = stage.captureDesignFrame();
        if (!s) return;
        w_ = s->w, h_ = s->h;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            pixels_.insert(pixels_.end(), row, row + s->w * 4);
        }
        SDL_FreeSurface(s);
    }
    bool ok() const { return !pixels_.empty(); }
    // The design pixel whose lower left corner is (x, y), the design's origin at its lower left.
    std::array<std::uint8_t, 4> at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
        const std::size_t i = (static_cast<std::size_t>(h_ - 1 - y) * w_ + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }

private:
    std::vector<std::uint8_t> pixels_;
    int w_ = 0, h_ = 0;
};
