/*
 * Computes made-up glyph boxes from the pixel size alone.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/Utf8.h"

namespace quill {

GlyphMetrics FixedFontMetrics::Glyph(char32_t codepoint, int pixelSize) {
    GlyphMetrics m;
    float em = static_cast<float>(pixelSize);
    m.advance = IsWide(codepoint) ? em : em * 0.5f;
    // A space only moves the pen; its box stays zero.
    if (codepoint == U' ') return m;
    m.width = m.advance * 0.9f;
    m.height = em * 0.8f;
    // At size 20 a narrow glyph advances 10 and is 9 wide, so 0.5 on each side centres it.
    m.bearingX = m.advance * 0.05f;
    m.bearingY = em * 0.8f;
    return m;
}

}  // namespace quill
