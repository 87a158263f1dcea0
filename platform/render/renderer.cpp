/*
 * Replays a DisplayList command by command on an SDL renderer, choosing for each between a plain
 * rectangle copy or fill, triangle geometry, and adding pixels into a surface by hand. Textures
 * are made the first time an image is drawn and stored by image id. Each draw advances a frame
 * counter that stamps whatever it uses, and evictUnused measures age against those stamps. The
 * rehearsal methods run the same texture and drawing code into hidden targets, so the first
 * visible frame finds that work done.
 */
#include "platform/render/renderer.h"

#include "platform/render/additive_blit.h"
#include "platform/render/image.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

namespace platform {
namespace {

// Counted in calls to draw, rehearsals included, not in time. An entry last used at frame 10 is
// still kept at frame 130 and goes at frame 131.
constexpr std::uint64_t kFramesKept = 120;

// Expects the corners in the order top left, top right, bottom right, bottom left, and compares
// them exactly. (10,20), (110,20), (110,70), (10,70) gives a box at 10,20 of 100 x 50. A mirrored
// quad has a negative side and an empty one a zero side, so both fail and go through geometry.
bool axisAligned(const SDL_Vertex* v, SDL_FRect& out) {
    if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
        v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x)
        return false;
    out = {v[0].position.x, v[0].position.y, v[1].position.x - v[0].position.x,
           v[3].position.y - v[0].position.y};
    return out.w > 0 && out.h > 0;
}

// A rectangle copy or fill takes a single colour, so a quad whose corners differ has to go through
// geometry, which blends between them.
bool sameColour(const SDL_Vertex* v, int n) {
    for (int i = 1; i < n; ++i)
        if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
    return true;
}

SDL_BlendMode sdlBlend(Blend b) {
    return b == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Runs `draw` with `target` as the render target, then puts back the target it had.
template <class Draw> void drawInto(SDL_Renderer* sdl, SDL_Texture* target, Draw&& draw) {
    // Null here stands for the default target, and setting null again restores it. The old target
    // is put back even when the switch fails and the drawing is skipped.
    SDL_Texture* shown = SDL_GetRenderTarget(sdl);
    if (SDL_SetRenderTarget(sdl, target) == 0) draw();
    SDL_SetRenderTarget(sdl, shown);
}

// The same into a new hidden target of `side` x `side` pixels, dropped after.
template <class Draw> void drawIntoScratch(SDL_Renderer* sdl, int side, Draw&& draw) {
    if (SDL_Texture* target =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, side, side)) {
        drawInto(sdl, target, std::forward<Draw>(draw));
        SDL_DestroyTexture(target);
    }
}

} // namespace

