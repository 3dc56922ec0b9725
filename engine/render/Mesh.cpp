/*
 * Builds the built-in solids and checks meshes written out in content. FromContent turns an entry
 * into a call to one of the shape builders, or fills a custom mesh and runs Validate on it. The
 * builders look in one shared cache first, keyed by shape kind and sizes, and hand every caller
 * the same immutable mesh. Their faces all go through AddFace, which settles the winding, so a
 * builder only has to list corners in ring order and name the outward side.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/assets/ContentReader.h"

namespace quill {

namespace {
// Adds a convex planar face; each triangle is wound so that its normal points along `outward`.
void AddFace(Mesh& m, const std::vector<Vector3>& corners, const std::vector<Vector2>& uvs, Vector3 outward) {
    // Corners are appended anew for every face, so neighbouring faces share no vertices and each
    // keeps its own uvs. The uv list must be at least as long as the corner list.
    int base = static_cast<int>(m.vertices.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        m.vertices.push_back(corners[i]);
        m.uv.push_back(uvs[i]);
    }
    // Fans out from the first corner: n corners give n - 2 triangles, so a hexagon gives (0,1,2),
    // (0,2,3), (0,3,4) and (0,4,5). This only covers the face properly if it is convex.
    for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i) {
        int a = base, b = base + i, c = base + i + 1;
        Vector3 n = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        // Swapping two corners reverses the normal, so callers may pass the ring in either
        // direction.
        if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
        m.triangles.insert(m.triangles.end(), {a, b, c});
    }
}

using Key = std::tuple<int, float, float, float>;
// Builders keep a reference to their slot while they fill it. That works because std::map never
// moves its elements on insertion. The map also holds a shared_ptr, so a built mesh outlives its
// last user.
std::map<Key, std::shared_ptr<const Mesh>>& Cache() {
    static std::map<Key, std::shared_ptr<const Mesh>> c;
    return c;
}
}  // namespace

// No range check: `i` must be below TriangleCount() and the indices must be valid, as Validate
// ensures.
Vector3 Mesh::FaceNormal(int i) const {
    const Vector3& a = vertices[triangles[i * 3]];
    const Vector3& b = vertices[triangles[i * 3 + 1]];
    const Vector3& c = vertices[triangles[i * 3 + 2]];
    return Vector3::Cross(b - a, c - a).Normalized();
}

// Middle of the axis-aligned box around the vertices, not their average, so a cluster of vertices
// on one side does not pull it over.
Vector3 Mesh::BoundsCenter() const {
    if (vertices.empty()) return {};
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = {std::fmin(lo.x, v.x), std::fmin(lo.y, v.y), std::fmin(lo.z, v.z)};
        hi = {std::fmax(hi.x, v.x), std::fmax(hi.y, v.y), std::fmax(hi.z, v.z)};
    }
    return (lo + hi) * 0.5f;
}

// Distance from the box centre to the farthest vertex. A unit box has its corners at (±0.5, ±0.5,
// ±0.5), which gives about 0.866.
float Mesh::BoundsRadius() const {
    Vector3 c = BoundsCenter();
    float r = 0;
    for (const Vector3& v : vertices) r = std::fmax(r, Vector3::Distance(v, c));
    return r;
}

// `why` is worded as what was expected, because FromContent passes it on as that part of its
// message. A mesh with no vertices and no triangles passes.
bool Mesh::Validate(std::string& why) const {
    if (triangles.size() % 3 != 0) {
        why = "a triangle list whose length is a multiple of 3";
        return false;
    }
    if (!uv.empty() && uv.size() != vertices.size()) {
        why = "one uv per vertex";
        return false;
    }
    for (int i : triangles)
        if (i < 0 || i >= static_cast<int>(vertices.size())) {
            why = "triangle indices below the vertex count (" + std::to_string(vertices.size()) + ")";
            return false;
        }
    return true;
}

std::shared_ptr<const Mesh> Mesh::HexPrism(float radius, float height) {
    // Kind 0 with the unused size left at 0. A new key creates a null slot, which the end of the
    // function fills; later calls return it at once.
    auto& slot = Cache()[{0, radius, height, 0}];
    if (slot) return slot;
    auto m = std::make_shared<Mesh>();
    m->name = "HexPrism";
    Vector3 corner[6];
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 60.0f * Mathf::Deg2Rad;
        corner[i] = {radius * std::cos(a), 0, radius * std::sin(a)};
    }
    // Lays the texture flat over the cap: x from -radius to radius becomes u 0 to 1, and z runs
    // against v. Corner 0 at (radius, 0, 0) lands on (1, 0.5).
    auto planar = [radius](Vector3 p) { return Vector2{0.5f + p.x / (2 * radius), 0.5f - p.z / (2 * radius)}; };
    std::vector<Vector3> top, bottom;
    std::vector<Vector2> topUv, bottomUv;
    for (int i = 0; i < 6; ++i) {
        top.push_back(corner[i]);
        topUv.push_back(planar(corner[i]));
        bottom.push_back(corner[i] + Vector3{0, -height, 0});
        bottomUv.push_back(planar(corner[i]));
    }
    AddFace(*m, top, topUv, Vector3::up());
    AddFace(*m, bottom, bottomUv, -Vector3::up());
    for (int i = 0; i < 6; ++i) {
        // The corner index wraps but u does not: the last wall joins corner 5 to corner 0 while u
        // runs from 5/6 to 1, so the texture goes round the prism once without running backwards.
        Vector3 a = corner[i], b = corner[(i + 1) % 6];
        Vector3 down{0, -height, 0};
        // The middle of an edge, seen from the axis, points straight out of its wall.
        Vector3 outward = ((a + b) * 0.5f).Normalized();
        float u0 = static_cast<float>(i) / 6, u1 = static_cast<float>(i + 1) / 6;
        AddFace(*m, {a, b, b + down, a + down}, {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}}, outward);
    }
    slot = std::move(m);
    return slot;
}

std::shared_ptr<const Mesh> Mesh::Box(Vector3 size) {
    auto& slot = Cache()[{1, size.x, size.y, size.z}];
    if (slot) return slot;
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    Vector3 h = size * 0.5f;
    std::vector<Vector2> uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n = axes[axis] * sign;
            // The other two axes span the face: for X they are Y and Z, for Y they are Z and X.
            // Both signs use the same corner order, and AddFace turns the winding where needed.
            // Six faces give 24 vertices and 12 triangles.
            Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            Vector3 c = Vector3::Scale(n, h);
            Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
            AddFace(*m, {c - du - dv, c + du - dv, c + du + dv, c - du + dv}, uv, n);
        }
    slot = std::move(m);
    return slot;
}

std::shared_ptr<const Mesh> Mesh::Quad(float size) {
    auto& slot = Cache()[{2, size, 0, 0}];
    if (slot) return slot;
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    float h = size * 0.5f;
    // The first two corners lie at +Z and take v = 0, so the v = 0 edge of the texture points
    // towards +Z.
    AddFace(*m, {{-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Vector3::up());
    slot = std::move(m);
    return slot;
}

std::shared_ptr<const Mesh> Mesh::Frustum(int sides, float bottomRadius, float topRadius, float height) {
    // Clamping comes before the cache lookup, so requests that end up as the same shape share one
    // entry: 2 sides and 3 sides both use the key for 3.
    sides = std::clamp(sides, 3, 64);
    bottomRadius = std::fmax(bottomRadius, 0.0f);
    topRadius = std::fmax(topRadius, 0.0f);
    // One key slot short: the side count rides on the kind.
    auto& slot = Cache()[{16 + sides, bottomRadius, topRadius, height}];
    // With 3 to 64 sides the kinds here run from 19 to 80, clear of 0, 1 and 2 above and of the
    // negative kinds used by Ring.
    if (slot) return slot;
    auto m = std::make_shared<Mesh>();
    m->name = "Frustum";
    std::vector<Vector3> low, high;
    std::vector<Vector2> lowUv, highUv;
    for (int i = 0; i < sides; ++i) {
        const float a = static_cast<float>(i) * 360.0f / static_cast<float>(sides) * Mathf::Deg2Rad;
        const float c = std::cos(a), s = std::sin(a);
        low.push_back({bottomRadius * c, 0, bottomRadius * s});
        high.push_back({topRadius * c, height, topRadius * s});
        // Cap uvs come from the unit circle, not the radius, so both caps show the whole inscribed
        // disc of the texture whatever their size.
        lowUv.push_back({0.5f + 0.5f * c, 0.5f - 0.5f * s});
        highUv.push_back(lowUv.back());
    }
    // A ring of radius 0 is a single point and gets no cap.
    if (bottomRadius > 0) AddFace(*m, low, lowUv, -Vector3::up());
    if (topRadius > 0) AddFace(*m, high, highUv, Vector3::up());
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        const float u0 = static_cast<float>(i) / static_cast<float>(sides);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
        // Only the sign of the dot product in AddFace matters, so the wall's slope can be ignored.
        // Summing both rings keeps the direction usable when one of them has shrunk to the axis.
        const Vector3 outward = Vector3{low[i].x + low[j].x + high[i].x + high[j].x, 0,
                                        low[i].z + low[j].z + high[i].z + high[j].z}.Normalized();
        // A point instead of a ring leaves a triangle, not a quad with a vanished edge.
        if (topRadius == 0) AddFace(*m, {low[i], low[j], high[i]}, {{u0, 1}, {u1, 1}, {u0, 0}}, outward);
        else if (bottomRadius == 0) AddFace(*m, {high[i], high[j], low[i]}, {{u0, 0}, {u1, 0}, {u0, 1}}, outward);
        else AddFace(*m, {low[i], low[j], high[j], high[i]}, {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}}, outward);
    }
    slot = std::move(m);
    return slot;
}

std::shared_ptr<const Mesh> Mesh::Ring(int sides, float innerRadius, float outerRadius, float height) {
    sides = std::clamp(sides, 3, 64);
    innerRadius = std::fmax(innerRadius, 0.0f);
    outerRadius = std::fmax(outerRadius, 0.0f);
    if (innerRadius > outerRadius) std::swap(innerRadius, outerRadius);
    // Negative kinds, -19 to -80, keep rings apart from frustums with the same side count and
    // sizes. Radii are already ordered, so swapped arguments find the same mesh.
    auto& slot = Cache()[{-16 - sides, innerRadius, outerRadius, height}];
    if (slot) return slot;
    auto m = std::make_shared<Mesh>();
    m->name = "Ring";
    const Vector3 up{0, height, 0};
    auto corner = [sides](int i, float r) {
        // The modulo makes the last segment end on exactly the same coordinates as corner 0,
        // leaving no rounding gap.
        const float a = static_cast<float>(i % sides) * 360.0f / static_cast<float>(sides) * Mathf::Deg2Rad;
        return Vector3{r * std::cos(a), 0, r * std::sin(a)};
    };
    const std::vector<Vector2> uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Each segment adds a top, a bottom, an outer and an inner quad, so 6 sides give 24 quads or
    // 48 triangles.
    for (int i = 0; i < sides; ++i) {
        const Vector3 o0 = corner(i, outerRadius), o1 = corner(i + 1, outerRadius);
        const Vector3 i0 = corner(i, innerRadius), i1 = corner(i + 1, innerRadius);
        const Vector3 mid = ((o0 + o1) * 0.5f).Normalized();
        AddFace(*m, {o0 + up, o1 + up, i1 + up, i0 + up}, uv, Vector3::up());
        AddFace(*m, {o0, o1, i1, i0}, uv, -Vector3::up());
        AddFace(*m, {o0, o1, o1 + up, o0 + up}, uv, mid);
        AddFace(*m, {i0, i1, i1 + up, i0 + up}, uv, -mid);  // the hole's wall faces the hole
    }
    slot = std::move(m);
    return slot;
}

// A missing key returns null without a message. Built-in shapes come from the cache, while a
// custom entry gets a mesh of its own each time.
std::shared_ptr<const Mesh> Mesh::FromContent(const ContentReader& r, const char* key) {
    if (!r.Has(key)) return nullptr;
    // Comparing this count later shows whether reading this entry raised a problem.
    const int before = r.context()->problems;
    // Sizes come from the object form; the name alone takes the defaults.
    const bool written = r.IsObject(key);
    ContentReader e = written ? r.Child(key) : ContentReader(nullptr, r.context(), r.where());
    std::string type;
    // An object without "type" counts as custom if it lists vertices; otherwise the type stays
    // empty and falls through to the message at the end.
    if (written) type = e.GetString("type", e.Has("vertices") ? "Custom" : "");
    else if (r.IsString(key)) type = r.GetString(key);
    if (r.context()->problems != before) return nullptr;
    if (type == "HexPrism") return HexPrism(e.GetFloat("radius", kCellRadius), e.GetFloat("height", 0.2f));
    if (type == "Box") return Box(e.GetVector3("size", {1, 1, 1}));
    if (type == "Quad") return Quad(e.GetFloat("size", 1));
    if (type == "Frustum")
        return Frustum(e.GetInt("sides", 6), e.GetFloat("bottomRadius", 0.5f), e.GetFloat("topRadius", 0.25f),
                       e.GetFloat("height", 1));
    // A cylinder is a frustum with the same radius twice, so it shares cache entries with such
    // frustums and its mesh is named "Frustum".
    if (type == "Cylinder")
        return Frustum(e.GetInt("sides", 8), e.GetFloat("radius", 0.5f), e.GetFloat("radius", 0.5f),
                       e.GetFloat("height", 1));
    if (type == "Cone") return Frustum(e.GetInt("sides", 8), e.GetFloat("radius", 0.5f), 0, e.GetFloat("height", 1));
    if (type == "Ring")
        return Ring(e.GetInt("sides", 6), e.GetFloat("innerRadius", 0.4f), e.GetFloat("outerRadius", 0.5f),
                    e.GetFloat("height", 0.02f));
    if (type == "Custom") {
        auto m = std::make_shared<Mesh>();
        m->name = "Custom";
        m->vertices = e.GetVector3List("vertices");
        m->uv = e.GetVector2List("uv");
        m->triangles = e.GetIntList("triangles");
        // Stops before Validate, so a list that failed to read is not reported a second time as a
        // mismatch.
        if (r.context()->problems != before) return nullptr;
        std::string why;
        if (!m->Validate(why)) {
            r.Problem(key, "a mesh of " + std::to_string(m->vertices.size()) + " vertices", why);
            return nullptr;
        }
        return m;
    }
    r.Problem(key, r.Shown(key), "\"HexPrism\", \"Box\", \"Quad\", \"Frustum\", \"Cylinder\", \"Cone\", \"Ring\" or a mesh with vertices and triangles");
    return nullptr;
}

}  // namespace quill
