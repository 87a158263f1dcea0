#pragma once

#include "core/board.h"
#include "platform/nodes/node.h"

// A small drawing of a position: the board's wood, each piece a block in its shape's colour,
// the girl in pink. One piece may be ringed in red (the one the player moved) and one in
// green (the one a shortest path would move). Its lower-left corner is its position.
class MiniBoard : public platform::Node {
public:
    static std::unique_ptr<MiniBoard> create(float cell);

    // Heads of the pieces to ring; -1 for none.
    void show(const Board& board, int redHead = -1, int greenHead = -1);
    const Board& board() const { return board_; }

    void draw(platform::Canvas& canvas, const platform::Affine& world) override;
    const char* kind() const override { return "mini-board"; }
    std::string detail() const override { return board_.text(); }

private:
    void ring(platform::Canvas& canvas, const platform::Affine& world, int head,
              platform::Color color) const;

    float cell_ = 0;
    Board board_;
    int red_ = -1, green_ = -1;
};