// The SDL renderer is not owned here and must still exist at this point, because destroying it
// takes its textures with it.
Renderer::~Renderer() {
    if (rehearsal_) SDL_DestroyTexture(rehearsal_);
    for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* Renderer::textureFor(const DisplayList& list, const DisplayList::Command& cmd) {
    return textureOf(*list.images()[static_cast<std::size_t>(cmd.imageSlot)]);
}

// The software renderer stretches a picture straight into the window only when the two share
// a pixel format; otherwise it stretches into a scratch surface of the drawn size first, for a
// full-screen picture turning with the page several megabytes a frame. An opaque picture's
// bytes read the same in the window's format with the unused byte 0xFF, so it is kept in that
// format there.
SDL_Texture* Renderer::makeTexture(SDL_Surface* pixels, bool opaque) {
    if (opaque && pixels->format->format == SDL_PIXELFORMAT_ARGB8888) {
        SDL_RendererInfo info;
        SDL_Window* window = SDL_RenderGetWindow(sdl_);
        SDL_Surface* shown = nullptr;
        // The window surface is asked for only under the software renderer: SDL does not allow it
        // to be combined with a hardware renderer on the same window.
        if (window && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
            shown = SDL_GetWindowSurface(window);
        if (shown && shown->format->format == SDL_PIXELFORMAT_RGB888) {
            SDL_Texture* tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGB888,
                                                 SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
            // The rows are copied as they are, without conversion, which works because both
            // formats use four bytes a pixel with the colours in the same places. If this fails,
            // the general path below still makes a texture.
            if (tex && SDL_UpdateTexture(tex, nullptr, pixels->pixels, pixels->pitch) == 0)
                return tex;
            if (tex) SDL_DestroyTexture(tex);
        }
    }
    return SDL_CreateTextureFromSurface(sdl_, pixels);
}

SDL_Texture* Renderer::textureOf(Image& image) {
    auto it = textures_.find(image.id());
    if (it == textures_.end()) {
        SDL_Surface* pixels = image.surface();
        SDL_Texture* tex = pixels ? makeTexture(pixels, image.opaque()) : nullptr;
        // A failure is not remembered, so the next draw of this image tries again.
        if (!tex) return nullptr;
        // Only once the texture exists may the pixels go. An image read from a file must then read
        // it again if its pixels are wanted later.
        image.releasePixels();
        it = textures_.emplace(image.id(), Entry{tex, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

bool Renderer::prepareTexture(Image& image) {
    // An existing texture is left as it is, its last-used stamp included.
    if (textures_.count(image.id())) return false;
    if (!textureOf(image)) return false;
    startDriverWork();
    return true;
}

void Renderer::rehearseFill() {
    drawIntoScratch(sdl_, 8, [&] {
        const SDL_FRect box{0, 0, 8, 8};
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderFillRectF(sdl_, &box);
        SDL_RenderFlush(sdl_);
    });
    startDriverWork();
}

void Renderer::rehearseImages(const std::vector<std::shared_ptr<Image>>& images) {
    constexpr int kSide = 8;
    drawIntoScratch(sdl_, kSide, [&] {
        const SDL_FRect box{0, 0, kSide, kSide};
        for (const std::shared_ptr<Image>& image : images) {
            SDL_Texture* tex = image ? textureOf(*image) : nullptr;
            if (!tex) continue;
            // These are the three modes draw can pick for a texture. The last one set stays on it,
            // which is harmless because draw sets the mode before every use.
            for (SDL_BlendMode mode :
                 {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD}) {
                SDL_SetTextureBlendMode(tex, mode);
                SDL_RenderCopyF(sdl_, tex, nullptr, &box);
            }
        }
        SDL_RenderFlush(sdl_);
    });
    startDriverWork();
}

void Renderer::rehearse(const DisplayList& list, const SDL_Rect& clip, int width, int height) {
    // At most one rehearsal target exists at a time. If making the new one fails, rehearsal_ stays
    // null and the two closing methods do nothing.
    endRehearsal();
    rehearsal_ =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!rehearsal_) return;
    drawInto(sdl_, rehearsal_, [&] {
        draw(list, clip);
        SDL_RenderFlush(sdl_);
    });
    startDriverWork();
}

void Renderer::closeRehearsal() {
    if (!rehearsal_) return;
    drawIntoScratch(sdl_, 1, [&] {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        SDL_RenderFlush(sdl_);
    });
    startDriverWork();
}

void Renderer::endRehearsal() {
    if (!rehearsal_) return;
    drawInto(sdl_, rehearsal_, [&] {
        const SDL_Rect one{0, 0, 1, 1};
        Uint32 pixel = 0;
        SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    });
    SDL_DestroyTexture(rehearsal_);
    rehearsal_ = nullptr;
}

void Renderer::startDriverWork() {
    // A GL driver may hold the work until the frame that shows it, which is meant to find it
    // done.
    SDL_RendererInfo info;
    // Six characters are compared so that the OpenGL ES renderers, whose names begin the same way,
    // match too.
    if (SDL_GetRendererInfo(sdl_, &info) == 0 && std::strncmp(info.name, "opengl", 6) == 0)
        if (auto flush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"))) flush();
}

void Renderer::draw(const DisplayList& list, const SDL_Rect& clip, SDL_Surface* direct) {
    ++frame_;
    if (direct && !canAddOnto(direct)) direct = nullptr;
    bool queued = true; // SDL may hold drawing not yet done to the surface
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_RenderSetClipRect(sdl_, &clip);
    static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    const std::vector<SDL_Vertex>& verts = list.vertices();
    for (const DisplayList::Command& cmd : list.commands()) {
        const SDL_Vertex* v = &verts[static_cast<std::size_t>(cmd.firstVertex)];
        SDL_FRect box;
        bool aligned = cmd.quad && sameColour(v, 4) && axisAligned(v, box);
        if (aligned && direct && cmd.imageId && cmd.blend == Blend::Add) {
            const Image& image = *list.images()[static_cast<std::size_t>(cmd.imageSlot)];
            // What SDL has queued must reach the surface before pixels are added by hand, or it
            // would land on top of them later. A run of additive images needs one flush: fill,
            // add, add, fill, add flushes twice.
            if (queued) SDL_RenderFlush(sdl_);
            queued = false;
            int w = static_cast<int>(box.w), h = static_cast<int>(box.h);
            // Sizes are cut to whole pixels, so a box 0.6 wide becomes 0 and is skipped before
            // anything is scaled for it.
            if (w > 0 && h > 0)
                addOnto(direct, clip, static_cast<int>(box.x), static_cast<int>(box.y),
                        premultiplied(image, w, h), w, h, v[0].color);
            continue;
        }
        SDL_Texture* tex = cmd.imageId ? textureFor(list, cmd) : nullptr;
        // An image without a texture is left out, not drawn as an untextured shape.
        if (cmd.imageId && !tex) continue;
        queued = true;
        if (aligned) {
            if (tex) {
                const Image& image = *list.images()[static_cast<std::size_t>(cmd.imageSlot)];
                // Blending can be skipped only if neither the picture nor its tint lets anything
                // through: an opaque picture at alpha 128 still blends.
                bool solid = image.opaque() && v[0].color.a == 255 && cmd.blend == Blend::Alpha;
                SDL_SetTextureBlendMode(tex, solid ? SDL_BLENDMODE_NONE : sdlBlend(cmd.blend));
                SDL_SetTextureColorMod(tex, v[0].color.r, v[0].color.g, v[0].color.b);
                SDL_SetTextureAlphaMod(tex, v[0].color.a);
                SDL_RenderCopyF(sdl_, tex, nullptr, &box);
            } else {
                SDL_SetRenderDrawBlendMode(sdl_, v[0].color.a == 255 ? SDL_BLENDMODE_NONE
                                                                     : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(sdl_, v[0].color.r, v[0].color.g, v[0].color.b,
                                       v[0].color.a);
                SDL_RenderFillRectF(sdl_, &box);
            }
            continue;
        }
        if (tex) {
            SDL_SetTextureBlendMode(tex, sdlBlend(cmd.blend));
            // Geometry carries its colour in the vertices. A tint left on the texture by an
            // earlier copy would multiply into it, so it is reset.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        } else {
            // Untextured geometry blends by the draw blend mode, which a fill may have left off.
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        }
        // A quad's four corners become the triangles 0,1,2 and 0,2,3; other shapes already list
        // three vertices per triangle.
        if (cmd.quad)
            SDL_RenderGeometry(sdl_, tex, v, 4, kQuadIndices, 6);
        else
            SDL_RenderGeometry(sdl_, tex, v, cmd.vertexCount, nullptr, 0);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

// The tint is not part of the key, so a fading picture reuses one entry, while one that changes
// size gets an entry for each size. The reference holds until the entry is evicted or its image is
// gone.
const std::vector<std::uint32_t>& Renderer::premultiplied(const Image& image, int w, int h) {
    auto key = std::make_tuple(image.id(), w, h);
    auto it = premultiplied_.find(key);
    if (it == premultiplied_.end())
        it = premultiplied_.emplace(key, Scaled{premultipliedAt(image.surface(), w, h), frame_})
                 .first;
    it->second.lastUsed = frame_;
    return it->second.pixels;
}

void Renderer::forgetTextures() {
    // The scaled additive pixels stay, since they live in ordinary memory and not on the device.
    for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
    textures_.clear();
}

void Renderer::dropGoneImages() {
    // Taking the ids empties the shared list, so each is handed out once. An id never drawn here
    // matches nothing.
    for (std::uint64_t id : takeGoneImageIds()) {
        if (auto it = textures_.find(id); it != textures_.end()) {
            SDL_DestroyTexture(it->second.texture);
            textures_.erase(it);
        }
        // Keys sort by id first, so this range covers every size stored for the image.
        premultiplied_.erase(premultiplied_.lower_bound({id, INT_MIN, INT_MIN}),
                             premultiplied_.upper_bound({id, INT_MAX, INT_MAX}));
    }
}

void Renderer::evictUnused() {
    // No stamp is ever ahead of frame_, so the unsigned subtraction cannot wrap.
    std::erase_if(premultiplied_, [this](const auto& entry) {
        return frame_ - entry.second.lastUsed > kFramesKept;
    });
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kFramesKept) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
