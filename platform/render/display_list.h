#pragma once

#include "platform/render/geometry.h"

#include <SDL.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Image;

enum class Blend { Alpha, Add };

// One frame's drawing, already in window pixels. Built from the node tree every frame and
// compared with the last one, so a frame where nothing changed is not drawn at all.
class DisplayList {
public:
    struct Command {
        std::uint64_t imageId; // 0 for a solid fill
        int imageSlot;         // index into images(), -1 for a solid fill
        Blend blend;
        bool quad; // 4 vertices: top-left, top-right, bottom-right, bottom-left (in pixels)
        int firstVertex, vertexCount;
        friend bool operator==(const Command&, const Command&) = default;
    };

    void clear();
    // `corners` are the image's top-left, top-right, bottom-right, bottom-left in pixels.
    void addImage(const std::shared_ptr<Image>& image, const Vec2 corners[4], Color tint,
                  Blend blend);
    void addSolidQuad(const Vec2 corners[4], Color color);
    // A convex polygon in pixels, filled as a triangle fan.
    void addSolidPolygon(const std::vector<Vec2>& points, Color color);

    const std::vector<Command>& commands() const { return commands_; }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<std::shared_ptr<Image>>& images() const { return images_; }
    bool sameAs(const DisplayList& other) const;

private:
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<std::shared_ptr<Image>> images_;
};

// What nodes draw with: places their content through their world transform (design units)
// and the view's map to pixels. Custom drawing uses the transform stack and solidRect.
class Canvas {
public:
    Canvas(DisplayList& out, Affine designToPixel, float pixelsPerUnit);

    // Draws above the world transform, below the pixel map: used for scene transitions.
    void setSceneTransform(const Affine& t);

    // The image stretched over the box (0, 0)-(box) of a node's local space.
    void image(const std::shared_ptr<Image>& image, const Affine& world, Size box, Color tint,
               Blend blend = Blend::Alpha);
    // An image over an explicit local rectangle (x0, y0)-(x1, y1), y up.
    void imageRect(const std::shared_ptr<Image>& image, const Affine& world, Vec2 lowerLeft,
                   Vec2 upperRight, Color tint, Blend blend);
    void rect(const Affine& world, Vec2 lowerLeft, Vec2 upperRight, Color color);
    void polygon(const Affine& world, const std::vector<Vec2>& points, Color color);

    // Pixels per design unit for content drawn with `world`: text is rasterised at this.
    float rasterScale(const Affine& world) const { return pixelsPerUnit_ * world.maxAxisScale(); }
    // At most `count` texts are rasterised while this frame is laid out (no limit by default):
    // a start-up in short steps lays a frame out several times until every text is done.
    void limitRasters(int count) { rastersLeft_ = count; }
    // Asked by a text before it rasterises; false once the limit is reached, and the frame is
    // then one with texts missing.
    bool mayRasterise();
    bool textsMissing() const { return textsMissing_; }

    // Custom drawing: a current transform (design units) that push saves, load replaces
    // and pop restores; solidRect fills the rectangle between two corners through it.
    void pushTransform();
    void loadTransform(const Affine& t);
    void popTransform();
    const Affine& currentTransform() const { return current_; }
    void solidRect(Vec2 origin, Vec2 destination, Color color);

private:
    Vec2 toPixel(const Affine& world, Vec2 p) const;

    DisplayList& out_;
    Affine designToPixel_;
    Affine sceneTransform_;
    Affine toPixels_;
    float pixelsPerUnit_;
    Affine current_;
    std::vector<Affine> stack_;
    int rastersLeft_ = -1;
    bool textsMissing_ = false;
};

} // namespace platform
