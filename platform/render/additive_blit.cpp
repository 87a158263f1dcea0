/*
 * Adds scaled pictures to a 32-bit surface in integer arithmetic. premultipliedAt does the scaling
 * and alpha work up front, so that addOnto needs just a multiply, a shift and a saturating add per
 * channel. With SSE2 it takes four pixels at a time, and the scalar loop finishes each row with
 * the same results.
 */
#include "platform/render/additive_blit.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

// The alpha mask is not checked because addOnto leaves the top byte of each pixel as it was.
bool canAddOnto(const SDL_Surface* s) {
    return s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000 &&
           s->format->Gmask == 0x0000FF00 && s->format->Bmask == 0x000000FF;
}

std::vector<std::uint32_t> premultipliedAt(const SDL_Surface* image, int w, int h) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Without a usable image the result stays all zero, which adds nothing when drawn.
    if (!image || image->w <= 0 || image->h <= 0) return out;
    for (int y = 0; y < h; ++y) {
        // Rounding down picks the source row: 10 rows shown in 4 use rows 0, 2, 5 and 7. The
        // 64-bit product cannot overflow for large sizes.
        int sy = static_cast<int>(static_cast<std::int64_t>(y) * image->h / h);
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(image->pixels) + sy * image->pitch);
        for (int x = 0; x < w; ++x) {
            std::uint32_t s = row[static_cast<std::int64_t>(x) * image->w / w];
            std::uint32_t a = s >> 24;
            // Adding 127 rounds to the nearest value: 201 at alpha 128 is 100.9 and becomes 101.
            auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            out[static_cast<std::size_t>(y * w + x)] = (a << 24) | (mul((s >> 16) & 0xFF) << 16) |
                                                       (mul((s >> 8) & 0xFF) << 8) | mul(s & 0xFF);
        }
    }
    return out;
}

void addOnto(SDL_Surface* dst, const SDL_Rect& clip, int bx, int by,
             const std::vector<std::uint32_t>& source, int bw, int bh, SDL_Color tint) {
    if (bw <= 0 || bh <= 0 || tint.a == 0) return;
    // The drawn area is the overlap of picture, clip and surface, so the picture may lie partly
    // outside, even at negative coordinates.
    int x0 = std::max({bx, clip.x, 0}), y0 = std::max({by, clip.y, 0});
    int x1 = std::min({bx + bw, clip.x + clip.w, dst->w});
    int y1 = std::min({by + bh, clip.y + clip.h, dst->h});
    if (x0 >= x1 || y0 >= y1) return;
    // Per channel: added = premultiplied source * tint * tintAlpha / 255^2, in 1/256ths.
    auto factor = [&](Uint8 c) {
        // 32512 is half of 65025, for rounding. White at alpha 255 gives 256, which leaves the
        // source unchanged after the shift by 8; white at alpha 128 gives 129.
        return static_cast<std::uint16_t>((c * tint.a * 256 + 32512) / 65025);
    };
    const std::uint16_t kr = factor(tint.r), kg = factor(tint.g), kb = factor(tint.b);
#ifdef __SSE2__
    // Lanes run blue, green, red, alpha from the low end, matching the bytes of a pixel in memory.
    // The zero for alpha keeps the surface's top byte unchanged.
    const __m128i k =
        _mm_set_epi16(0, static_cast<short>(kr), static_cast<short>(kg), static_cast<short>(kb), 0,
                      static_cast<short>(kr), static_cast<short>(kg), static_cast<short>(kb));
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int y = y0; y < y1; ++y) {
        // Skips the rows and columns of the picture that were clipped away above and to the left.
        const std::uint32_t* s =
            source.data() + static_cast<std::size_t>((y - by) * bw + (x0 - bx));
        auto* d =
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch) +
            x0;
        int n = x1 - x0, i = 0;
#ifdef __SSE2__
        for (; i + 4 <= n; i += 4) {
            __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            // The largest product, 255 * 256 = 65280, still fits 16 unsigned bits, so the low half
            // is exact and the shift must be the logical one.
            __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), k), 8);
            __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), k), 8);
            __m128i* dp = reinterpret_cast<__m128i*>(d + i);
            _mm_storeu_si128(dp, _mm_adds_epu8(_mm_loadu_si128(dp), _mm_packus_epi16(lo, hi)));
        }
#endif
        for (; i < n; ++i) {
            std::uint32_t sp = s[i], dp = d[i];
            std::uint32_t r = ((dp >> 16) & 0xFF) + ((((sp >> 16) & 0xFF) * kr) >> 8);
            std::uint32_t g = ((dp >> 8) & 0xFF) + ((((sp >> 8) & 0xFF) * kg) >> 8);
            std::uint32_t b = (dp & 0xFF) + (((sp & 0xFF) * kb) >> 8);
            // Each sum is capped at 255 before packing; otherwise it would carry into the
            // neighbouring channel.
            d[i] = (dp & 0xFF000000u) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) |
                   std::min(b, 255u);
        }
    }
}

} // namespace platform
