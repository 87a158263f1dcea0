#include "core/group_storage.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <vector>

namespace {

// The moves of a position average about four in the largest groups (two empty cells); groups
// with more empty cells are far smaller. More than this grows the array.
constexpr std::size_t kEdgesPerPosition = 4;
// The lists are made ready for groups up to about the largest met (175,580 positions), the
// table for the largest allowed: a larger group touches the rest as it grows, and the game's
// memory holds no pages that no group met needs.
constexpr std::size_t kReadyPositions = std::size_t{3} << 16;
// The widest first-pass frontier of the largest group is about 4,300 positions.
constexpr std::size_t kWindow = std::size_t{1} << 14;

std::size_t slotsFor(std::size_t maxPositions) {
    return std::bit_ceil(std::max<std::size_t>(2 * maxPositions, 16));
}

// Sets kept for the next searches: a screen's search and the copy a game plays with. Never
// destroyed, since a group held by a static object may give its set back at exit.
constexpr std::size_t kKept = 2;
struct KeptSets {
    std::mutex lock;
    std::vector<std::unique_ptr<GroupStorage>> sets;
};
KeptSets& kept() {
    static KeptSets* const all = new KeptSets;
    return *all;
}

} // namespace

GroupStorage::GroupStorage(std::size_t most)
    : maxPositions(most), keys(most), slots(slotsFor(most)), distances(most) {
    reserveSearchLists();
}

void GroupStorage::releaseSearchLists() {
    order.release();
    firstEdge.release();
    edges.release();
    window.release();
}

void GroupStorage::reserveSearchLists() {
    order.reserve(maxPositions);
    firstEdge.reserve(maxPositions + 1);
    edges.reserve(kEdgesPerPosition * maxPositions);
    window.reserve(std::min(kWindow, maxPositions));
}

bool GroupStorage::ready() const {
    const std::size_t n = readyPositions();
    return slots.warmed() && keys.warmed(n) && distances.warmed(n) && order.warmed(n) &&
           firstEdge.warmed(n + 1) && edges.warmed(kEdgesPerPosition * n) && window.warmed();
}

std::size_t GroupStorage::readyPositions() const {
    return std::min(maxPositions, kReadyPositions);
}

bool GroupStorage::prepare(std::chrono::microseconds slice) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + slice;
    // 64 KiB of an array at a time, the clock read between.
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    // The table first: a group's growth doubles it in one step.
    while (!slots.warm(kChunk)) {
        if (Clock::now() >= until) return false;
    }
    const std::size_t n = readyPositions();
    for (;;) {
        bool all = keys.warm(kChunk, n);
        all = distances.warm(kChunk, n) && all;
        all = window.warm(kChunk) && all;
        all = firstEdge.warm(kChunk, n + 1) && all;
        all = edges.warm(kChunk, kEdgesPerPosition * n) && all;
        all = order.warm(kChunk, n) && all;
        if (all) return true;
        if (Clock::now() >= until) return false;
    }
}

std::size_t GroupStorage::bytes() const {
    return keys.capacity() * sizeof(std::uint64_t) + slots.capacity() * sizeof(std::uint32_t) +
           distances.capacity() * sizeof(std::uint16_t) +
           (order.capacity() + firstEdge.capacity() + edges.capacity()) * sizeof(std::uint32_t) +
           window.capacity() * sizeof(Pending);
}

std::size_t GroupStorage::bytesFor(std::size_t maxPositions) {
    return maxPositions * (sizeof(std::uint64_t) + sizeof(std::uint16_t) +
                           (2 + kEdgesPerPosition) * sizeof(std::uint32_t)) +
           sizeof(std::uint32_t) * (1 + slotsFor(maxPositions)) +
           std::min(kWindow, maxPositions) * sizeof(Pending);
}

std::unique_ptr<GroupStorage> GroupStorage::take(std::size_t maxPositions) {
    {
        const std::lock_guard<std::mutex> hold(kept().lock);
        auto& sets = kept().sets;
        // The smallest kept set that is large enough, so that a small search leaves the large
        // set to a large one.
        auto best = sets.end();
        for (auto it = sets.begin(); it != sets.end(); ++it) {
            if ((*it)->maxPositions >= maxPositions &&
                (best == sets.end() || (*it)->maxPositions < (*best)->maxPositions))
                best = it;
        }
        if (best != sets.end()) {
            std::unique_ptr<GroupStorage> found = std::move(*best);
            sets.erase(best);
            return found;
        }
    }
    return std::make_unique<GroupStorage>(maxPositions);
}

void GroupStorage::giveBack(std::unique_ptr<GroupStorage> storage) {
    if (!storage) return;
    const std::lock_guard<std::mutex> hold(kept().lock);
    auto& sets = kept().sets;
    if (sets.size() < kKept) sets.push_back(std::move(storage));
}
