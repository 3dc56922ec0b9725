/*
 * Turns a run of styled characters into positioned glyphs. RunPass measures every character at one
 * base size, cuts the run into lines and sums their extents in a Pass, and Fits judges that Pass
 * against the rectangle. Build repeats the pair while searching for a best-fit size, runs one last
 * pass at the chosen size, then drops lines that do not fit and aligns the rest. Lines are
 * half-open index ranges into the characters, so widths, pixel sizes and glyphs all share one
 * index.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Utf8.h"

namespace quill {

namespace {
constexpr float kEps = 0.01f;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// These may not start a line where the break has no space before it. Having '%' here keeps it
// beside its number.
bool IsClosingPunct(char32_t c) {
    switch (c) {
        case U'，': case U'。': case U'、': case U'；': case U'：': case U'！': case U'？': case U'）':
        case U'」': case U'』': case U'》': case U'〉': case U'】': case U'…': case U'·': case U'%':
        case U',': case U'.': case U';': case U':': case U'!': case U'?': case U')': case U']':
            return true;
        default:
            return false;
    }
}

bool IsOpeningPunct(char32_t c) {
    switch (c) {
        case U'（': case U'「': case U'『': case U'《': case U'〈': case U'【': case U'(': case U'[':
            return true;
        default:
            return false;
    }
}

// The range is [begin, end) and leaves out the newline that ended it; begin == end is an empty
// line.
struct Line {
    int begin, end;
    float width;   // without trailing spaces
    float ascent;  // local units
    float height;
};

struct Pass {
    std::vector<float> advance;
    std::vector<int> pixel;
    std::vector<Line> lines;
    // Set when a line was cut at a place where no break is allowed.
    bool forced = false;
    float maxWidth = 0, height = 0;
};

// Resets all of `p` first, so best fit can reuse one Pass and its buffers for each size it tries.
void RunPass(const std::vector<RichChar>& chars, const TextLayoutSettings& s, float baseSize, IFontMetrics& m, Pass& p) {
    const int n = static_cast<int>(chars.size());
    const float scale = s.pixelScale > 0 ? s.pixelScale : 1;
    p.advance.assign(n, 0);
    p.pixel.assign(n, 1);
    p.lines.clear();
    p.forced = false;
    for (int i = 0; i < n; ++i) {
        float size = chars[i].size > 0 ? chars[i].size : baseSize;
        // Glyphs are measured at whole pixels and divided back to local units: size 32 at scale
        // 1.5 is measured at 48 pixels, and the advance is then divided by 1.5.
        p.pixel[i] = std::max(1, static_cast<int>(std::lround(size * scale)));
        if (chars[i].codepoint != U'\n') p.advance[i] = m.Glyph(chars[i].codepoint, p.pixel[i]).advance / scale;
    }
    const float maxW = s.rectSize.x;
    auto pushLine = [&](int b, int e) { p.lines.push_back({b, e, 0, 0, 0}); };
    // lastBreak is the index where the next line could start; -1 means this line has no such place
    // yet.
    int lineStart = 0, lastBreak = -1;
    float x = 0;
    for (int i = 0; i < n; ++i) {
        char32_t c = chars[i].codepoint;
        if (c == U'\n') {
            pushLine(lineStart, i);
            lineStart = i + 1;
            lastBreak = -1;
            x = 0;
            continue;
        }
        if (i > lineStart && !IsSpace(chars[i - 1].codepoint) && TextLayout::CanBreakBetween(chars[i - 1].codepoint, c))
            lastBreak = i;
        if (IsSpace(c)) {  // spaces hang past the edge rather than wrap
            x += p.advance[i];
            lastBreak = i + 1;
            continue;
        }
        // With advances of 10 and a width of 35, "ab cd" reaches 40 at 'c'; lastBreak is 3, so the
        // line is [0, 3) and 'c' opens the next one.
        if (s.wrap && i > lineStart && x + p.advance[i] > maxW + kEps) {
            int at = lastBreak > lineStart ? lastBreak : i;
            if (at == i && lastBreak <= lineStart) p.forced = true;
            pushLine(lineStart, at);
            lineStart = at;
            lastBreak = -1;
            x = 0;
            // Characters between the break and `i` move down with the new line, so their width is
            // counted again.
            for (int k = lineStart; k < i; ++k) x += p.advance[k];
        }
        x += p.advance[i];
    }
    // The last line has no newline to close it. Empty text therefore still gives one line, and a
    // trailing newline adds an empty one.
    pushLine(lineStart, n);

    int basePixel = std::max(1, static_cast<int>(std::lround(baseSize * scale)));
    p.maxWidth = 0;
    p.height = 0;
    for (size_t li = 0; li < p.lines.size(); ++li) {
        Line& L = p.lines[li];
        int trimmed = L.end;
        while (trimmed > L.begin && IsSpace(chars[trimmed - 1].codepoint)) --trimmed;
        float w = 0;
        for (int k = L.begin; k < trimmed; ++k) w += p.advance[k];
        L.width = w;
        // An empty line has no characters to take a height from, so it uses the base size;
        // otherwise the largest character decides.
        int px = L.begin < L.end ? 0 : basePixel;
        for (int k = L.begin; k < L.end; ++k) px = std::max(px, p.pixel[k]);
        L.ascent = m.Ascent(px) / scale;
        L.height = m.LineHeight(px) / scale;
        p.maxWidth = std::max(p.maxWidth, w);
        // Line spacing stretches the step to the next line, so the last line adds only its own
        // height.
        p.height += li + 1 < p.lines.size() ? L.height * s.lineSpacing : L.height;
    }
}

bool Fits(const Pass& p, const TextLayoutSettings& s) {
    if (p.forced) return false;
    if (p.height > s.rectSize.y + kEps) return false;
    return p.maxWidth <= s.rectSize.x + kEps;
}
}  // namespace

bool TextLayout::CanBreakBetween(char32_t before, char32_t after) {
    if (IsClosingPunct(after) || IsOpeningPunct(before)) return false;
    return IsWide(before) || IsWide(after);
}

void TextLayout::Build(const std::vector<RichChar>& chars, const TextLayoutSettings& s, IFontMetrics& m,
                       TextLayoutResult& out) {
    Pass p;
    float size = s.fontSize;
    if (s.bestFit) {
        // Starting `best` at the minimum gives that size when nothing fits. A maximum below the
        // minimum is raised to it.
        int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize), best = lo;
        // Binary search, which relies on smaller sizes fitting whenever a larger one does. With 10
        // to 40 it tries 25 first, then 33 if that fits or 17 if not. Characters with their own
        // size do not change.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            RunPass(chars, s, static_cast<float>(mid), m, p);
            if (Fits(p, s)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    // The last size tried need not be the best one, so the lines are built again.
    RunPass(chars, s, size, m, p);

    out.glyphs.clear();
    out.fontSize = size;
    out.extent = {p.maxWidth, p.height};
    out.fits = Fits(p, s);

    // Which lines are shown, and how high they stand together.
    size_t shown = p.lines.size();
    float shownHeight = p.height;
    if (s.truncate) {
        float top = 0;
        for (size_t li = 0; li < p.lines.size(); ++li) {
            // The first line stays even when it is too tall.
            if (li > 0 && top + p.lines[li].height > s.rectSize.y + kEps) {
                shown = li;
                // Takes the spacing after the last shown line back out. Lines of 20 with spacing
                // 1.5 in a height of 60: two fit, top is 60, and they stand 60 - 10 = 50 high.
                shownHeight = top - (p.lines[li - 1].height * s.lineSpacing - p.lines[li - 1].height);
                break;
            }
            top += p.lines[li].height * s.lineSpacing;
        }
    }
    out.lineCount = static_cast<int>(shown);
    // The enum runs row by row, three to a row: MiddleRight is 5, so col 2 and row 1. Half of each
    // gives the share of free space put before the text.
    int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float offY = (s.rectSize.y - shownHeight) * (row * 0.5f);
    float top = 0;
    for (size_t li = 0; li < shown; ++li) {
        const Line& L = p.lines[li];
        float x = (s.rectSize.x - L.width) * (col * 0.5f);
        float baseline = offY + top + L.ascent;
        for (int k = L.begin; k < L.end; ++k) {
            const RichChar& c = chars[k];
            if (!IsSpace(c.codepoint) && c.codepoint != U'\n')
                out.glyphs.push_back({c.codepoint, p.pixel[k], {x, -baseline}, c.color, c.hasColor});
            x += p.advance[k];
        }
        top += L.height * s.lineSpacing;
    }
}

}  // namespace quill
