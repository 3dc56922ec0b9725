/*
 * Implements the angle, rotation and colour conversions that are too long for the header.
 * Rotations are built from axis and angle, combined by quaternion product, and read back as Euler
 * angles, so Euler and EulerAngles must keep the same axis order. Degrees are used at the
 * interface and radians inside. Near-zero lengths and rounding past the range of acos or asin are
 * caught before they can yield NaN.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace quill {

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    float dot = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    // From right to up around forward, the cross product is (0, 0, 1) and the result +90; swapped,
    // it is -90. A zero dot counts as positive, so opposite vectors give +180.
    float sign = Dot(axis, Cross(from, to)) < 0 ? -1.0f : 1.0f;
    return angle * sign;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.Magnitude();
    // Returning the target itself avoids overshoot and a division by zero distance. From x = 0 to
    // 10 with a step of 3, the result is 3.
    if (dist <= maxDelta || dist == 0) return target;
    return current + d / dist * maxDelta;
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = AngleAxis(xDeg, Vector3::right());
    Quaternion qy = AngleAxis(yDeg, Vector3::up());
    Quaternion qz = AngleAxis(zDeg, Vector3::forward());
    // The rightmost factor acts on a vector first, hence Z, X, Y.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // Rotating a vector uses the quaternion twice, so it stores half the angle: 90 degrees about
    // up gives (0, 0.707, 0, 0.707).
    float half = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-10f) return identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() < 1e-10f) r = Vector3::right();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w² - 1, so a positive one means |w| > 0.5. Otherwise the largest diagonal
    // entry picks the largest of x, y and z, and the divisor s stays at 2 or more. Facing
    // backwards gives diagonal (-1, 1, -1), the third branch, s = 4 and the half turn (0, 1, 0,
    // 0).
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

// The absolute value matters because q and -q are the same rotation. For unit quaternions the
// tolerance is about 0.16 degrees.
bool Quaternion::Approximately(Quaternion a, Quaternion b) { return std::fabs(Dot(a, b)) > 1.0f - 1e-6f; }

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-10f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // Negating b keeps its rotation but takes the shorter arc.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Nearly equal rotations make sin(th) approach zero, so they are blended linearly and
    // renormalised.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Short form of q * v * inverse(q), valid for unit quaternions. With 90 degrees about up, forward
// (0, 0, 1) becomes right (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    // Inverse of Euler(): Y * X * Z order.
    float sinx = 2 * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // With X at ±90 degrees, Y and Z turn about the same line and cannot be told apart, so Y takes
    // the whole turn: Euler(90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(90.0f, sinx);
        ey = std::atan2(2 * (q.w * q.y - q.x * q.z), 1 - 2 * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinx) * Mathf::Rad2Deg;
        ey = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
        ez = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
    }
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0.
        if (a >= 360.0f) a -= 360.0f;
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

// The length is checked before any digit is read, and out is written only on success. "#ff8000"
// gives about (1, 0.502, 0) with alpha 1.
bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// Red lands in the top byte, alpha in the lowest. Clamping keeps a channel from spilling into its
// neighbour: (1, 0.5, 0, 1) packs to 0xFF8000FF.
uint32_t Color::ToRGBA8() const {
    auto c = [](float f) { return static_cast<uint32_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

namespace Mathf {
// So 0.5 gives 0, while 1.5 and 2.5 both give 2.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // default FE_TONEAREST: half-even
}  // namespace Mathf

}  // namespace quill
