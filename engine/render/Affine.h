#pragma once
// A rotation-scale matrix and a translation: what a transform chain composes to. Renderers
// build one per frame instead of walking the parents for every vertex.
#include "engine/core/Math.h"

namespace quill {

class Transform;

struct Affine3 {
    Vector3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1};  // columns of the linear part
    Vector3 t{};

    Vector3 Point(Vector3 p) const { return c0 * p.x + c1 * p.y + c2 * p.z + t; }
    Vector3 Direction(Vector3 d) const { return c0 * d.x + c1 * d.y + c2 * d.z; }
    float Determinant() const { return Vector3::Dot(c0, Vector3::Cross(c1, c2)); }
    Affine3 operator*(const Affine3& o) const {
        return {Direction(o.c0), Direction(o.c1), Direction(o.c2), Point(o.t)};
    }
    /// Rotation then scale then translation, as a transform applies its local pose.
    static Affine3 Pose(Vector3 position, Quaternion rotation, Vector3 scale) {
        return {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0},
                rotation * Vector3{0, 0, scale.z}, position};
    }
    /// Local to world of `t`, through all its parents.
    static Affine3 LocalToWorld(const Transform* t);
};

}  // namespace quill
