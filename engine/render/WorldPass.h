#pragma once
// The world pass: every enabled camera, in depth order, draws every enabled renderer of the
// layers it sees. There is no depth buffer; items are drawn far to near (painter's order).
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace quill {

class Camera;
struct CameraView;

/// Light of the world: full colour on faces pointing straight up, darker sides, so a board
/// of prisms reads as solid. `normal` is a unit vector.
float FlatShade(Vector3 normal);

/// Screen-space draw items of one camera, sorted and batched on Submit.
class RenderQueue {
public:
    struct Stats {
        int items = 0, triangles = 0, glyphs = 0, drawCalls = 0;
    };

    void Clear();
    /// Starts an item of triangles in screen pixels; vertices and triangles added next belong
    /// to it, with indices counted from its first vertex.
    void BeginTriangles(int sortingOrder, float depth, TextureId texture);
    int AddVertex(const Vertex2D& v);
    void AddTriangle(int a, int b, int c);
    /// Adds a triangle given in view space to the current item, clipped against the near plane.
    void AddViewTriangle(const CameraView& view, const Vector3 p[3], const Vector2 uv[3], Color color);
    void AddGlyphs(int sortingOrder, float depth, const GlyphQuad* glyphs, int count);
    /// Draws every item: lower sorting orders first, then farther first, then in the order added.
    /// Neighbouring items with the same texture go out as one call.
    void Submit(IRenderBackend& backend, Stats& stats);
    int ItemCount() const { return static_cast<int>(items_.size()); }

private:
    struct Item {
        int order;
        float depth;
        TextureId texture;
        bool glyphs;
        int first, count;            // vertices, or glyphs
        int firstIndex, indexCount;  // triangles only
    };
    std::vector<Item> items_;
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<int> order_;
    std::vector<Vertex2D> batchVertices_;
    std::vector<int> batchIndices_;
};

class WorldPass {
public:
    /// Registers the pass with Graphics once; cameras and renderers call it when enabled.
    static void Install();
    /// Draws every enabled camera into `backend`.
    static void Draw(IRenderBackend& backend);
    static void DrawCamera(const Camera& camera, IRenderBackend& backend);
    /// What the last Draw sent to the backend, summed over cameras.
    static RenderQueue::Stats LastFrameStats();
};

}  // namespace quill
