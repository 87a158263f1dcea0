/*
 * Turns a string into lines measured at scale 1, and later into a surface of white glyphs at a
 * chosen scale. Layout splits the text at newlines, wraps each paragraph when a width is set, and
 * stores only the lines and a size. Drawing keeps those lines but measures them again with faces
 * opened at the scaled size. Both stages cut a line into runs with the same function, so text is
 * measured in the face that draws it.
 */
#include "platform/render/text_layout.h"

#include "platform/render/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

struct Faces {
    TTF_Font* primary = nullptr;
    TTF_Font* fallback = nullptr;
};

Faces facesFor(const TextStyle& style, float scale) {
    int px = static_cast<int>(std::lround(style.size * scale));
    return {openFont(fontFileFor(style.font), px), openFont(fallbackFontFile(), px)};
}

// Decodes one UTF-8 sequence at s[i], advancing i; malformed bytes come out as U+FFFD.
std::uint32_t nextCodepoint(const std::string& s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    // A stray continuation byte, or a sequence cut off by the end of the string, uses up one byte
    // only, so i still moves on and the caller's loop ends.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The shifted mask strips the length bits from the lead byte: for the bytes C3 A9, extra is 1,
    // C3 & 1F leaves 3, and (3 << 6) | 29 gives E9, which is é.
    std::uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(i + static_cast<std::size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

struct Run {
    TTF_Font* font;
    std::string text;
};

// Splits a line into runs of one face each: the primary face where it has the glyph.
std::vector<Run> runsOf(const std::string& line, const Faces& faces) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t start = i;
        std::uint32_t cp = nextCodepoint(line, i);
        TTF_Font* font = faces.primary;
        // ASCII stays in the primary face without a check for the glyph; the fallback is
        // considered from 0x80 up, or for everything when there is no primary face.
        if (faces.fallback && cp > 0x7F && faces.primary &&
            !TTF_GlyphIsProvided32(faces.primary, cp))
            font = faces.fallback;
        if (!font) font = faces.fallback;
        // Neighbouring characters of one face join into one run, so "abc日本" gives two runs when
        // the primary face lacks the kanji.
        if (!runs.empty() && runs.back().font == font)
            runs.back().text.append(line, start, i - start);
        else
            runs.push_back({font, line.substr(start, i - start)});
    }
    return runs;
}

struct Measure {
    int width = 0, height = 0, ascent = 0;
};

Measure measureLine(const std::string& line, const Faces& faces) {
    Measure m;
    for (const Run& run : runsOf(line, faces)) {
        if (!run.font) continue;
        int w = 0, h = 0;
        TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h);
        m.width += w;
        m.height = std::max(m.height, TTF_FontHeight(run.font));
        m.ascent = std::max(m.ascent, TTF_FontAscent(run.font));
    }
    // An empty line has no runs; it takes the primary face's height so that a blank line still
    // takes up space.
    if (m.height == 0 && faces.primary) {
        m.height = TTF_FontHeight(faces.primary);
        m.ascent = TTF_FontAscent(faces.primary);
    }
    return m;
}

bool isCjk(std::uint32_t cp) {
    // A plain threshold, so code points far above it count too, among them emoji and the U+FFFD of
    // malformed bytes.
    return cp >= 0x2E80;
}

// Characters that must not begin a line, and ones that must not end it.
bool noLineStart(std::uint32_t cp) {
    static const std::u32string closers =
        U"、。，．,.!?！？）)」』】〕ーゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・：；";
    return closers.find(static_cast<char32_t>(cp)) != std::u32string::npos;
}
bool noLineEnd(std::uint32_t cp) {
    static const std::u32string openers = U"（(「『【〔";
    return openers.find(static_cast<char32_t>(cp)) != std::u32string::npos;
}

