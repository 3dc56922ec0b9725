#pragma once
// What a frame is drawn with. The world renderers and the canvas turn the scene into these
// calls; the SDL backend draws them (to a window or to an offscreen surface for screenshots),
// the headless backend drops them.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace quill {

/// A vertex in screen pixels (origin top-left, y down), with a colour and texture coordinates.
struct Vertex2D {
    Vector2 position;
    Color color;
    Vector2 uv;
};

using TextureId = uint32_t;  // 0: no texture (solid colour)

/// Metrics of one glyph at one pixel size, in pixels.
struct GlyphMetrics {
    float advance = 0;
    float width = 0, height = 0;
    float bearingX = 0, bearingY = 0;  // from the pen position on the baseline to the glyph's top-left
};

/// One glyph to draw: its top-left pen position on screen, size and colour.
struct GlyphQuad {
    char32_t codepoint;
    int pixelSize;
    Vector2 penPosition;  // baseline origin
    Color color;
};

/// Font metrics without drawing, so text layout works headless too.
class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    virtual GlyphMetrics Glyph(char32_t codepoint, int pixelSize) = 0;
    virtual float Ascent(int pixelSize) = 0;
    virtual float Descent(int pixelSize) = 0;  // positive, below the baseline
    virtual float LineHeight(int pixelSize) = 0;
};

/// Monospaced metrics used when no font is loaded: wide glyphs (CJK) take a full em,
/// others half of one. Deterministic, for tests and headless runs.
class FixedFontMetrics final : public IFontMetrics {
public:
    GlyphMetrics Glyph(char32_t codepoint, int pixelSize) override;
    float Ascent(int pixelSize) override { return pixelSize * 0.8f; }
    float Descent(int pixelSize) override { return pixelSize * 0.2f; }
    float LineHeight(int pixelSize) override { return pixelSize * 1.2f; }
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    /// Output size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawTriangles(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount,
                               TextureId texture) = 0;
    virtual void DrawGlyphs(const GlyphQuad* glyphs, int count) = 0;
    /// Clips later draws to `rect` (screen pixels); null clears the clip.
    virtual void SetClip(const Rect* rect) = 0;
    virtual void EndFrame() = 0;
    /// Loads an image from the content folder (path relative to it); 0 when it cannot.
    virtual TextureId LoadTexture(const std::string& contentPath) = 0;
    virtual Vector2 TextureSize(TextureId id) const = 0;
    /// Writes the frame drawn last as a PNG; false when this backend cannot.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    virtual IFontMetrics& Fonts() = 0;
};

/// Draws nothing; reports the size it was given and fixed font metrics.
class HeadlessBackend final : public IRenderBackend {
public:
    HeadlessBackend(int w, int h) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void BeginFrame(Color) override { triangles_ = 0; glyphs_ = 0; }
    void DrawTriangles(const Vertex2D*, int, const int*, int indexCount, TextureId) override { triangles_ += indexCount / 3; }
    void DrawGlyphs(const GlyphQuad*, int count) override { glyphs_ += count; }
    void SetClip(const Rect*) override {}
    void EndFrame() override {}
    TextureId LoadTexture(const std::string&) override { return 0; }
    Vector2 TextureSize(TextureId) const override { return {}; }
    bool SaveScreenshot(const std::string&) override { return false; }
    IFontMetrics& Fonts() override { return fonts_; }
    int TrianglesLastFrame() const { return triangles_; }
    int GlyphsLastFrame() const { return glyphs_; }

private:
    int w_, h_;
    int triangles_ = 0, glyphs_ = 0;
    FixedFontMetrics fonts_;
};

}  // namespace quill
