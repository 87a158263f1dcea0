#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Position key -> depth, as one flat open-addressing table with linear probing. The solver
// fills it once per hint; clearing keeps the storage, so repeated hints allocate nothing.
// Keys (position hashes or head keys) use at most 60 bits, so the all-ones value marks a free
// slot.
class PositionMemo {
public:
    static constexpr int kAbsent = -1;

    PositionMemo() = default;

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return keys_.size(); }

    // The depth stored for key, or kAbsent.
    int find(std::uint64_t key) const {
        if (keys_.empty()) return kAbsent;
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask_) {
            if (keys_[i] == key) return depths_[i];
            if (keys_[i] == kFree) return kAbsent;
        }
    }
    bool contains(std::uint64_t key) const { return find(key) != kAbsent; }

    // Enters key with depth unless it is there already (then its depth stays); true when
    // entered.
    [[gnu::always_inline]] bool insert(std::uint64_t key, int depth) {
        if (key == kFree) return false;
        makeRoom(1);
        return insertAt(slotOf(key), key, depth);
    }

    // Room for `more` entries beyond the present ones without growing, so that a run of
    // insertAt calls needs no check of its own.
    void makeRoom(std::size_t more) {
        if ((size_ + more) * 2 > keys_.size()) reserve(size_ + more);
    }

    // Fibonacci hashing: the multiply spreads the low, densely used digits over the top bits.
    std::size_t slotOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    // insert for a key whose slotOf is slot, after makeRoom; key must not be the free mark.
    [[gnu::always_inline]] bool insertAt(std::size_t slot, std::uint64_t key, int depth) {
        std::uint64_t* keys = keys_.data();
        std::size_t i = slot;
        while (keys[i] != kFree) {
            if (keys[i] == key) return false;
            i = (i + 1) & mask_;
        }
        keys[i] = key;
        depths_.data()[i] = depth;
        touched_.push_back(static_cast<std::uint32_t>(i));
        ++size_;
        return true;
    }

    void clear();
    // Room for n entries without growing.
    void reserve(std::size_t n);
    // Works toward room for n entries without growing, writing about `bytes` of storage the
    // process may never have touched: the larger table is filled beside the one in use and
    // taken on once whole. True once there is room. For making a search's storage ready over
    // several frames, so that the search itself meets no fresh page.
    bool prepare(std::size_t n, std::size_t bytes);

    // Warms the cache line that a later lookup starting at slot will read.
    [[gnu::always_inline]] void prefetchSlot(std::size_t slot) const {
        __builtin_prefetch(keys_.data() + slot);
    }

    template <class F> void forEach(F&& f) const {
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i] != kFree) f(keys_[i], depths_[i]);
        }
    }

private:
    static constexpr std::uint64_t kFree = ~std::uint64_t{0};

    void rehash(std::size_t slots);
    // Takes on keys and depths (all free, of a power-of-two size) as the table, entering the
    // present entries again.
    void adopt(std::vector<std::uint64_t>& keys, std::vector<int>& depths);

    std::vector<std::uint64_t> keys_;
    std::vector<int> depths_;
    // Every slot written since the last clear, so that clearing after a small search does not
    // sweep the whole table.
    std::vector<std::uint32_t> touched_;
    // The larger table prepare() is filling.
    std::vector<std::uint64_t> nextKeys_;
    std::vector<int> nextDepths_;
    std::vector<std::uint32_t> nextTouched_;
    std::size_t size_ = 0;
    std::size_t mask_ = 0;
    int shift_ = 64;
};
