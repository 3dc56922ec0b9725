/*
 * Draws the world through each camera by collecting screen-space items and painting them back to
 * front. Draw resets the frame's counts and runs DrawCamera per camera, which clips to the
 * camera's rectangle, empties the shared queue, paints the background, lets renderers fill the
 * queue through Collect, then calls Submit. Items are ranges into common vertex, index and glyph
 * arrays, so Submit sorts item numbers and leaves the data in place. BeginTriangles must come
 * before vertices or triangles are added, since both are counted on the newest item.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace quill {

namespace {
// Key light from the upper left front (the side the board camera looks from).
constexpr float kAmbient = 0.62f, kSky = 0.38f, kSide = 0.22f;
// Unit length (0.36 + 0.64 = 1) with no y part, so a face pointing straight up stays at 0.62 +
// 0.38 = 1.
constexpr Vector3 kSideLight{-0.6f, 0, -0.8f};

RenderQueue::Stats& FrameStats() {
    static RenderQueue::Stats s;
    return s;
}
// Reused by all cameras in turn, so the vectors keep their capacity between frames.
RenderQueue& SharedQueue() {
    static RenderQueue q;
    return q;
}
}  // namespace

// A side facing the light gets 0.62 + 0.22 = 0.84, the opposite side 0.40.
float FlatShade(Vector3 n) { return Mathf::Clamp01(kAmbient + kSky * n.y + kSide * Vector3::Dot(n, kSideLight)); }

void RenderQueue::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    glyphs_.clear();
}

void RenderQueue::BeginTriangles(int sortingOrder, float depth, TextureId texture) {
    items_.push_back({sortingOrder, depth, texture, false, static_cast<int>(vertices_.size()), 0,
                      static_cast<int>(indices_.size()), 0});
}

int RenderQueue::AddVertex(const Vertex2D& v) {
    vertices_.push_back(v);
    return items_.back().count++;
}

void RenderQueue::AddTriangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
    items_.back().indexCount += 3;
}

void RenderQueue::AddViewTriangle(const CameraView& view, const Vector3 p[3], const Vector2 uv[3], Color color) {
    float nearZ = view.nearClip;
    if (p[0].z > view.farClip && p[1].z > view.farClip && p[2].z > view.farClip) return;
    struct V {
        Vector3 p;
        Vector2 uv;
    };
    // Cutting a triangle by one plane leaves at most four corners.
    V poly[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const V a{p[i], uv[i]}, b{p[(i + 1) % 3], uv[(i + 1) % 3]};
        bool ina = a.p.z >= nearZ, inb = b.p.z >= nearZ;
        if (ina) poly[n++] = a;
        if (ina != inb) {
            // With the near plane at 1 and an edge from z 0.5 to 3, t = 0.5 / 2.5 = 0.2. Position
            // and uv are cut at the same t, so the image does not shift.
            float t = (nearZ - a.p.z) / (b.p.z - a.p.z);
            Vector3 q = Vector3::Lerp(a.p, b.p, t);
            q.z = nearZ;
            poly[n++] = {q, a.uv + (b.uv - a.uv) * t};
        }
    }
    if (n < 3) return;
    int first = -1;
    for (int i = 0; i < n; ++i) {
        int idx = AddVertex({view.ToScreen(poly[i].p), color, poly[i].uv});
        if (i == 0) first = idx;
    }
    // A fan from the first corner: four corners give triangles 0 1 2 and 0 2 3.
    for (int i = 1; i + 1 < n; ++i) AddTriangle(first, first + i, first + i + 1);
}

void RenderQueue::AddGlyphs(int sortingOrder, float depth, const GlyphQuad* glyphs, int count) {
    if (count <= 0) return;
    items_.push_back({sortingOrder, depth, 0, true, static_cast<int>(glyphs_.size()), count, 0, 0});
    glyphs_.insert(glyphs_.end(), glyphs, glyphs + count);
}

void RenderQueue::Submit(IRenderBackend& backend, Stats& stats) {
    order_.resize(items_.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) {
        const Item &x = items_[a], &y = items_[b];
        if (x.order != y.order) return x.order < y.order;
        return x.depth > y.depth;
    });
    TextureId batchTexture = 0;
    auto flush = [&] {
        if (batchIndices_.empty()) return;
        backend.DrawTriangles(batchVertices_.data(), static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                              static_cast<int>(batchIndices_.size()), batchTexture);
        ++stats.drawCalls;
        batchVertices_.clear();
        batchIndices_.clear();
    };
    for (int i : order_) {
        const Item& it = items_[i];
        if (it.glyphs) {
            // Pending triangles lie behind this text in the sorted order, so they must go out
            // first.
            flush();
            backend.DrawGlyphs(&glyphs_[it.first], it.count);
            stats.glyphs += it.count;
            ++stats.drawCalls;
            ++stats.items;
            continue;
        }
        // Skipped before the texture check, so an item clipped away entirely does not split a
        // batch.
        if (it.indexCount == 0) continue;
        if (!batchIndices_.empty() && it.texture != batchTexture) flush();
        batchTexture = it.texture;
        int base = static_cast<int>(batchVertices_.size());
        batchVertices_.insert(batchVertices_.end(), vertices_.begin() + it.first, vertices_.begin() + it.first + it.count);
        // Indices count from the item's own first vertex; after a batched quad base is 4, so 0 1 2
        // becomes 4 5 6.
        for (int k = 0; k < it.indexCount; ++k) batchIndices_.push_back(indices_[it.firstIndex + k] + base);
        stats.triangles += it.indexCount / 3;
        ++stats.items;
    }
    flush();
}

void WorldPass::Install() {
    static int id = 0;
    if (!id) id = Graphics::AddPass(Graphics::World, [](IRenderBackend& b) { Draw(b); });
}

void WorldPass::Draw(IRenderBackend& backend) {
    // Reset here and not in DrawCamera, so that the cameras' counts add up.
    FrameStats() = {};
    for (Camera* cam : Camera::allCameras()) DrawCamera(*cam, backend);
}

void WorldPass::DrawCamera(const Camera& camera, IRenderBackend& backend) {
    CameraView view = camera.View(backend.Width(), backend.Height());
    const Rect& r = view.pixelRect;
    if (r.width <= 0 || r.height <= 0) return;
    backend.SetClip(&r);
    RenderQueue& q = SharedQueue();
    q.Clear();
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        Color c = camera.backgroundColor;
        Vertex2D v[4] = {{{r.x, r.y}, c, {}},
                         {{r.x + r.width, r.y}, c, {}},
                         {{r.x + r.width, r.y + r.height}, c, {}},
                         {{r.x, r.y + r.height}, c, {}}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        // Goes straight to the backend, ahead of Submit, so the background lies under every queued
        // item.
        backend.DrawTriangles(v, 4, idx, 6, 0);
        ++FrameStats().drawCalls;
    }
    for (Renderer* rd : Renderer::EnabledRenderers()) {
        if (!rd->isActiveAndEnabled() || !camera.DrawsLayer(rd->gameObject()->layer)) continue;
        rd->Collect(view, q, backend);
    }
    q.Submit(backend, FrameStats());
    backend.SetClip(nullptr);
}

RenderQueue::Stats WorldPass::LastFrameStats() { return FrameStats(); }

}  // namespace quill
