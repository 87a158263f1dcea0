#pragma once

#include "core/board.h"
#include "game/piece.h"
#include "platform/nodes/layer.h"
#include "platform/nodes/ref.h"

#include <array>
#include <optional>

// The pictures of the pieces on the board, one per head index, moved in step with the board:
// built for each level, slid by undo, redo, hints and keys, and carried by a finger.
class BoardPieces {
public:
    // Removes the pieces of the level before and adds one per piece of `board` to `screen`,
    // each with a silhouette drawn from g_mt when `silhouettes` is on (the girl has none).
    void build(platform::Layer& screen, const Board& board, bool silhouettes);

    // The piece whose head is at `slot`; none for a piece a finger holds.
    Piece* at(int slot) const;
    const platform::Ref<Piece>& girl() const { return girl_; }

    // Moves the picture of slot `from` to slot `to` with a straight slide.
    Piece* slide(int from, int to, double seconds);

    // The finger takes the piece at `ix` out of its slot: where it stands now, if any.
    std::optional<platform::Vec2> pickUp(int ix);
    void follow(platform::Vec2 position);
    // The held piece snaps to `centre` over `seconds` and goes into slot `head`; false when
    // no piece is held.
    bool drop(int head, platform::Vec2 centre, double seconds);
    // The board under the held piece is gone.
    void forgetHeld() { held_ = {}; }

private:
    std::array<platform::Ref<Piece>, kCellCount> pieces_, levelPieces_;
    platform::Ref<Piece> held_;
    platform::Ref<Piece> girl_;
};
