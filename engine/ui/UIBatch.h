#pragma once
// Collects one canvas frame's geometry and glyphs and hands them to the backend in as few
// calls as draw order allows: triangles of one texture in one call, runs of glyphs in one call.
#include <vector>

#include "engine/render/RenderBackend.h"

namespace quill {

struct UIFrameStats {
    int triangleCalls = 0;
    int glyphCalls = 0;
    int clipChanges = 0;
    int triangles = 0;
    int glyphs = 0;
    int graphicsDrawn = 0;
    int graphicsCulled = 0;
};

class UIBatch {
public:
    explicit UIBatch(IRenderBackend& backend) : backend_(&backend) {}
    UIBatch(const UIBatch&) = delete;
    UIBatch& operator=(const UIBatch&) = delete;
    ~UIBatch() { Flush(); }

    /// Appends triangles; indices count from the first of `vertices`.
    void Triangles(TextureId texture, const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount);
    void Glyphs(const GlyphQuad* glyphs, int count);
    /// Clips what follows to `rect` (screen pixels); null lifts the clip.
    void SetClip(const Rect* rect);
    void Flush();

    IRenderBackend& backend() { return *backend_; }
    /// Starts a frame into `backend`, keeping the buffers' capacity from earlier frames.
    void Begin(IRenderBackend& backend);
    UIFrameStats stats;

private:
    void FlushTriangles();
    void FlushGlyphs();
    IRenderBackend* backend_;
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
    std::vector<GlyphQuad> glyphs_;
    TextureId texture_ = 0;
    bool clipSet_ = false;
    Rect clip_{};
};

}  // namespace quill
