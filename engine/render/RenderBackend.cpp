#include "engine/render/RenderBackend.h"

namespace quill {

namespace {
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}
}  // namespace

GlyphMetrics FixedFontMetrics::Glyph(char32_t codepoint, int pixelSize) {
    GlyphMetrics m;
    float em = static_cast<float>(pixelSize);
    m.advance = IsWide(codepoint) ? em : em * 0.5f;
    if (codepoint == U' ') return m;
    m.width = m.advance * 0.9f;
    m.height = em * 0.8f;
    m.bearingX = m.advance * 0.05f;
    m.bearingY = em * 0.8f;
    return m;
}

}  // namespace quill