// Greedy wrapping of one paragraph: breaks after spaces, and between CJK characters unless
// that would start a line with closing punctuation or end one with an opening bracket.
void wrapParagraph(const std::string& para, float maxWidth, const Faces& faces,
                   std::vector<std::string>& out) {
    struct Char {
        std::size_t begin, end;
        std::uint32_t cp;
    };
    std::vector<Char> chars;
    for (std::size_t i = 0; i < para.size();) {
        std::size_t b = i;
        std::uint32_t cp = nextCodepoint(para, i);
        chars.push_back({b, i, cp});
    }
    auto trimmed = [&](std::size_t from, std::size_t to) {
        std::string s = para.substr(from, to - from);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    std::size_t lineStart = 0; // index into chars
    while (lineStart < chars.size()) {
        std::size_t breakAt = 0; // char index where the next line would start; 0 = none
        std::size_t k = lineStart;
        for (; k < chars.size(); ++k) {
            if (k > lineStart) {
                std::uint32_t prev = chars[k - 1].cp, cur = chars[k].cp;
                bool spaceBreak = prev == ' ' && cur != ' ';
                bool cjkBreak = (isCjk(prev) || isCjk(cur)) && cur != ' ' && !noLineStart(cur) &&
                                !noLineEnd(prev);
                // Recorded before the width is checked, so the character that overflows may itself
                // start the next line. If "ab cd" gets too wide at d, breakAt is 3: the line is
                // "ab" and the next one starts at c.
                if (spaceBreak || cjkBreak) breakAt = k;
            }
            std::string candidate = trimmed(chars[lineStart].begin, chars[k].end);
            // A line's first character is taken whatever its width, or a glyph wider than maxWidth
            // would keep the loop from advancing. Trailing spaces are left out of the measure, so
            // a space after a word that fits does not force a break.
            if (k > lineStart && static_cast<float>(measureLine(candidate, faces).width) > maxWidth)
                break;
        }
        if (k == chars.size()) {
            out.push_back(trimmed(chars[lineStart].begin, para.size()));
            return;
        }
        std::size_t next = breakAt > lineStart ? breakAt : k; // no break point: cut the word
        out.push_back(trimmed(chars[lineStart].begin, chars[next].begin));
        while (next < chars.size() && chars[next].cp == ' ') ++next;
        lineStart = next;
    }
}

} // namespace

TextBlock layoutText(const std::string& text, const TextStyle& style) {
    TextBlock block;
    if (text.empty()) return block;
    Faces faces = facesFor(style, 1.0f);
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // wrapParagraph adds nothing for an empty paragraph, so blank lines take the other branch
        // and are kept: "a\n\nb" gives three lines.
        if (style.fixedWidth > 0 && !para.empty())
            wrapParagraph(para, style.fixedWidth, faces, block.lines);
        else
            block.lines.push_back(para);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    for (const std::string& line : block.lines) {
        Measure m = measureLine(line, faces);
        block.width = std::max(block.width, static_cast<float>(m.width));
        block.height += static_cast<float>(m.height);
    }
    // The set width replaces the measured one, so alignment works against the full wrapping width
    // even when the lines are shorter.
    if (style.fixedWidth > 0) block.width = style.fixedWidth;
    return block;
}

// The caller owns the returned surface and releases it with SDL_FreeSurface.
SDL_Surface* renderText(const TextBlock& block, const TextStyle& style, float scale) {
    if (block.lines.empty()) return nullptr;
    Faces faces = facesFor(style, scale);
    std::vector<Measure> sizes;
    int width = static_cast<int>(std::ceil(block.width * scale)), height = 0;
    for (const std::string& line : block.lines) {
        sizes.push_back(measureLine(line, faces));
        // Glyph sizes do not scale exactly in proportion, so a line may come out wider than the
        // scaled block; the surface then grows to hold it.
        width = std::max(width, sizes.back().width);
        height += sizes.back().height;
    }
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Transparent white, so blending white glyphs onto it keeps the colour white.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int y = 0;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        // Centring a 60-pixel line in a 100-pixel surface puts it at x 20.
        int x = style.align == TextAlign::Left    ? 0
                : style.align == TextAlign::Right ? width - sizes[i].width
                                                  : (width - sizes[i].width) / 2;
        for (const Run& run : runsOf(block.lines[i], faces)) {
            if (!run.font || run.text.empty()) continue;
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs) continue;
            // Baselines line up across faces of different heights.
            SDL_Rect at{x, y + sizes[i].ascent - TTF_FontAscent(run.font), glyphs->w, glyphs->h};
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(glyphs, nullptr, out, &at);
            x += glyphs->w;
            SDL_FreeSurface(glyphs);
        }
        y += sizes[i].height;
    }
    return out;
}

} // namespace platform
