#include "core/share_code.h"

#include "core/head_key.h"

#include <algorithm>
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

bool isLookAlike(char c) {
    switch (c) {
    case '0':
    case 'O':
    case 'o':
    case '1':
    case 'I':
    case 'i':
    case 'L':
    case 'l':
        return true;
    default:
        return false;
    }
}

std::string codeInText(std::string_view text, std::size_t limit) {
    auto isCodeCharacter = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // The run of code characters from `from` on, blanks and dashes between them dropped.
    auto runFrom = [&](std::string_view from) {
        std::string code;
        for (char c : from) {
            if (code.size() >= limit) break;
            if (c == ' ' || c == '-') continue;
            if (!isCodeCharacter(c)) break;
            code += upper(c);
        }
        return code;
    };
    // A link: its code follows the last "p=".
    if (const std::size_t at = text.rfind("p="); at != std::string_view::npos)
        return runFrom(text.substr(at + 2));
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    const std::string_view trimmed = text.substr(first, last - first + 1);
    // The code alone, perhaps written in groups.
    bool alone = true;
    for (char c : trimmed) alone = alone && (isCodeCharacter(c) || c == ' ' || c == '-');
    if (alone) return runFrom(trimmed);
    // A message around it: the first word of a code's length.
    std::size_t at = 0;
    while (at < trimmed.size()) {
        const std::size_t end = std::min(trimmed.find_first_of(" \t\r\n", at), trimmed.size());
        std::string_view word = trimmed.substr(at, end - at);
        while (!word.empty() && !isCodeCharacter(word.front())) word.remove_prefix(1);
        while (!word.empty() && !isCodeCharacter(word.back())) word.remove_suffix(1);
        const std::string code = runFrom(word);
        if (code.size() == static_cast<std::size_t>(kShareCodeLength) && code.size() == word.size())
            return code;
        at = end + 1;
    }
    // None: the text as it is, for the reading to say what is wrong with it.
    return std::string(trimmed.substr(0, limit));
}
