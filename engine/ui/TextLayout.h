#pragma once
// Lines and glyph positions of a text in its rectangle: wrapping (between words, and between
// Chinese characters, keeping closing punctuation off the start of a line), alignment,
// truncation and best fit. Pure: the same input gives the same glyphs, headless or not.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RichText.h"

namespace quill {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextLayoutSettings {
    float fontSize = 32;  // local units, for characters without a <size> tag
    Vector2 rectSize;     // local units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // else lines run past the right edge
    bool truncate = true;  // lines that do not fit the height are dropped (the first always stays)
    float lineSpacing = 1;
    float pixelScale = 1;  // screen pixels per local unit: glyphs are measured at the size they are drawn
    bool bestFit = false;  // the largest size in [minSize, maxSize] that fits
    int minSize = 10;
    int maxSize = 40;
};

struct LaidGlyph {
    char32_t codepoint;
    int pixelSize;
    Vector2 pen;  // baseline origin, local units from the rectangle's upper-left corner (y up, so <= 0)
    Color color;
    bool hasColor;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    Vector2 extent;          // widest line and height of every line, before truncation
    int lineCount = 0;       // lines shown
    float fontSize = 0;      // the size used (best fit picks one)
    bool fits = true;        // nothing truncated, no word split, no line wider than the rectangle
};

class TextLayout {
public:
    static void Build(const std::vector<RichChar>& chars, const TextLayoutSettings& settings, IFontMetrics& metrics,
                      TextLayoutResult& out);
    /// Whether a line may break between these two characters without a space.
    static bool CanBreakBetween(char32_t before, char32_t after);
};

}  // namespace quill
