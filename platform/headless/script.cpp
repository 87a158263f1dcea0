/*
 * Turns script text into steps and plays them against a HeadlessStage. readScriptFile opens a path
 * and hands the stream to readScript, which bounds its size; parseScript then builds the steps and
 * gathers an error for each bad line without touching the stage. playScript walks the steps in
 * order and does not look at the script's errors, so a caller has to check those before playing.
 * Pictures and dumps are built whole in memory and reach the disk through writeWhole.
 */
#include "platform/headless/script.h"

#include "platform/headless/headless_stage.h"
#include "platform/headless/tree_dump.h"

#include <SDL_image.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {
namespace {

// On failure the numbers already read stay in `out`; parseScript then drops the whole step, so
// they are not used.
bool readNumbers(std::istringstream& in, float* out, int n) {
    for (int i = 0; i < n; ++i)
        if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
    return true;
}

// Consumes a word to find out, so it has to be the last check on a line: `tap 1 2 3` fails here,
// while trailing spaces do not.
bool atEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

// A count of frames: digits only, within [low, high]; anything else (a word, a sign, a
// number too large for an int) is refused rather than replaced by a default.
bool parseCount(const std::string& word, int low, int high, int& out) {
    // Nine digits are at most 999999999, which fits an int, so the sum below cannot overflow.
    // Leading zeros count towards the nine.
    if (word.empty() || word.size() > 9) return false;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// Takes the whole word before judging it, so `10x` is refused instead of being read as 10 with the
// x left over.
bool readCount(std::istringstream& in, int low, int high, int& out) {
    std::string word;
    return (in >> word) && parseCount(word, low, high, out);
}

// Writes `bytes` to `path`, checking the close as well: a full disk often only shows there.
bool writeWhole(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The call stands before `&& ok` here and in the next line so that it runs even after a failed
    // write; the other way round, the file would stay open.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    // A partial picture is worse than none; devices such as /dev/full are left alone.
    if (!ok && std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return ok;
}

// An SDL stream that appends to a string, so a picture is encoded whole before any of it is
// written to the file.
SDL_RWops* stringWriter(std::string& sink) {
    // The stream keeps only a pointer to `sink`, so the string has to outlive it.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto size =
            static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        // Only asking where the end is: the encoder never goes back.
        if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return size;
        // Output only ever appends, so a seek succeeds just when it would leave the position at
        // the end; any other one fails instead of putting bytes in the wrong place.
        if (whence == RW_SEEK_SET && offset == size) return size;
        return SDL_SetError("seek not supported");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL counts objects of `size` bytes, not bytes: the append takes size * count, but the answer
    // is `count`.
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // Frees the stream alone; the string stays with whoever passed it in.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

bool saveShot(SDL_Surface* frame, const std::string& path) {
    if (!frame) return false;
    std::string png;
    SDL_RWops* rw = stringWriter(png);
    // The 1 makes SDL_image close the stream, which runs the close handler above, so it is not
    // freed here. The file is not opened until the encoding has succeeded, so a failed one leaves
    // an existing picture as it was.
    if (!rw || IMG_SavePNG_RW(frame, rw, 1) != 0 || png.empty()) return false;
    return writeWhole(path, png);
}

// "ctrl+shift+z", "tab", "enter": the key and its modifiers.
bool parseKey(const std::string& name, KeyPress& press) {
    // Modifiers are peeled off the front: "ctrl+shift+z" loses "ctrl+", then "shift+", and leaves
    // "z" to be looked up. `press` may already carry modifiers when this returns false.
    std::string rest = name;
    for (;;) {
        const auto plus = rest.find('+');
        // A plus at the very end stops the peeling, so "ctrl+" is looked up as it stands, matches
        // nothing and is refused.
        if (plus == std::string::npos || plus + 1 == rest.size()) break;
        const std::string mod = rest.substr(0, plus);
        if (mod == "shift")
            press.shift = true;
        else if (mod == "ctrl")
            press.ctrl = true;
        else if (mod == "alt")
            press.alt = true;
        else
            return false;
        rest.erase(0, plus + 1);
    }
    static const std::pair<const char*, Key> kNamed[] = {
        {"enter", Key::Enter},
        {"space", Key::Space},
        {"tab", Key::Tab},
        {"left", Key::Left},
        {"right", Key::Right},
        {"up", Key::Up},
        {"down", Key::Down},
        {"pageup", Key::PageUp},
        {"pagedown", Key::PageDown},
        {"backspace", Key::Backspace},
        {"f7", Key::F7},
        {"f8", Key::F8},
        {"f9", Key::F9},
    };
    for (const auto& [word, key] : kNamed)
        if (rest == word) {
            press.key = key;
            return true;
        }
    if (rest.size() == 1 &&
        ((rest[0] >= 'a' && rest[0] <= 'z') || (rest[0] >= '0' && rest[0] <= '9'))) {
        // Letters and digits share Key::Other and differ by `letter`. Capitals are refused: a
        // script writes shift+z, not Z.
        press.key = Key::Other;
        press.letter = rest[0];
        return true;
    }
    return false;
}

// The frames a step runs when played (playScript).
long long framesOf(const ScriptStep& step) {
    // These counts have to agree with the frames playScript runs, because parseScript checks the
    // length limit with them before anything is played.
    switch (step.kind) {
    case ScriptStep::Kind::Tap:
        return 2;
    case ScriptStep::Kind::Drag:
        // One frame for the press, one for each move and one for the release: the default of 10
        // moves takes 12.
        return step.frames + 2LL;
    case ScriptStep::Kind::Wait:
        return std::lround(step.seconds * 60.0);
    case ScriptStep::Kind::Frames:
        return step.frames;
    case ScriptStep::Kind::Shot:
    case ScriptStep::Kind::Dump:
        return 0;
    default:
        return 1;
    }
}

} // namespace

Script parseScript(const std::string& text) {
    Script script;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        // Everything from the first '#' goes, even inside a file name, and an error quotes the
        // line without it.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::string word;
        // Blank and comment-only lines make no step but have been counted, so the numbers in
        // errors match the text.
        if (!(in >> word)) continue;
        ScriptStep step{};
        step.line = number;
        bool good = true;
        float v[4] = {};
        if (word == "tap" || word == "down" || word == "move" || word == "up") {
            step.kind = word == "tap"    ? ScriptStep::Kind::Tap
                        : word == "down" ? ScriptStep::Kind::Down
                        : word == "move" ? ScriptStep::Kind::Move
                                         : ScriptStep::Kind::Up;
            good = readNumbers(in, v, 2) && atEnd(in);
            step.from = {v[0], v[1]};
        } else if (word == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            good = readNumbers(in, v, 4);
            step.from = {v[0], v[1]};
            step.to = {v[2], v[3]};
            step.frames = 10;
            std::string count;
            // With no fifth word the 10 above stands. A given count is at least 1, so there is a
            // move that reaches `to`.
            if (good && (in >> count))
                good = parseCount(count, 1, 100000, step.frames) && atEnd(in);
        } else if (word == "key") {
            std::string name;
            good = (in >> name) && atEnd(in);
            // Only a bare "back" comes here; parseKey does not know the word, so "shift+back" is
            // an error.
            if (good && name == "back") {
                step.kind = ScriptStep::Kind::KeyBack;
            } else {
                step.kind = ScriptStep::Kind::Key;
                good = good && parseKey(name, step.press);
            }
        } else if (word == "wait") {
            step.kind = ScriptStep::Kind::Wait;
            good = (in >> step.seconds) && step.seconds >= 0 && step.seconds <= 3600 && atEnd(in);
        } else if (word == "frames") {
            step.kind = ScriptStep::Kind::Frames;
            // The same ceiling as `wait`: 3600 seconds at 60 frames each are 216000.
            good = readCount(in, 0, 216000, step.frames) && atEnd(in);
        } else if (word == "shot" || word == "dump" || word == "drop") {
            step.kind = word == "shot"   ? ScriptStep::Kind::Shot
                        : word == "dump" ? ScriptStep::Kind::Dump
                                         : ScriptStep::Kind::Drop;
            // The name is a single word, so a path with a space in it fails at atEnd.
            good = static_cast<bool>(in >> step.file) && atEnd(in);
        } else {
            good = false;
        }
        if (good)
            script.steps.push_back(step);
        else
            script.errors.push_back("line " + std::to_string(number) + ": cannot read \"" + raw +
                                    "\"");
    }
    // Each step has passed its own limit, but together they may not: three `wait 1500` lines make
    // 270000 frames, over the 216000 allowed, and are reported as about 75 minutes. The sum can
    // outgrow 32 bits, hence long long.
    long long frames = 0;
    for (const ScriptStep& step : script.steps) frames += framesOf(step);
    if (frames > kLongestScriptFrames) {
        const long long minutes = frames / 3600;
        const std::string played = minutes < 120 ? std::to_string(minutes) + " minutes"
                                                 : std::to_string(minutes / 60) + " hours";
        script.errors.push_back("the script runs " + std::to_string(frames) + " frames (about " +
                                played + " of play); the most is " +
                                std::to_string(kLongestScriptFrames) + " (an hour)");
    }
    return script;
}

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    // A folder can open as a stream on some systems and fail only when read, so it is caught
    // first, with a clearer message. With `ec` a missing path does not throw; it falls through to
    // the failed open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read " + path + ": it is a folder, not a script";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    return readScript(in, path, text, error);
}

bool readScript(std::istream& in, const std::string& name, std::string& text, std::string& error) {
    text.clear();
    char chunk[65536];
    // Read in pieces, so that a script too large is refused before it is all in memory; an
    // empty one is a script of no steps.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        // The last piece is usually short: read() then fails, but gcount() tells how much came,
        // and the loop condition lets it in.
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kLargestScriptBytes) {
            error = name + " is larger than a script may be (" +
                    std::to_string(kLargestScriptBytes) + " bytes)";
            text.clear();
            return false;
        }
    }
    // Reaching the end also sets the stream's fail bit, so only bad() tells a broken read from a
    // normal finish.
    if (in.bad()) {
        error = "cannot read " + name;
        text.clear();
        return false;
    }
    return true;
}

