#pragma once

#include "core/board.h"
#include "core/head_key.h"
#include "core/position_memo.h"

#include <cstddef>
#include <cstdint>

// The solver's memo, read by position hash. The search keys its table by head key when it
// can, which makes a child's key two digit writes away from its parent's; lookups by hash
// translate, so readers see position hashes either way.
class SearchMemo {
public:
    static constexpr int kAbsent = PositionMemo::kAbsent;

    std::size_t size() const { return table_.size(); }

    // The depth stored for the position with this hash, or kAbsent.
    int find(std::uint64_t hash) const;
    bool contains(std::uint64_t hash) const { return find(hash) != kAbsent; }

    // The depth stored for this position, or kAbsent.
    int find(const Board& b) const { return table_.find(byHeadKey_ ? headKey(b) : b.hash()); }

    // Calls f(hash, depth) for every entry.
    template <class F> void forEach(F&& f) const {
        table_.forEach(
            [&](std::uint64_t key, int depth) { f(byHeadKey_ ? hashOfHeadKey(key) : key, depth); });
    }

    void clear() { table_.clear(); }
    // See PositionMemo::prepare.
    bool prepare(std::size_t n, std::size_t bytes) { return table_.prepare(n, bytes); }

    // Empties the memo for a search whose positions have nDigits digits, keyed by head key or
    // by hash.
    PositionMemo& restart(int nDigits, bool byHeadKey) {
        table_.clear();
        nDigits_ = nDigits;
        byHeadKey_ = byHeadKey;
        return table_;
    }

private:
    PositionMemo table_;
    int nDigits_ = 0;
    bool byHeadKey_ = false;
};
