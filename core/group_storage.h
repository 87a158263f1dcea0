#pragma once

#include "core/kept_array.h"
#include "core/move_masks.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

// The arrays of a whole-group search, sized once for the largest group its search allows and
// handed from one search to the next: a search step then writes only to memory the process
// has used before, where touching a fresh page can cost tens of microseconds (and growing the
// heap in a browser more). A new set is made ready in time-boxed slices, ahead of what the
// search uses of it.
struct GroupStorage {
    explicit GroupStorage(std::size_t maxPositions);

    std::size_t maxPositions;
    // Index -> head key, in the order the first pass found them: also that pass's queue.
    KeptArray<std::uint64_t> keys;
    // Open addressing by head key: index + 1, or 0 for a free slot, over the capacity (its
    // size() stays 0). Only a prefix is in use at a time (see PuzzleGroup); the rest is kept
    // for larger groups.
    KeptArray<std::uint32_t> slots;
    // The prefix of slots that may hold entries of the last search.
    std::size_t slotsDirty = 0;
    // Index -> moves to the nearest solved position.
    KeptArray<std::uint16_t> distances;
    // The second pass's queue of indexes, seeded with the solved positions.
    KeptArray<std::uint32_t> order;
    // The moves of each position as the indexes they lead to: those of index i are
    // edges[firstEdge[i]] up to edges[firstEdge[i + 1]].
    KeptArray<std::uint32_t> firstEdge;
    KeptArray<std::uint32_t> edges;
    // The positions found but not yet expanded, from windowBase on.
    struct Pending {
        MoveMasks masks;
        std::uint32_t parent; // the index it was first reached from
    };
    KeptArray<Pending> window;

    // The lists only a search in progress needs (its queues and the moves it found) are given
    // back once it is done, so that a finished group holds no more than it answers from; the
    // next search sets them aside again and prepare() makes them ready.
    void releaseSearchLists();
    void reserveSearchLists();

    // Touches pages beyond what is in use for about `slice` of time; true once all of them
    // are.
    bool prepare(std::chrono::microseconds slice);
    bool ready() const;
    // The positions whose lists prepare() makes ready.
    std::size_t readyPositions() const;

    std::size_t bytes() const;
    static std::size_t bytesFor(std::size_t maxPositions);

    // A set for maxPositions: a kept one when there is one large enough, else a new one.
    static std::unique_ptr<GroupStorage> take(std::size_t maxPositions);
    // Keeps a set for the next search (a few are kept; the rest are released).
    static void giveBack(std::unique_ptr<GroupStorage> storage);
};
