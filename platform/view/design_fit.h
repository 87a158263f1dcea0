#pragma once

#include "platform/render/geometry.h"

#include <SDL.h>

namespace platform {

// How the 800 x 1400 design area sits in a drawing surface of some pixel size: one uniform
// scale so that all of it shows, centred, with bars filling the rest (show-all).
struct DesignFit {
    int pixelWidth = 0, pixelHeight = 0;
    float scale = 1;                // pixels per design unit
    float offsetX = 0, offsetY = 0; // of the design area's top-left corner, in pixels

    static DesignFit forPixels(int pixelWidth, int pixelHeight);

    // Design units (y up) to pixels (y down).
    Affine designToPixel() const {
        return {scale, 0, 0, -scale, offsetX, offsetY + kDesignHeight * scale};
    }
    Vec2 pixelToDesign(Vec2 px) const {
        return {(px.x - offsetX) / scale, kDesignHeight - (px.y - offsetY) / scale};
    }
    // The pixels the design area covers (everything else is bars).
    SDL_Rect viewport() const;
    friend bool operator==(const DesignFit&, const DesignFit&) = default;
};

} // namespace platform
