#pragma once
// A 2D affine map (rotation, scale, shear, translation): how the interface turns a rect
// transform's local points into canvas space and on into screen pixels.
#include <cmath>

#include "engine/core/Math.h"

namespace quill {

struct Affine2D {
    // x' = a·x + c·y + tx,  y' = b·x + d·y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    /// False (and the identity) when the map squashes everything to a line or a point.
    bool Inverse(Affine2D& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) {
            out = {};
            return false;
        }
        float id = 1.0f / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }
    /// How long a local unit along y comes out: the scale text sizes follow.
    float VerticalScale() const { return std::sqrt(c * c + d * d); }
    static constexpr Affine2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
};

}  // namespace quill
