/*
 * Keeps the player's puzzles as four parallel texts in the settings store, where the same place in
 * each belongs to the same puzzle. A change loads the whole list, checks the index or the room
 * left, alters the list and hands it to storeSavedPuzzles, which writes all four texts. No copy is
 * held between calls, so an index is good only until the list next changes. Codes, minimums and
 * best counts end in commas, while stars take one character each.
 */
#include "levels/saved_puzzles.h"

#include "core/share_code.h"
#include "levels/store_keys.h"
#include "platform/store/settings_store.h"

#include <algorithm>

namespace {

platform::SettingsStore& store() {
    return platform::settingsStore();
}

// A minimum proven impossible is written as this instead of a number.
constexpr char kImpossibleMark = 'x';
constexpr char kNotPassed = '-';
// Larger stored counts are damage, read as "not known".
constexpr int kLargestCount = 100000;

// The first kMaxSavedPuzzles entries of a list whose entries each end in ','; a long text
// is not read past them.
std::vector<std::string> entries(const std::string& text) {
    // An empty entry is kept, since dropping it would move the later ones to other puzzles. The
    // last entry may lack its comma, and each is cut to 64 characters.
    std::vector<std::string> out;
    std::size_t from = 0;
    while (out.size() < static_cast<std::size_t>(kMaxSavedPuzzles) && from < text.size()) {
        const std::size_t comma = text.find(',', from);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        out.push_back(text.substr(from, std::min<std::size_t>(end - from, 64)));
        from = end + 1;
    }
    return out;
}

// Reads the digits up to the first other character: "12a" gives 12, and empty text gives 0.
// Stopping at the limit also keeps n from overflowing on a long run of digits.
int countOf(const std::string& entry) {
    long long n = 0;
    for (char c : entry) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        if (n > kLargestCount) return 0;
    }
    return static_cast<int>(n);
}

std::string at(const std::vector<std::string>& list, std::size_t i) {
    return i < list.size() ? list[i] : std::string();
}

// What a list holds past its first kMaxSavedPuzzles entries, as stored; empty when it holds no
// more.
std::string pastTheShown(const std::string& text) {
    // Steps over one comma for each shown entry, so the rest is returned uncut, unlike in
    // entries().
    std::size_t from = 0;
    for (int i = 0; i < kMaxSavedPuzzles; ++i) {
        const std::size_t comma = text.find(',', from);
        if (comma == std::string::npos) return {};
        from = comma + 1;
    }
    return text.substr(from);
}

bool inList(const std::vector<SavedPuzzle>& puzzles, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < puzzles.size();
}

} // namespace

std::vector<SavedPuzzle> loadSavedPuzzles() {
    const std::vector<std::string> codes = entries(store().getText(key::kMyPuzzles, ""));
    const std::vector<std::string> mins = entries(store().getText(key::kMyPuzzleMinSteps, ""));
    const std::vector<std::string> bests = entries(store().getText(key::kMyPuzzleSteps, ""));
    const std::string stars = store().getText(key::kMyPuzzleStars, "");
    std::vector<SavedPuzzle> out;
    // The codes decide how many puzzles there are; where another list is shorter, its values fall
    // back to 0 for a count and -1 for the stars.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        SavedPuzzle p;
        p.code = codes[i];
        const DecodedCode d = decodeShareCode(p.code);
        p.wellFormed = d.ok();
        if (p.wellFormed) p.board = d.board;
        const std::string min = at(mins, i);
        p.impossible = !min.empty() && min[0] == kImpossibleMark;
        p.minSteps = p.impossible ? 0 : countOf(min);
        p.best = countOf(at(bests, i));
        const char s = i < stars.size() ? stars[i] : kNotPassed;
        p.stars = s >= '0' && s <= '3' ? s - '0' : -1;
        out.push_back(std::move(p));
    }
    return out;
}

int findSavedPuzzle(const Board& b) {
    const std::vector<SavedPuzzle> puzzles = loadSavedPuzzles();
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        // Compares positions, not code texts; entries whose code does not read are passed over.
        if (puzzles[i].wellFormed && puzzles[i].board == b) return static_cast<int>(i);
    }
    return -1;
}

int savePuzzle(const Board& b, int minSteps) {
    const std::string code = encodeShareCode(b);
    if (code.empty()) return -1;
    // Comes before the test for a full list, so a puzzle already saved is still found when there
    // is no room.
    if (const int known = findSavedPuzzle(b); known >= 0) return known;
    std::vector<SavedPuzzle> puzzles = loadSavedPuzzles();
    if (puzzles.size() >= static_cast<std::size_t>(kMaxSavedPuzzles)) return -1;
    SavedPuzzle p;
    p.code = code;
    p.wellFormed = true;
    p.board = b;
    p.minSteps = std::clamp(minSteps, 0, kLargestCount);
    puzzles.push_back(p);
    storeSavedPuzzles(puzzles);
    return static_cast<int>(puzzles.size() - 1);
}

