#pragma once

#include "levels/global.h"
#include "platform/engine/engine.h"
#include "select/grid_geometry.h"

#include <string>
#include <vector>

// The cells of every level at once, five pages side by side; the level selection screen
// turns pages by moving this whole layer. Each cell shows its number, a lock while locked
// and a star image once cleared, all following the record string in the play context, which
// the grid only reads. Every frame it draws each page's background and a square behind the
// level played last.
class QListLayer : public platform::Layer {
public:
    // The grid follows the record and mode of `ctx`, which it only reads.
    explicit QListLayer(const Global& ctx) : ctx_(ctx) {}
    ~QListLayer() override;
    bool init() override;
    void draw(platform::Canvas& canvas, const platform::Affine& world) override;

    // The centre of level ix's cell in this layer's space.
    platform::Vec2 qixToPos(int ix) const;
    // Number colour and place, and the lock, from the record.
    void updateQNumber(int ix);
    // The star image from the record.
    void updateStars(int ix);
    void updateAllQuestions();
    // Asked only for cleared levels ('0' to '3').
    std::string starPngName(char ch) const;

    // What the cells are made of, for the screen's tests.
    const platform::Ref<platform::Label>& numberOf(int ix) const { return qNumbers[at(ix)]; }
    const platform::Ref<platform::Sprite>& lockOf(int ix) const { return locks[at(ix)]; }
    const platform::Ref<platform::Sprite>& starOf(int ix) const { return stars[at(ix)]; }
    int cellCount() const { return static_cast<int>(qNumbers.size()); }

private:
    bool hasCell(int ix) const { return ix >= 0 && ix < cellCount() && qNumbers[at(ix)]; }
    static std::size_t at(int ix) { return static_cast<std::size_t>(ix); }
    void addLock(int ix);
    void addStar(int ix, int z);

    const Global& ctx_;
    // Worked out once: under show-all the visible area never changes.
    GridGeometry geo_;
    float visibleWidth_ = 0;
    std::vector<platform::Ref<platform::Sprite>> stars;
    std::vector<platform::Ref<platform::Label>> qNumbers;
    std::vector<platform::Ref<platform::Sprite>> locks;
};
