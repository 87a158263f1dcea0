/*
 * Turns a position into a code and back by way of its head key, written as base 31 digits with the
 * most significant first. Encoding takes only what checkPosition accepts; decoding tests length,
 * characters, check value, key range and board in that order and returns at the first fault. Both
 * directions share checkValue and the alphabet, so changing either breaks codes already given out.
 */
#include "core/share_code.h"

#include "core/head_key.h"

#include <cstdint>

namespace {

constexpr int kBase = 31;
constexpr int kDataLength = kShareCodeLength - 1;
// 14 * 20 = 280 = 9 * 31 + 1: the inverse of the check character's weight.
constexpr int kInverseOfLastWeight = 20;
static_assert(kShareCodeLength * kInverseOfLastWeight % kBase == 1);
// Longer texts are refused by their length alone, before a character is looked at.
constexpr std::size_t kLongestRead = 64;

// The value of a character, or -1.
int valueOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (int v = 0; v < kBase; ++v) {
        if (kShareCodeAlphabet[v] == c) return v;
    }
    return -1;
}

// Solves sum + 14 * c = 0 modulo 31 for c: a sum of 5 leaves 26 to make up, 26 * 20 % 31 = 24, and
// 5 + 14 * 24 = 341 = 11 * 31. Reads the 13 data values only, so the encoder can call it before
// the last one is set.
int checkValue(const int* values) {
    int sum = 0;
    for (int i = 0; i < kDataLength; ++i) sum += (i + 1) * values[i];
    return (kBase - sum % kBase) % kBase * kInverseOfLastWeight % kBase;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::string encodeShareCode(const Board& b) {
    if (!checkPosition(b).ok()) return {};
    std::uint64_t key = headKey(b);
    int values[kShareCodeLength];
    // Filled from the last place, so a small key gets leading zeros, written as '2', and the
    // length stays 14.
    for (int i = kDataLength - 1; i >= 0; --i) {
        values[i] = static_cast<int>(key % kBase);
        key /= kBase;
    }
    values[kDataLength] = checkValue(values);
    std::string code;
    for (int v : values) code += kShareCodeAlphabet[v];
    return code;
}

DecodedCode decodeShareCode(std::string_view text) {
    DecodedCode out;
    // Blanks count towards this limit, as they are trimmed only afterwards.
    if (text.size() > kLongestRead) {
        out.fault = CodeFault::WrongLength;
        out.count = static_cast<int>(kLongestRead) + 1;
        return out;
    }
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) {
        out.fault = CodeFault::Empty;
        return out;
    }
    if (text.size() != kShareCodeLength) {
        out.fault = CodeFault::WrongLength;
        out.count = static_cast<int>(text.size());
        return out;
    }
    int values[kShareCodeLength];
    for (int i = 0; i < kShareCodeLength; ++i) {
        values[i] = valueOf(text[static_cast<std::size_t>(i)]);
        if (values[i] < 0) {
            out.fault = CodeFault::BadCharacter;
            // Counted in the trimmed text, not in the text as given.
            out.where = i;
            return out;
        }
    }
    if (checkValue(values) != values[kDataLength]) {
        out.fault = CodeFault::BadCheck;
        return out;
    }
    // 31^13 exceeds 2^64: a value past the 60 bits of a head key is no position.
    constexpr std::uint64_t kKeyLimit = std::uint64_t{1} << 60;
    std::uint64_t key = 0;
    for (int i = 0; i < kDataLength; ++i) {
        const auto v = static_cast<std::uint64_t>(values[i]);
        // Tested before multiplying, so key * 31 + v can neither reach the limit nor wrap.
        if (key > (kKeyLimit - 1 - v) / kBase) {
            out.fault = CodeFault::NotAPosition;
            out.position.fault = PositionFault::BrokenPiece;
            return out;
        }
        key = key * kBase + v;
    }
    Board b;
    setFromHeadKey(b, key);
    out.position = checkPosition(b);
    // A key whose pieces overlap rebuilds, piece over piece, into some other key's board.
    if (out.position.ok() && headKey(b) != key) out.position.fault = PositionFault::BrokenPiece;
    if (!out.position.ok()) {
        out.fault = CodeFault::NotAPosition;
        return out;
    }
    // Set on success only; a fault returns with the default board.
    out.board = b;
    return out;
}
