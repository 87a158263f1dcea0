#include "core/search_memo.h"

int SearchMemo::find(std::uint64_t hash) const {
    if (!byHeadKey_) return table_.find(hash);
    // A hash that is not one of a well-formed position of this digit count rebuilds into a
    // board with another hash, or into one that is not in the table.
    Board b;
    b.setFromHash(nDigits_, hash);
    if (b.hash() != hash) return kAbsent;
    const std::uint64_t key = headKey(b);
    const int depth = table_.find(key);
    return depth != kAbsent && hashOfHeadKey(key) == hash ? depth : kAbsent;
}
