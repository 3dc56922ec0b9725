#pragma once
// Meshes as data: positions, optional texture coordinates, and triangles wound clockwise
// when seen from the front (the side the face normal points to).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace quill {

class ContentReader;

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;       // empty, or one per vertex
    std::vector<int> triangles;    // three indices per triangle

    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    /// Unit normal of triangle `i` from its winding.
    Vector3 FaceNormal(int i) const;
    Vector3 BoundsCenter() const;
    float BoundsRadius() const;  // around BoundsCenter
    /// False (with `why`) when an index is out of range or the counts do not fit.
    bool Validate(std::string& why) const;

    /// Circumradius of a cell whose neighbours lie 1 apart: the prisms of a board touch
    /// edge to edge.
    static constexpr float kCellRadius = 0.57735027f;
    /// A hexagonal prism with corners on the ±X axis (flat edges facing ±Z), top face at
    /// y = 0 and bottom at y = -height, so what stands on a cell stands at its origin.
    static std::shared_ptr<const Mesh> HexPrism(float radius = kCellRadius, float height = 0.2f);
    /// A box of the given size centred on the origin.
    static std::shared_ptr<const Mesh> Box(Vector3 size = {1, 1, 1});
    /// A flat square in the X-Z plane facing up, centred on the origin.
    static std::shared_ptr<const Mesh> Quad(float size = 1);

    /// A solid of `sides` around the Y axis from a bottom ring on y = 0 to a top ring at
    /// `height`: a cylinder with equal radii, a cone or pyramid with a top radius of 0. The first
    /// corner lies on +X. Sides are clamped to 3..64, radii below 0 taken as 0.
    static std::shared_ptr<const Mesh> Frustum(int sides, float bottomRadius, float topRadius, float height);
    /// A flat band round the Y axis between two regular polygons of `sides` (corner radii
    /// `innerRadius` < `outerRadius`, first corner on +X), from y = 0 to `height`: an outline
    /// drawn as one mesh. Radii are ordered and clamped to 0, sides to 3..64.
    static std::shared_ptr<const Mesh> Ring(int sides, float innerRadius, float outerRadius, float height);

    /// A mesh entry of a content file: a built-in name ("HexPrism", "Box", "Quad"), an object
    /// with "type" and its sizes ("Frustum", "Cylinder", "Cone" and "Ring" as well), or an object with
    /// "vertices" and "triangles". Null, with a
    /// message, when the entry is wrong.
    static std::shared_ptr<const Mesh> FromContent(const ContentReader& r, const char* key);
};

}  // namespace quill
