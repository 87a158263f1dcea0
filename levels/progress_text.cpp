/*
 * Turns a Progress into text and back. formatProgress appends the sections in a fixed order and
 * ends with a CRC-32 of everything before it. parseProgress settles size, header, version and
 * check first, then hands the lines between header and check to a Reader, which remembers the
 * current section, the names seen and the date of the next day row. A line with no place in the
 * format refuses the whole text, while a value out of range is noted in leftOut and reading goes
 * on. Both directions rely on the same layout, so a change to one has to be made in the other.
 */
#include "levels/progress_text.h"

#include "core/share_code.h"
#include "levels/level_pack.h"
#include "levels/saved_state.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdio>
#include <set>

namespace {

const char* const kModeSections[2] = {"[relax]", "[challenge]"};
// Counts above this are no count a player makes; the saved puzzles' limit too.
constexpr int kLargestCount = 100000;
constexpr char kImpossibleMark = 'x';
constexpr char kNotPassed = '-';

struct NamedSetting {
    // A pointer to member, so one table serves reading and writing; an unset optional is not
    // written.
    std::optional<int> Progress::*field;
    const char* name;
    int largest;
};
// The names are part of the text format: a name missing here makes playerLine return false, which
// refuses the whole text as damaged. They are written in this order but read in any.
const NamedSetting kSettings[] = {
    {&Progress::japanese, "japanese", 1},
    {&Progress::music, "music", 1},
    {&Progress::soundEffect, "sound", 1},
    {&Progress::girlPicture, "girl", 3},
    {&Progress::silhouette, "silhouette", 1},
    {&Progress::exitCounterRelax, "exit-counter-relax", 1},
    {&Progress::exitCounterPuzzles, "exit-counter-puzzles", 1},
};

// Each entry is the remainder of one byte shifted out low bit first, so crc32 can take a byte per
// step. Entry 128 shifts right seven times to 1, and the eighth step then gives 0xEDB88320.
constexpr std::array<unsigned, 256> crcTable() {
    std::array<unsigned, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A whole decimal number from 0 to INT_MAX; nothing else (no sign, no blanks, no tail).
std::optional<int> wholeNumber(std::string_view s) {
    // INT_MAX has ten digits, and ten digits fit a long long, so the conversion below cannot
    // overflow. 2147483647 passes, 2147483648 is refused further down, and eleven characters are
    // refused even with leading zeros.
    if (s.empty() || s.size() > 10) return std::nullopt;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    long long v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    if (v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

std::string shortened(std::string_view s) {
    return std::string(s.substr(0, 24)) + (s.size() > 24 ? "..." : "");
}

// The words of a line, split at blanks.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && blank(line[at])) ++at;
        const std::size_t from = at;
        while (at < line.size() && !blank(line[at])) ++at;
        // Blanks at the end of a line leave an empty stretch, which is no word.
        if (at > from) out.push_back(line.substr(from, at - from));
    }
    return out;
}

std::string hex8(unsigned v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

class Reader {
public:
    explicit Reader(ParsedProgress& out) : out_(out) {}

    // False when the line has no place in the format.
    bool take(std::string_view line) {
        // The line must not be empty, since front() reads its first character; parseProgress drops
        // empty lines before this.
        if (line.front() == '[') return section(line);
        const std::vector<std::string_view> w = words(line);
        switch (section_) {
        case Section::Mode0:
        case Section::Mode1:
            return modeLine(static_cast<int>(section_) - static_cast<int>(Section::Mode0), w);
        case Section::Player:
            return playerLine(w);
        case Section::Puzzles:
            return puzzleLine(w);
        case Section::Days:
            return dayLine(w);
        case Section::None:
            return false;
        }
        return false;
    }

private:
    // The order counts: section() compares the values to keep the sections in sequence, and take()
    // gets the mode by subtracting Mode0, so Mode1 has to follow it directly.
    enum class Section { None, Mode0, Mode1, Player, Puzzles, Days };

    bool section(std::string_view line) {
        // Stays None for an unknown heading. Sections may be missing: after [relax], [days] is
        // accepted, but [player] is then refused.
        Section next = Section::None;
        if (line == kModeSections[0]) next = Section::Mode0;
        if (line == kModeSections[1]) next = Section::Mode1;
        if (line == "[player]") next = Section::Player;
        if (line == "[puzzles]") next = Section::Puzzles;
        if (line == "[days]") next = Section::Days;
        // Each section once, in the order they are written.
        if (next == Section::None || next <= section_) return false;
        section_ = next;
        return true;
    }

    // A name given twice in one section is damage, even where its first value was left out.
    bool firstTime(int section, std::string_view name) {
        // insert reports false for a name already there. The section number is one digit (0 and 1
        // the modes, 2 the player, 3 the days), so "0best" and "1best" stay apart.
        return seen_.insert(std::to_string(section) + std::string(name)).second;
    }

    void leaveOut(LeftOut::Part part, int mode, int index, std::string_view value) {
        out_.leftOut.push_back({part, mode, index, shortened(value)});
    }

    bool modeLine(int mode, const std::vector<std::string_view>& w) {
        if (w.empty() || w.size() > 2) return false;
        Progress& p = out_.progress;
        // A name alone gives an empty value, which leaves a record out and makes best an empty
        // list.
        const std::string_view value = w.size() == 2 ? w[1] : std::string_view();
        if (!firstTime(mode, w[0])) return false;
        if (w[0] == "record") {
            bool good = !value.empty() && value.size() <= static_cast<std::size_t>(numQuestions());
            for (char c : value) {
                if (c != kRecLocked && c != kRecOpen && (c < '0' || c > '3')) good = false;
            }
            if (good) {
                p.rec[mode] = std::string(value);
            } else {
                leaveOut(LeftOut::Part::Record, mode, -1, value);
            }
            return true;
        }
        if (w[0] == "best") {
            // An entry's place is its level, so a bad one is noted and stored as 0 to keep those
            // after it in step. The comma ends an entry: "9,14,0,21," gives four, while nothing
            // between two commas is a bad entry.
            std::vector<int> best;
            int level = 0;
            std::size_t at = 0;
            while (at < value.size()) {
                std::size_t comma = value.find(',', at);
                if (comma == std::string_view::npos) comma = value.size();
                const std::string_view entry = value.substr(at, comma - at);
                at = comma + 1;
                // Has to come before g_basicPack[level] is read. The first entry past the pack is
                // noted and the rest of the line is dropped.
                if (level >= numQuestions()) {
                    leaveOut(LeftOut::Part::BestCount, mode, level, entry);
                    break;
                }
                const std::optional<int> n = wholeNumber(entry);
                const int least = g_basicPack[level].minSteps;
                // A count below the level's minimum is one nobody can make.
                if (!n || (*n != 0 && (*n < least || *n > kLargestBestCount))) {
                    leaveOut(LeftOut::Part::BestCount, mode, level, entry);
                    best.push_back(0);
                } else {
                    best.push_back(*n);
                }
                ++level;
            }
            p.best[mode] = best;
            return true;
        }
        return false;
    }

    bool playerLine(const std::vector<std::string_view>& w) {
        if (w.size() != 2) return false;
        Progress& p = out_.progress;
        const std::optional<int> n = wholeNumber(w[1]);
        if (!firstTime(2, w[0])) return false;
        if (w[0] == "coins") {
            if (n) {
                p.coins = *n;
            } else {
                leaveOut(LeftOut::Part::Coins, 0, -1, w[1]);
            }
            return true;
        }
        for (const NamedSetting& s : kSettings) {
            if (w[0] != s.name) continue;
            if (n && *n <= s.largest) {
                p.*s.field = *n;
            } else {
                leaveOut(LeftOut::Part::Setting, 0, -1,
                         std::string(s.name) + " " + std::string(w[1]));
            }
            return true;
        }
        return false;
    }

    // "CODE MIN BEST STARS": MIN a count or 'x' (no way out), STARS '-' (not passed) or 0 to 3.
    bool puzzleLine(const std::vector<std::string_view>& w) {
        if (w.size() != 4) return false;
        // Counted before the entry is judged, so the index is its place in the text even when
        // earlier ones were left out.
        const int index = puzzleCount_++;
        SavedPuzzle p;
        const DecodedCode d = decodeShareCode(w[0]);
        p.code = std::string(w[0]);
        p.wellFormed = d.ok();
        p.board = d.board;
        p.impossible = w[1] == std::string_view(&kImpossibleMark, 1);
        const std::optional<int> min = p.impossible ? std::optional<int>(0) : wholeNumber(w[1]);
        const std::optional<int> best = wholeNumber(w[2]);
        const bool starsGood =
            w[3].size() == 1 && (w[3][0] == kNotPassed || (w[3][0] >= '0' && w[3][0] <= '3'));
        // min and best are tested before they are read. A best of 0 is unsolved and passes with
        // any minimum; otherwise 14 passes against a minimum of 12 and 11 does not. With no way
        // out, best must be 0.
        const bool good = p.wellFormed && min && *min <= kLargestCount && best &&
                          *best <= kLargestCount && (*best == 0 || *best >= *min) &&
                          !(p.impossible && *best > 0) && starsGood;
        if (!good) {
            leaveOut(LeftOut::Part::Puzzle, 0, index, w[0]);
            return true;
        }
        // Written anew from the board, so the list holds the encoder's own spelling of the code
        // instead of the text's.
        p.code = encodeShareCode(p.board);
        p.minSteps = *min;
        p.best = *best;
        p.stars = w[3][0] == kNotPassed ? -1 : w[3][0] - '0';
        out_.progress.puzzles.push_back(p);
        return true;
    }

    // "latest DATE", "from DATE" (the date of the next row; each row after it is a day
    // later), or a row "<state><stars> <minimum> <moves past it, '-' unsolved> <hints>
    // <seconds>".
    bool dayLine(const std::vector<std::string_view>& w) {
        CalendarDate date;
        if (w.size() == 2 && (w[0] == "latest" || w[0] == "from")) {
            const bool dated = parseDate(w[1], date);
            if (w[0] == "from") {
                // A bad date clears the running day, so the rows under it are left out until a
                // good "from" instead of getting wrong dates. "from" may come more than once, so
                // it skips firstTime.
                nextDay_ = dated ? dayNumber(date) : kNoDay;
            } else if (!firstTime(3, w[0])) {
                return false;
            } else if (dated) {
                out_.progress.latestSolve = date;
            }
            if (!dated) leaveOut(LeftOut::Part::Day, 0, -1, w[1]);
            return true;
        }
        if (w.size() != 5 || w[0].size() != 2) return false;
        const int index = dayCount_++;
        const bool dated = nextDay_ != kNoDay;
        const long long day = nextDay_;
        // Moves on before the row is judged, so a row left out still takes up its day and those
        // after it keep their dates.
        if (dated) ++nextDay_;
        // The row as the history writes it, checked by the history's own reading.
        DayRow row;
        // Puts the words back in the history's order. For a state letter X, "X3 12 2 0 45" becomes
        // the date and then "X 14 12 0 3 45": state, moves, minimum, hints, stars, seconds.
        std::string line = dated ? formatDate(dateOfDayNumber(day)) : std::string();
        const std::optional<int> minimum = wholeNumber(w[1]);
        const std::optional<int> extra = wholeNumber(w[2]);
        const bool unsolved = w[2] == std::string_view(&kNotPassed, 1);
        // Added as long long, since two values near INT_MAX would overflow an int. -1 marks a
        // number that did not read, and "x" then takes its place in the line.
        const long long moves =
            unsolved ? 0 : (minimum && extra ? static_cast<long long>(*minimum) + *extra : -1);
        line += ' ';
        line += w[0][0];
        line += ' ';
        line += moves < 0 ? std::string("x") : std::to_string(moves);
        for (std::string_view field : {w[1], w[3], w[0].substr(1), w[4]}) {
            line += ' ';
            line += field;
        }
        if (!dated || !parseDayRow(line, row)) {
            leaveOut(LeftOut::Part::Day, 0, index,
                     std::string(w[0]) + " " + std::string(w[1]) + " " + std::string(w[2]));
            return true;
        }
        mergeDayRow(out_.progress.days, row);
        return true;
    }

    ParsedProgress& out_;
    Section section_ = Section::None;
    int puzzleCount_ = 0;
    int dayCount_ = 0;
    std::set<std::string> seen_;
    static constexpr long long kNoDay = -(1LL << 40);
    long long nextDay_ = kNoDay;
};

} // namespace

unsigned crc32(std::string_view bytes) {
    static constexpr std::array<unsigned, 256> table = crcTable();
    // Starting from all ones and inverting at the end is part of the usual CRC-32; "123456789"
    // gives cbf43926.
    unsigned c = 0xFFFFFFFFu;
    for (char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string formatProgress(const Progress& p) {
    std::string text = std::string(kProgressHeader) + " " + std::to_string(kProgressFormat) + "\n";
    for (int m = 0; m < 2; ++m) {
        text += std::string(kModeSections[m]) + "\n";
        if (p.rec[m]) text += "record " + *p.rec[m] + "\n";
        if (p.best[m]) {
            // Trailing zeros say nothing.
            std::vector<int> best = *p.best[m];
            while (!best.empty() && best.back() == 0) best.pop_back();
            // 9,0,0 shrinks to 9; a list of zeros alone writes no line, and so reads back as
            // unset.
            if (!best.empty()) text += "best " + formatStepsRec(best) + "\n";
        }
    }
    text += "[player]\n";
    if (p.coins) text += "coins " + std::to_string(*p.coins) + "\n";
    for (const NamedSetting& s : kSettings) {
        if (p.*s.field) text += std::string(s.name) + " " + std::to_string(*(p.*s.field)) + "\n";
    }
    text += "[puzzles]\n";
    for (const SavedPuzzle& sp : p.puzzles) {
        // A code that no longer reads as a position cannot be played anywhere: it stays in
        // this store, and is not passed on.
        if (!sp.wellFormed) continue;
        text += sp.code + " " +
                (sp.impossible ? std::string(1, kImpossibleMark) : std::to_string(sp.minSteps)) +
                " " + std::to_string(sp.best) + " " +
                (sp.stars < 0 ? std::string(1, kNotPassed) : std::to_string(sp.stars)) + "\n";
    }
    text += "[days]\n";
    if (p.latestSolve) text += "latest " + formatDate(*p.latestSolve) + "\n";
    // Ten years of rows must stay small: a row's date is the day after the row before it,
    // and only a gap is written out.
    long long next = 0;
    // Marks that next holds no date yet. Rows on the 1st, 2nd and 4th give a "from" before the 1st
    // and before the 4th.
    bool first = true;
    for (const DayRow& row : p.days) {
        const long long day = dayNumber(row.date);
        if (first || day != next) text += "from " + formatDate(row.date) + "\n";
        first = false;
        next = day + 1;
        // The moves as the few past the minimum: most solves are a digit or two away.
        text += static_cast<char>(row.state);
        text +=
            std::to_string(row.stars) + " " + std::to_string(row.minSteps) + " " +
            (row.solved() ? std::to_string(row.moves - row.minSteps) : std::string(1, kNotPassed)) +
            " " + std::to_string(row.hints) + " " + std::to_string(row.seconds) + "\n";
    }
    // The sum is worked out before the append, so it covers all the lines above with their line
    // ends, but not the check line itself.
    text += "check " + hex8(crc32(text)) + "\n";
    return text;
}

ParsedProgress parseProgress(std::string_view text) {
    ParsedProgress out;
    if (text.size() > kLargestProgressText) {
        out.fault = ProgressFault::TooLong;
        return out;
    }
    if (trimmed(text).empty()) {
        out.fault = ProgressFault::Empty;
        return out;
    }
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        // "\r\n" leaves an empty piece between its two characters, which is dropped like a blank
        // line.
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trimmed(text.substr(at, end - at));
        if (!line.empty()) lines.push_back(line);
        at = end + 1;
    }
    const std::vector<std::string_view> head = words(lines.front());
    if (head.size() != 2 || head[0] != kProgressHeader) {
        out.fault = ProgressFault::NotProgress;
        return out;
    }
    const std::optional<int> version = wholeNumber(head[1]);
    if (!version || *version < 1) {
        out.fault = ProgressFault::NotProgress;
        return out;
    }
    // Comes before the check is looked for, so a newer text is named as such even when its later
    // lines are laid out differently.
    if (*version > kProgressFormat) {
        out.fault = ProgressFault::NewerFormat;
        out.version = *version;
        return out;
    }
    std::size_t checkLine = lines.size();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Lines are trimmed, so "check" with nothing after it has lost its blank and does not
        // match: a text cut there counts as cut short, one cut within the digits as damaged.
        if (lines[i].substr(0, 6) == "check ") {
            checkLine = i;
            break;
        }
    }
    if (checkLine == lines.size()) {
        out.fault = ProgressFault::CutShort;
        return out;
    }
    // Rebuilt from the trimmed lines with one '\n' each, the form formatProgress sums up, whatever
    // line ends a paste left.
    std::string covered;
    for (std::size_t i = 0; i < checkLine; ++i) {
        covered.append(lines[i]);
        covered += '\n';
    }
    // Nothing may follow the check line, as the sum would not cover it.
    if (checkLine + 1 != lines.size() ||
        trimmed(lines[checkLine].substr(6)) != hex8(crc32(covered))) {
        out.fault = ProgressFault::Damaged;
        return out;
    }
    Reader reader(out);
    for (std::size_t i = 1; i < checkLine; ++i) {
        if (!reader.take(lines[i])) {
            // The lines before this one have already filled out, so it is cleared: a refused text
            // hands over no progress.
            out = ParsedProgress{};
            out.fault = ProgressFault::Damaged;
            return out;
        }
    }
    return out;
}