bool removeSavedPuzzle(int index) {
    std::vector<SavedPuzzle> puzzles = loadSavedPuzzles();
    if (!inList(puzzles, index)) return false;
    puzzles.erase(puzzles.begin() + index);
    storeSavedPuzzles(puzzles);
    return true;
}

bool restoreSavedPuzzle(int index, const SavedPuzzle& puzzle) {
    std::vector<SavedPuzzle> puzzles = loadSavedPuzzles();
    if (puzzles.size() >= static_cast<std::size_t>(kMaxSavedPuzzles)) return false;
    // The list's size is allowed too and appends: in a list of 3, index 7 becomes 3 and -1 becomes
    // 0.
    const auto at =
        static_cast<std::ptrdiff_t>(std::clamp(index, 0, static_cast<int>(puzzles.size())));
    puzzles.insert(puzzles.begin() + at, puzzle);
    storeSavedPuzzles(puzzles);
    return true;
}

bool replaceSavedPuzzle(int index, const Board& b, int minSteps) {
    const std::string code = encodeShareCode(b);
    std::vector<SavedPuzzle> puzzles = loadSavedPuzzles();
    if (code.empty() || !inList(puzzles, index)) return false;
    SavedPuzzle p;
    p.code = code;
    p.wellFormed = true;
    p.board = b;
    p.minSteps = std::clamp(minSteps, 0, kLargestCount);
    puzzles[static_cast<std::size_t>(index)] = p;
    storeSavedPuzzles(puzzles);
    return true;
}

bool recordPuzzleSolve(int index, int moves, int stars, bool passed) {
    std::vector<SavedPuzzle> puzzles = loadSavedPuzzles();
    if (!inList(puzzles, index)) return false;
    SavedPuzzle& p = puzzles[static_cast<std::size_t>(index)];
    // A solve in 10 with a minimum of 12 counts as 12, and replaces a best of 15. With no moves
    // and no known minimum s is 0, which means unsolved, so it is not kept.
    const int s = std::clamp(std::max(moves, p.minSteps), 0, kLargestCount);
    bool changed = false;
    if (s > 0 && (p.best == 0 || s < p.best)) {
        p.best = s;
        changed = true;
    }
    // Stars start at -1, so a pass with 0 stars still counts as a change and marks the puzzle as
    // passed.
    const int earned = std::clamp(stars, 0, 3);
    if (passed && earned > p.stars) {
        p.stars = earned;
        changed = true;
    }
    if (changed) storeSavedPuzzles(puzzles);
    return true;
}

bool recordPuzzleMinimum(int index, int minSteps) {
    std::vector<SavedPuzzle> puzzles = loadSavedPuzzles();
    if (!inList(puzzles, index)) return false;
    SavedPuzzle& p = puzzles[static_cast<std::size_t>(index)];
    // Best count and stars are left as they are; a value below 0 is treated like 0.
    p.impossible = minSteps <= 0;
    p.minSteps = p.impossible ? 0 : std::min(minSteps, kLargestCount);
    storeSavedPuzzles(puzzles);
    return true;
}

void storeSavedPuzzles(const std::vector<SavedPuzzle>& puzzles) {
    std::string codes, mins, bests, stars;
    for (const SavedPuzzle& p : puzzles) {
        codes += p.code + ",";
        mins += (p.impossible ? std::string(1, kImpossibleMark) : std::to_string(p.minSteps)) + ",";
        bests += std::to_string(p.best) + ",";
        stars += p.stars < 0 ? kNotPassed : static_cast<char>('0' + p.stars);
    }
    // Puzzles stored past the first kMaxSavedPuzzles (a list written elsewhere or by hand) are
    // never loaded: they are written back after the given ones as they were, each with its
    // records, which line up again since the given ones have one record each.
    if (const std::string more = pastTheShown(store().getText(key::kMyPuzzles, ""));
        !more.empty()) {
        // These tails must be read before the writes below, which replace the texts they come
        // from.
        codes += more;
        mins += pastTheShown(store().getText(key::kMyPuzzleMinSteps, ""));
        bests += pastTheShown(store().getText(key::kMyPuzzleSteps, ""));
        const std::string keptStars = store().getText(key::kMyPuzzleStars, "");
        if (keptStars.size() > static_cast<std::size_t>(kMaxSavedPuzzles))
            stars += keptStars.substr(kMaxSavedPuzzles);
    }
    {
        // The block closes the group before the flush, which would otherwise have to wait for it.
        platform::SettingsStore::WriteGroup together(store());
        store().setText(key::kMyPuzzles, codes);
        store().setText(key::kMyPuzzleMinSteps, mins);
        store().setText(key::kMyPuzzleSteps, bests);
        store().setText(key::kMyPuzzleStars, stars);
    }
    store().flush();
}
