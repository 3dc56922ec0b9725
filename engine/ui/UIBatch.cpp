/*
 * Buffers triangles and glyphs until something forces a draw: the other kind arriving, a new
 * texture, a new clip or Flush. Each kind flushes the other before it is added, so at most one
 * buffer holds data and draw order is kept.
 */
#include "engine/ui/UIBatch.h"

namespace quill {

void UIBatch::Triangles(TextureId texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                        int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    FlushGlyphs();
    if (texture != texture_) {
        FlushTriangles();
        texture_ = texture;
    }
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Indices are shifted past the vertices already buffered: with 4 there, index 2 becomes 6.
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void UIBatch::Glyphs(const GlyphQuad* glyphs, int count) {
    if (count <= 0) return;
    FlushTriangles();
    glyphs_.insert(glyphs_.end(), glyphs, glyphs + count);
}

void UIBatch::SetClip(const Rect* rect) {
    if (!rect && !clipSet_) return;
    if (rect && clipSet_ && *rect == clip_) return;
    // What is buffered was added under the old clip, so it must be drawn before the clip changes.
    Flush();
    clipSet_ = rect != nullptr;
    if (rect) clip_ = *rect;
    backend_->SetClip(rect);
    ++stats.clipChanges;
}

void UIBatch::FlushTriangles() {
    if (indices_.empty()) return;
    backend_->DrawTriangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()), texture_);
    ++stats.triangleCalls;
    stats.triangles += static_cast<int>(indices_.size()) / 3;
    vertices_.clear();
    indices_.clear();
}

void UIBatch::FlushGlyphs() {
    if (glyphs_.empty()) return;
    backend_->DrawGlyphs(glyphs_.data(), static_cast<int>(glyphs_.size()));
    ++stats.glyphCalls;
    stats.glyphs += static_cast<int>(glyphs_.size());
    glyphs_.clear();
}

void UIBatch::Begin(IRenderBackend& backend) {
    // Leftovers go to the previous backend, before it is replaced and the counts are cleared.
    Flush();
    backend_ = &backend;
    stats = {};
    texture_ = 0;
    clipSet_ = false;
}

void UIBatch::Flush() {
    FlushTriangles();
    FlushGlyphs();
}

}  // namespace quill
