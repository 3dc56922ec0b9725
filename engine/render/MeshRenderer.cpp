/*
 * Draws a mesh by moving its vertices to view space, dropping hidden triangles, sorting the rest
 * far to near and queueing them with a flat colour each. Collect reads whatever shared_ points to,
 * or a default when it is null. Colour changes go through material(), which first puts a private
 * copy in shared_. The view-space and triangle buffers are members, so their memory is reused from
 * one call to the next.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Affine.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldPass.h"

namespace quill {

namespace {
// Const, so a renderer without a material has to clone it before changing a colour.
const Material& DefaultMaterial() {
    static Material m;
    return m;
}
}  // namespace

Material* MeshRenderer::material() {
    // The null test covers a renderer with no material, where both pointers are null and compare
    // equal. A difference means another material was set since the last copy, so a new one is
    // made.
    if (!instance_ || shared_ != instance_) {
        auto copy = shared_ ? shared_->Clone() : DefaultMaterial().Clone();
        instance_ = copy.get();
        owned_.push_back(std::move(copy));
        shared_ = instance_;
    }
    return instance_;
}

Color MeshRenderer::GetColor() const { return shared_ ? shared_->color : DefaultMaterial().color; }
void MeshRenderer::SetColor(Color c) { material()->color = c; }

void MeshRenderer::Collect(const CameraView& view, RenderQueue& queue, IRenderBackend& backend) {
    if (!mesh || mesh->triangles.empty()) return;
    const Material& mat = shared_ ? *shared_ : DefaultMaterial();
    Affine3 m = Affine3::LocalToWorld(transform());
    // The longest axis scales the culling sphere: with scale (1, 3, 1) a radius of 0.5 becomes
    // 1.5.
    float maxScale = std::fmax(m.c0.Magnitude(), std::fmax(m.c1.Magnitude(), m.c2.Magnitude()));
    // boundsOf_ shares ownership of the mesh, so a new mesh cannot turn up at the old address and
    // match by accident.
    if (boundsOf_ != mesh) {
        boundsOf_ = mesh;
        boundsCentre_ = mesh->BoundsCenter();
        boundsRadius_ = mesh->BoundsRadius();
    }
    Vector3 centre = view.ToView(m.Point(boundsCentre_));
    if (!view.MayShow(centre, boundsRadius_ * maxScale)) return;

    const auto& verts = mesh->vertices;
    view_.resize(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) view_[i] = view.ToView(m.Point(verts[i]));
    // A mirroring scale turns the winding over.
    bool mirrored = m.Determinant() < 0;
    tris_.clear();
    for (int t = 0, n = mesh->TriangleCount(); t < n; ++t) {
        const Vector3& a = view_[mesh->triangles[t * 3]];
        const Vector3& b = view_[mesh->triangles[t * 3 + 1]];
        const Vector3& c = view_[mesh->triangles[t * 3 + 2]];
        Vector3 nrm = Vector3::Cross(b - a, c - a);
        if (mirrored) nrm = -nrm;
        float len = nrm.Magnitude();
        // Triangles with no area have no normal, and dividing by their length would spoil the
        // result.
        if (len <= 0) continue;
        nrm = nrm / len;
        // In view space the eye is at the origin (perspective) or looks along +z (orthographic).
        float facing = view.orthographic ? nrm.z : Vector3::Dot(nrm, a);
        // A normal pointing away from the eye, or edge-on, marks a back face. Two-sided materials
        // keep it with the normal flipped, so the visible side is the one that gets lit.
        if (facing >= 0) {
            if (!mat.twoSided) continue;
            nrm = -nrm;
        }
        tris_.push_back({t, (a.z + b.z + c.z) / 3, nrm});
    }
    if (tris_.empty()) return;
    // Far triangles go first so nearer ones paint over them. Stable sorting keeps mesh order at
    // equal depth.
    std::stable_sort(tris_.begin(), tris_.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });

    TextureId tex = mat.Texture(backend);
    bool hasUv = tex != 0 && mesh->uv.size() == verts.size();
    queue.BeginTriangles(sortingOrder, centre.z, tex);
    for (const Tri& t : tris_) {
        Color col = mat.color;
        if (mat.lit) {
            // The normal is in view space; shading wants it in the world.
            Vector3 wn = view.right * t.normal.x + view.up * t.normal.y + view.forward * t.normal.z;
            float s = FlatShade(wn);
            // Shading leaves alpha alone.
            col = {col.r * s, col.g * s, col.b * s, col.a};
        }
        Vector3 p[3];
        Vector2 uv[3];
        for (int k = 0; k < 3; ++k) {
            int vi = mesh->triangles[t.index * 3 + k];
            p[k] = view_[vi];
            uv[k] = hasUv ? mesh->uv[vi] : Vector2{};
        }
        queue.AddViewTriangle(view, p, uv, col);
    }
}

void MeshRenderer::Deserialize(const ContentReader& r) {
    Renderer::Deserialize(r);
    if (r.Has("mesh"))
        if (auto m = Mesh::FromContent(r, "mesh")) mesh = std::move(m);
    if (r.Has("material")) {
        if (r.IsObject("material")) {
            // Starts from a new material, so fields left out take the defaults and not those of
            // the material set before. owned_ keeps it alive for shared_.
            auto inl = std::make_unique<Material>();
            inl->name = gameObject() ? gameObject()->name() : "Material";
            inl->ReadFields(r.Child("material"));
            shared_ = inl.get();
            owned_.push_back(std::move(inl));
        } else if (auto* m = r.GetAsset<Material>("material")) {
            shared_ = m;
        }
    }
}

}  // namespace quill
