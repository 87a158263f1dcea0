/*
 * Keeps one picture per piece in step with the board, in a slot per head index. build fills the
 * slots from a board, slide moves a picture between slots and animates it, and pickUp, follow and
 * drop carry one picture outside the slots while a finger has it. A slot changes at once and its
 * picture catches up by an action, so lookups match the board even during a slide.
 */
#include "game/board_pieces.h"

#include "game/shared_random.h"
#include "platform/access/access_prefs.h"
#include "platform/actions/moves.h"
#include "play/board_geometry.h"
#include "ui/ui_kit.h"

#include <string>

using namespace platform;

namespace {

struct Silhouette {
    const char* prefix;
    unsigned count;
    float base;
    Vec2 place;
};

// By shape 2 to 7.
const Silhouette kSilhouettes[6] = {
    {"S2x1-", 4, 350, {0, 0}},      {"S1x2-", 6, 175, {0, 0}},     {"S1x1-", 4, 175, {0, 0}},
    {"S1x2-", 6, 175, {-87.5f, 0}}, {"S1x2-", 6, 175, {87.5f, 0}}, {"S1x3-", 2, 175, {0, 0}},
};

std::size_t slotOf(int slot) {
    return static_cast<std::size_t>(slot);
}

} // namespace

void BoardPieces::build(Layer& screen, const Board& board, bool silhouettes) {
    // levelPieces_ has the level's pieces whatever became of their slots. A held piece is missing
    // from pieces_, so clearing by pieces_ would leave it on the screen.
    for (Ref<Piece>& piece : levelPieces_)
        if (piece) piece->removeFromParent();
    pieces_.fill({});
    levelPieces_.fill({});
    girl_ = {};
    for (int i = kFirstCell; i <= kLastCell; ++i) {
        const std::uint8_t shape = board.cells[i];
        // The shape test also keeps shape - 2 within the six silhouettes.
        if (!isPlayingCell(i) || shape < 1 || shape > 7) continue;
        const boardgeo::CellSize cells = boardgeo::shapeCells(shape);
        auto node = Piece::create(boardgeo::kCell * static_cast<float>(cells.w),
                                  boardgeo::kCell * static_cast<float>(cells.h), shape);
        node->setPosition(pieceCentre(i, shape));
        Ref<Piece> ref = screen.addChild(std::move(node), 0);
        if (shape == 1) {
            girl_ = ref;
        } else if (silhouettes) {
            const Silhouette& sil = kSilhouettes[shape - 2];
            const std::string file =
                std::string(sil.prefix) + std::to_string(1 + g_mt() % sil.count) + ".png";
            if (auto picture = addSprite(*ref, file, sil.place, 0, 0, 0)) {
                // base is a width: shape 2 comes out 350 * 0.75 = 262.5 wide whatever the image's
                // own size.
                const float w = picture->contentSize().width;
                if (w > 0) picture->setScale(sil.base / w * 0.75f);
            }
        }
        pieces_[slotOf(i)] = ref;
        levelPieces_[slotOf(i)] = ref;
    }
}

Piece* BoardPieces::at(int slot) const {
    if (slot < 0 || slot >= kCellCount) return nullptr;
    return pieces_[slotOf(slot)].get();
}

Piece* BoardPieces::slide(int from, int to, double seconds) {
    Piece* piece = at(from);
    if (!piece || to < 0 || to >= kCellCount) return nullptr;
    // `to` is filled before `from` is emptied, so the two must differ.
    pieces_[slotOf(to)] = pieces_[slotOf(from)];
    pieces_[slotOf(from)] = {};
    using boardgeo::gridColumn, boardgeo::gridRow;
    // Rows count downwards and y upwards: from row 1 to row 2 gives 1 - 2 = -1 cell, a move down.
    const Vec2 by{static_cast<float>(gridColumn(to) - gridColumn(from)) * boardgeo::kCell,
                  static_cast<float>(gridRow(from) - gridRow(to)) * boardgeo::kCell};
    piece->runAction(MoveBy::create(glideSeconds(seconds), by));
    return piece;
}

std::optional<Vec2> BoardPieces::pickUp(int ix) {
    Piece* piece = at(ix);
    if (!piece) return std::nullopt;
    held_ = pieces_[slotOf(ix)];
    pieces_[slotOf(ix)] = {};
    // A snap or slide still under way would pull the piece away from the finger.
    piece->stopAllActions();
    return piece->position();
}

void BoardPieces::follow(Vec2 position) {
    if (held_) held_->setPosition(position);
}

bool BoardPieces::drop(int head, Vec2 centre, double seconds) {
    if (!held_) return false;
    // Relative, so the girl's slide out through the exit, started in the same release, adds
    // to it instead of being cut short when the snap lands.
    held_->runAction(MoveBy::create(glideSeconds(seconds), centre - held_->position()));
    // With a head off the board the picture still snaps but joins no slot; levelPieces_ keeps it
    // for the next build to remove.
    if (head >= 0 && head < kCellCount) pieces_[slotOf(head)] = held_;
    held_ = {};
    return true;
}