bool playScript(HeadlessStage& h, const Script& script, std::string& error) {
    for (const ScriptStep& step : script.steps) {
        // Looked at between steps only, so a drag under way plays to its end. Stopping here still
        // counts as success.
        if (h.stage().hasEnded()) break;
        switch (step.kind) {
        case ScriptStep::Kind::Tap:
            h.tap(step.from);
            break;
        case ScriptStep::Kind::Down:
            h.down(step.from);
            h.frames(1);
            break;
        case ScriptStep::Kind::Move:
            h.move(step.from);
            h.frames(1);
            break;
        case ScriptStep::Kind::Up:
            h.up(step.from);
            h.frames(1);
            break;
        case ScriptStep::Kind::Drag:
            h.down(step.from);
            h.frames(1);
            for (int i = 1; i <= step.frames; ++i) {
                // Runs from 1/frames up to 1: a drag from x 0 to 100 in 4 frames moves to 25, 50,
                // 75 and 100, then releases there.
                float f = static_cast<float>(i) / static_cast<float>(step.frames);
                h.move(step.from + (step.to - step.from) * f);
                h.frames(1);
            }
            h.up(step.to);
            h.frames(1);
            break;
        case ScriptStep::Kind::KeyBack:
            h.key(Key::Back);
            h.frames(1);
            break;
        case ScriptStep::Kind::Key:
            // Press and release both arrive before the frame that handles them.
            h.stroke(step.press);
            h.frames(1);
            break;
        case ScriptStep::Kind::Drop:
            h.stage().fileDropped(step.file);
            h.frames(1);
            break;
        case ScriptStep::Kind::Wait:
            h.wait(step.seconds);
            break;
        case ScriptStep::Kind::Frames:
            h.frames(step.frames);
            break;
        case ScriptStep::Kind::Shot: {
            SDL_Surface* frame = h.stage().captureDesignFrame();
            bool saved = saveShot(frame, step.file);
            // The captured surface belongs to this step and is freed before the result is checked,
            // so a failed save does not leak it. SDL accepts null here.
            SDL_FreeSurface(frame);
            if (!saved) {
                error = "line " + std::to_string(step.line) + ": cannot write " + step.file;
                return false;
            }
            break;
        }
        case ScriptStep::Kind::Dump: {
            if (!writeWhole(step.file, dumpStage(h.stage()))) {
                error = "line " + std::to_string(step.line) + ": cannot write " + step.file;
                return false;
            }
            break;
        }
        }
    }
    return true;
}

} // namespace platform
