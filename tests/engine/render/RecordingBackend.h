/*
 * Copies draw, glyph and clip calls into public vectors that BeginFrame empties, so after a frame
 * they hold just that frame's calls. The query methods walk the index lists of the stored draws,
 * and so see triangles rather than raw vertex arrays.
 */
#pragma once
// A backend that keeps what it was asked to draw, for checking the world pass.
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace quill::test {

class RecordingBackend final : public IRenderBackend {
public:
    struct Triangles {
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
        TextureId texture;
    };
    RecordingBackend(int w, int h) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void BeginFrame(Color) override {
        draws.clear();
        glyphs.clear();
        clips.clear();
    }
    // The arrays are copied, so the caller may reuse them at once. One entry per call lets a test
    // count batches with draws.size().
    void DrawTriangles(const Vertex2D* v, int n, const int* idx, int ni, TextureId tex) override {
        draws.push_back({{v, v + n}, {idx, idx + ni}, tex});
    }
    void DrawGlyphs(const GlyphQuad* g, int n) override { glyphs.insert(glyphs.end(), g, g + n); }
    // A null rectangle is kept as {-1, -1, -1, -1}, so the call still leaves an entry.
    void SetClip(const Rect* r) override { clips.push_back(r ? *r : Rect{-1, -1, -1, -1}); }
    void EndFrame() override {}
    // All non-empty paths share the id 7; an empty one gives 0.
    TextureId LoadTexture(const std::string& path) override { return path.empty() ? 0 : 7; }
    Vector2 TextureSize(TextureId) const override { return {}; }
    bool SaveScreenshot(const std::string&) override { return false; }
    IFontMetrics& Fonts() override { return fonts_; }

    /// Every drawn triangle's first vertex colour, in drawing order.
    std::vector<Color> TriangleColors() const {
        std::vector<Color> out;
        // Writing i + 2 < size() instead of i < size() - 2 keeps the unsigned size from wrapping
        // on an empty list.
        for (auto& d : draws)
            for (size_t i = 0; i + 2 < d.indices.size(); i += 3) out.push_back(d.vertices[d.indices[i]].color);
        return out;
    }
    int TriangleCount() const {
        int n = 0;
        for (auto& d : draws) n += static_cast<int>(d.indices.size() / 3);
        return n;
    }
    /// Every vertex that some triangle uses.
    std::vector<Vertex2D> UsedVertices() const {
        // Shared corners repeat: a quad of 4 vertices and 6 indices gives 6 entries.
        std::vector<Vertex2D> out;
        for (auto& d : draws)
            for (int i : d.indices) out.push_back(d.vertices[i]);
        return out;
    }

    std::vector<Triangles> draws;
    std::vector<GlyphQuad> glyphs;
    std::vector<Rect> clips;

private:
    int w_, h_;
    FixedFontMetrics fonts_;
};

}  // namespace quill::test
