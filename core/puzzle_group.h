#pragma once

#include "core/board.h"
#include "core/group_storage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The group of a position: every position its moves can reach (moves can be undone, so any
// position of the group reaches every other), and for each one its distance in moves to the
// nearest solved position of the group. Built once, after which a hint on any position of the
// group, the hardest start and the minimum are look-ups.
//
// The search is done in slices: start() sets it up and each step(budget) works through at
// most `budget` positions, so that a screen can spread a large group over several frames
// (the web build has no threads). Two passes: the first finds the group from the start and
// keeps each position's moves, the second spreads the distances along them outward from
// every solved position at once.
enum class GroupState {
    Idle,         // nothing started
    Searching,    // more steps needed
    Done,         // the group and its distances are known
    TooLarge,     // the group has more than kMaxGroupPositions positions: refused
    NotAPosition, // the board handed to start() is not a position (see checkPosition)
};

struct GroupProgress {
    std::size_t found = 0;   // positions of the group met so far
    std::size_t settled = 0; // positions whose distance is known
    std::size_t worked = 0;  // positions worked through by all steps, both passes
    // 0 to 1000, rising with every step; 1000 only when done. The first pass counts for
    // the first half: the size of a group is not known before it is found.
    int permille = 0;
};

class PuzzleGroup {
public:
    // The most positions a group may have by default: about 11 MB of storage (see
    // GroupStorage), made once and kept for the next search. The largest group met among
    // thousands of random positions has 175,580 positions.
    static constexpr std::size_t kMaxGroupPositions = std::size_t{1} << 18;
    // Positions a step works through in about a millisecond on this machine's kind of core
    // (a few on a busy machine), leaving the rest of a 16.7 ms frame to drawing; the second
    // pass's steps take a fraction of that. While a new storage is made ready, each step
    // also spends about 2 ms on it. A screen may pass less or more.
    static constexpr std::size_t kFrameBudget = 10000;
    // distance() of a position from which the girl cannot get out, and of one that is not
    // of the group (or asked before the search is done).
    static constexpr int kNoWayOut = -1;
    static constexpr int kNotInGroup = -2;

    // A search that refuses groups of more than maxPositions (tests use a small one).
    explicit PuzzleGroup(std::size_t maxPositions = kMaxGroupPositions)
        : maxPositions_(maxPositions) {}
    // A copy holds storage of its own; the storage goes back for the next search at the end.
    PuzzleGroup(const PuzzleGroup& other);
    PuzzleGroup& operator=(const PuzzleGroup& other);
    PuzzleGroup(PuzzleGroup&& other) noexcept;
    PuzzleGroup& operator=(PuzzleGroup&& other) noexcept;
    ~PuzzleGroup();

    // Forgets the last search and starts one from board; the storage is kept for the next.
    GroupState start(const Board& board);
    // Works through at most `budget` positions; returns the state after.
    GroupState step(std::size_t budget);
    // The whole search in one go (tools and tests).
    GroupState run();

    GroupState state() const { return state_; }
    GroupProgress progress() const;

    // Once done:
    std::size_t size() const { return begun_ ? storage_->keys.size() : 0; }
    bool hasWayOut() const { return state_ == GroupState::Done && wayOut_; }
    // Moves from b to the nearest solved position (0 when b is solved), kNoWayOut, or
    // kNotInGroup.
    int distance(const Board& b) const;
    // The distance of the position the search started from.
    int startDistance() const;
    // A position of the group farthest from every solved one; of several, the one with the
    // smallest head key, so that every build picks the same. The start itself when the group
    // has no way out.
    Board hardestStart() const;
    int hardestDistance() const { return hardestDistance_; }
    // A move of b to a position one move nearer the exit: the first such move in the order
    // genMoves lists them. (0, 0) when b is solved, has no way out or is not of the group.
    Move bestMove(const Board& b) const;

    // The bytes the search holds now, and what the largest group allowed would hold.
    std::size_t memoryBytes() const;
    static std::size_t largestGroupBytes();

private:
    static constexpr std::uint16_t kUnset = 0xFFFF;
    static constexpr std::uint32_t kFree = 0;

    std::size_t slotOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    // The index of key, or -1.
    std::int64_t find(std::uint64_t key) const;
    // The index of key, entered unless it is there (fresh tells which); -1 when the group
    // would grow too large.
    std::int64_t enter(std::uint64_t key, bool& fresh);
    void useSlots(std::size_t count);
    void begin();
    // Enters the positions one move from index ix; false when the group grows too large.
    bool expand(std::size_t ix);
    bool firstPass(std::size_t& budget);
    void secondPass(std::size_t budget);
    void refuse();
    int distanceOfKey(std::uint64_t key) const;
    void finish();
    void updatePermille();
    // Where a search stands, apart from its storage: shared by the copy and the move.
    void copySearchState(const PuzzleGroup& other);
    void copyFrom(const PuzzleGroup& other);

    std::size_t maxPositions_;
    GroupState state_ = GroupState::Idle;
    std::uint64_t startKey_ = 0;
    std::unique_ptr<GroupStorage> storage_;
    // Whether the storage holds this search's positions (not after a refusal).
    bool begun_ = false;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t windowBase_ = 0; // the index whose masks are window[0]
    std::size_t expanded_ = 0;   // first pass: keys expanded so far
    std::size_t settled_ = 0;    // second pass: order expanded so far
    bool secondPass_ = false;
    bool wayOut_ = false;
    std::uint64_t hardestKey_ = 0;
    int hardestDistance_ = 0;
    int permille_ = 0;
};
