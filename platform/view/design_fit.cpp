/*
 * Fits the design area by the smaller of the two axis ratios and splits the leftover pixels
 * evenly: 1000 x 1400 gives scale 1 and offsetX 100.
 */
#include "platform/view/design_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

DesignFit DesignFit::forPixels(int w, int h) {
    DesignFit fit;
    fit.pixelWidth = w;
    fit.pixelHeight = h;
    if (w <= 0 || h <= 0) return fit;
    fit.scale =
        std::min(static_cast<float>(w) / kDesignWidth, static_cast<float>(h) / kDesignHeight);
    fit.offsetX = (static_cast<float>(w) - kDesignWidth * fit.scale) / 2;
    fit.offsetY = (static_cast<float>(h) - kDesignHeight * fit.scale) / 2;
    return fit;
}

SDL_Rect DesignFit::viewport() const {
    // Edges are rounded rather than the size, so the rectangle ends on the pixel nearest the true
    // edge.
    int x0 = static_cast<int>(std::lround(offsetX)), y0 = static_cast<int>(std::lround(offsetY));
    int x1 = static_cast<int>(std::lround(offsetX + kDesignWidth * scale));
    int y1 = static_cast<int>(std::lround(offsetY + kDesignHeight * scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace platform
