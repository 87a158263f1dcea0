#pragma once

#include "game/piece.h"
#include "platform/nodes/frame_node.h"
#include "platform/nodes/layer.h"

// The frame over the piece under the keyboard cursor: shown from the first board key to the
// next touch, in another colour while a piece is picked up, and never while the ring over the
// buttons shows.
class BoardCursor {
public:
    void build(platform::Layer& screen);

    bool shown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }

    // Over `piece` (its picture, so it follows a slide); hidden when there is none or while
    // `blocked` (a box or the result dialog open).
    void place(const Piece* piece, bool holding, bool blocked);

    platform::FrameNode* marker() const { return marker_.get(); }

private:
    platform::Ref<platform::FrameNode> marker_;
    bool shown_ = false;
};
