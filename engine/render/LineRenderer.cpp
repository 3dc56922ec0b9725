/*
 * Turns a polyline into flat quads, one per segment, and hands them to the render queue. Collect
 * first brings all points into view space with their own colour and width, then clips each segment
 * at the near plane, projects its ends and widens them in pixels. points_ is scratch refilled by
 * each drawing call, and the joints read their neighbours from it.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/assets/ContentReader.h"
#include "engine/core/Transform.h"
#include "engine/render/Affine.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldPass.h"

namespace quill {

void LineRenderer::SetPositionCount(int n) {
    if (n < 0) n = 0;
    // Growing repeats the last point, so the added points draw nothing until moved: Collect skips
    // segments without length.
    Vector3 fill = positions_.empty() ? Vector3{} : positions_.back();
    positions_.resize(static_cast<size_t>(n), fill);
}

Vector3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? positions_[static_cast<size_t>(i)] : Vector3{};
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i >= 0 && i < positionCount()) positions_[static_cast<size_t>(i)] = p;
}

void LineRenderer::Collect(const CameraView& view, RenderQueue& queue, IRenderBackend&) {
    int n = positionCount();
    if (n < 2) return;
    // The matrix moves only the points; widths stay in world units however the transform is
    // scaled.
    Affine3 m = useWorldSpace ? Affine3{} : Affine3::LocalToWorld(transform());
    points_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The blend runs by index, not by length: the third of 5 points is halfway, however far
        // apart they lie.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        Point& p = points_[i];
        p.view = view.ToView(m.Point(positions_[i]));
        p.color = Color::Lerp(startColor, endColor, t);
        p.halfWidth = (startWidth + (endWidth - startWidth) * t) * 0.5f;
    }
    // Closing a line of two points would draw the same segment twice.
    int segments = loop && n > 2 ? n : n - 1;

    // Each segment is its own item, sorted at its nearer end: a line lying on the board then
    // draws over the cells it crosses.
    for (int s = 0; s < segments; ++s) {
        // Copies, so that clipping one segment leaves points_ intact for its neighbours' joints.
        Point a = points_[s], b = points_[(s + 1) % n];
        if (a.view.z < view.nearClip && b.view.z < view.nearClip) continue;
        if (a.view.z < view.nearClip || b.view.z < view.nearClip) {
            Point& behind = a.view.z < view.nearClip ? a : b;
            const Point& front = a.view.z < view.nearClip ? b : a;
            // With the near plane at 0.3, front at 1.3 and behind at -0.7, t is -1 / -2 = 0.5, so
            // the cut falls midway.
            float t = (view.nearClip - front.view.z) / (behind.view.z - front.view.z);
            behind.view = Vector3::Lerp(front.view, behind.view, t);
            behind.view.z = view.nearClip;
            behind.color = Color::Lerp(front.color, behind.color, t);
            behind.halfWidth = front.halfWidth + (behind.halfWidth - front.halfWidth) * t;
        }
        Vector2 sa = view.ToScreen(a.view), sb = view.ToScreen(b.view);
        Vector2 d = sb - sa;
        float len = d.Magnitude();
        if (len < 1e-4f) continue;
        Vector2 nrm{-d.y / len, d.x / len};
        // Joints: offset the shared corner along the mitre of the two segments, so neighbouring
        // quads meet without a gap or an overlap; very sharp turns keep a plain end.
        auto mitre = [&](int at, Vector2 here, Vector2 self) -> Vector2 {
            bool interior = loop ? n > 2 : (at > 0 && at < n - 1);
            if (!interior) return self;
            int prev = (at - 1 + n) % n, next = (at + 1) % n;
            // A point before the near plane has no usable projection to take a direction from.
            if (points_[prev].view.z < view.nearClip || points_[next].view.z < view.nearClip ||
                points_[at].view.z < view.nearClip)
                return self;
            Vector2 p0 = view.ToScreen(points_[prev].view), p2 = view.ToScreen(points_[next].view);
            Vector2 d0 = here - p0, d1 = p2 - here;
            float l0 = d0.Magnitude(), l1 = d1.Magnitude();
            if (l0 < 1e-4f || l1 < 1e-4f) return self;
            Vector2 n0{-d0.y / l0, d0.x / l0}, n1{-d1.y / l1, d1.x / l1};
            Vector2 mid = n0 + n1;
            float ml = mid.Magnitude();
            // The line folds straight back here, so the two normals cancel and leave no mitre
            // direction.
            if (ml < 1e-4f) return self;
            mid = mid / ml;
            // Dividing by the cosine of half the turn keeps the line's width through the corner: a
            // 90 degree turn gives 0.707 and an offset 1.41 times as long. Beyond 120 degrees the
            // factor would pass 2 and the corner would spike.
            float cosHalf = mid.x * self.x + mid.y * self.y;
            if (cosHalf < 0.5f) return self;
            return mid / cosHalf;
        };
        int ia = s, ib = (s + 1) % n;
        // Each end is scaled at its own depth, so the quad narrows with distance in perspective.
        Vector2 oa = mitre(ia, sa, nrm) * (a.halfWidth * view.PixelsPerUnit(a.view.z));
        Vector2 ob = mitre(ib, sb, nrm) * (b.halfWidth * view.PixelsPerUnit(b.view.z));
        queue.BeginTriangles(sortingOrder, std::fmin(a.view.z, b.view.z), 0);
        queue.AddVertex({sa + oa, a.color, {}});
        queue.AddVertex({sb + ob, b.color, {}});
        queue.AddVertex({sb - ob, b.color, {}});
        queue.AddVertex({sa - oa, a.color, {}});
        queue.AddTriangle(0, 1, 2);
        queue.AddTriangle(0, 2, 3);
    }
}

void LineRenderer::Deserialize(const ContentReader& r) {
    Renderer::Deserialize(r);
    if (r.Has("positions")) positions_ = r.GetVector3List("positions");
    // The shared width and color are read before the start and end keys, so that the more specific
    // ones win.
    if (r.Has("width")) SetWidth(r.GetFloat("width", startWidth));
    startWidth = r.GetFloat("startWidth", startWidth);
    endWidth = r.GetFloat("endWidth", endWidth);
    if (r.Has("color")) SetColor(r.GetColor("color", startColor));
    startColor = r.GetColor("startColor", startColor);
    endColor = r.GetColor("endColor", endColor);
    useWorldSpace = r.GetBool("useWorldSpace", useWorldSpace);
    loop = r.GetBool("loop", loop);
}

}  // namespace quill
