/*
 * Turns drawing calls into one flat vertex array and a list of commands that index into it, in the
 * order of the calls. Canvas takes local points through the node's world transform, the scene
 * transform and the pixel map, then passes the corners to DisplayList. That drops fully
 * transparent shapes and gives each distinct image one slot.
 */
#include "platform/render/display_list.h"

#include "platform/render/image.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

SDL_Vertex vertex(Vec2 p, Color c, float u, float v) {
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{u, v}};
}

} // namespace

void DisplayList::clear() {
    commands_.clear();
    vertices_.clear();
    images_.clear();
}

void DisplayList::addImage(const std::shared_ptr<Image>& image, const Vec2 corners[4], Color tint,
                           Blend blend) {
    if (!image || tint.a == 0) return;
    int slot = -1;
    // Searching from the newest slot ends at once for a run of draws with the image added last.
    for (std::size_t i = images_.size(); i-- > 0;)
        if (images_[i] == image) {
            slot = static_cast<int>(i);
            break;
        }
    if (slot < 0) {
        slot = static_cast<int>(images_.size());
        // The shared pointer keeps the image alive until the list is cleared.
        images_.push_back(image);
    }
    // The command goes in before its vertices, while the array's size is still the index of the
    // first one.
    commands_.push_back({image->id(), slot, blend, true, static_cast<int>(vertices_.size()), 4});
    vertices_.push_back(vertex(corners[0], tint, 0, 0));
    vertices_.push_back(vertex(corners[1], tint, 1, 0));
    vertices_.push_back(vertex(corners[2], tint, 1, 1));
    vertices_.push_back(vertex(corners[3], tint, 0, 1));
}

void DisplayList::addSolidQuad(const Vec2 corners[4], Color color) {
    if (color.a == 0) return;
    commands_.push_back({0, -1, Blend::Alpha, true, static_cast<int>(vertices_.size()), 4});
    for (int i = 0; i < 4; ++i) vertices_.push_back(vertex(corners[i], color, 0, 0));
}

// Every triangle starts at the first point, so n points give n - 2 triangles: five points become
// three triangles with nine vertices.
void DisplayList::addSolidPolygon(const std::vector<Vec2>& points, Color color) {
    if (color.a == 0 || points.size() < 3) return;
    int first = static_cast<int>(vertices_.size());
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        vertices_.push_back(vertex(points[0], color, 0, 0));
        vertices_.push_back(vertex(points[i], color, 0, 0));
        vertices_.push_back(vertex(points[i + 1], color, 0, 0));
    }
    commands_.push_back(
        {0, -1, Blend::Alpha, false, first, static_cast<int>(vertices_.size()) - first});
}

// Commands carry the image ids, so a changed picture counts as a difference even when the geometry
// is equal. Vertices are compared byte by byte, which works because SDL_Vertex holds floats and
// colour bytes without padding.
bool DisplayList::sameAs(const DisplayList& other) const {
    return commands_ == other.commands_ && vertices_.size() == other.vertices_.size() &&
           (vertices_.empty() || std::memcmp(vertices_.data(), other.vertices_.data(),
                                             vertices_.size() * sizeof(SDL_Vertex)) == 0);
}

Canvas::Canvas(DisplayList& out, Affine designToPixel, float pixelsPerUnit)
    : out_(out), designToPixel_(designToPixel), toPixels_(designToPixel),
      pixelsPerUnit_(pixelsPerUnit) {}

// A negative count means no limit and is never decremented. With a limit of 2, two calls return
// true; the third returns false and marks the frame as incomplete.
bool Canvas::mayRasterise() {
    if (rastersLeft_ == 0) {
        textsMissing_ = true;
        return false;
    }
    if (rastersLeft_ > 0) --rastersLeft_;
    return true;
}

void Canvas::setSceneTransform(const Affine& t) {
    sceneTransform_ = t;
    // Combined once here rather than for each point. It starts from the stored pixel map, so a
    // second call replaces the earlier scene transform instead of adding to it.
    toPixels_ = designToPixel_ * sceneTransform_;
}

Vec2 Canvas::toPixel(const Affine& world, Vec2 p) const {
    return toPixels_.apply(world.apply(p));
}

void Canvas::image(const std::shared_ptr<Image>& img, const Affine& world, Size box, Color tint,
                   Blend blend) {
    imageRect(img, world, {0, 0}, {box.width, box.height}, tint, blend);
}

void Canvas::imageRect(const std::shared_ptr<Image>& img, const Affine& world, Vec2 ll, Vec2 ur,
                       Color tint, Blend blend) {
    // Local y points up, so the top corners take ur.y. The order has to match the texture
    // coordinates that addImage assigns.
    Vec2 corners[4] = {toPixel(world, {ll.x, ur.y}), toPixel(world, {ur.x, ur.y}),
                       toPixel(world, {ur.x, ll.y}), toPixel(world, {ll.x, ll.y})};
    out_.addImage(img, corners, tint, blend);
}

void Canvas::rect(const Affine& world, Vec2 ll, Vec2 ur, Color color) {
    Vec2 corners[4] = {toPixel(world, {ll.x, ur.y}), toPixel(world, {ur.x, ur.y}),
                       toPixel(world, {ur.x, ll.y}), toPixel(world, {ll.x, ll.y})};
    out_.addSolidQuad(corners, color);
}

void Canvas::polygon(const Affine& world, const std::vector<Vec2>& points, Color color) {
    std::vector<Vec2> pixels;
    pixels.reserve(points.size());
    for (Vec2 p : points) pixels.push_back(toPixel(world, p));
    out_.addSolidPolygon(pixels, color);
}

// The current transform stays in force after the push, until loadTransform replaces it.
void Canvas::pushTransform() {
    stack_.push_back(current_);
}

void Canvas::loadTransform(const Affine& t) {
    current_ = t;
}

void Canvas::popTransform() {
    // A pop without a matching push leaves the current transform alone.
    if (stack_.empty()) return;
    current_ = stack_.back();
    stack_.pop_back();
}

void Canvas::solidRect(Vec2 origin, Vec2 destination, Color color) {
    // The two corners may come in any order: (5, 1) and (2, 4) become (2, 1) and (5, 4).
    Vec2 ll{std::min(origin.x, destination.x), std::min(origin.y, destination.y)};
    Vec2 ur{std::max(origin.x, destination.x), std::max(origin.y, destination.y)};
    rect(current_, ll, ur, color);
}

} // namespace platform
