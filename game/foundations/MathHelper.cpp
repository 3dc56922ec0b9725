/*
 * Turns each pair of points into line coefficients, solves the two equations for the crossing
 * point, then checks that point against the first segment's extent. Negative infinity in both
 * coordinates carries "no crossing" from the solver to GetIntersecPoint.
 */
#include "game/foundations/MathHelper.h"

#include <algorithm>
#include <limits>

namespace {
// The ends may come in either order. On a level or upright segment lo equals hi, so only the
// approximate comparison can succeed.
bool InRange(float v, float a, float b) {
    float lo = std::min(a, b), hi = std::max(a, b);
    return quill::Mathf::Approximately(v, lo) || quill::Mathf::Approximately(v, hi) || (v > lo && v < hi);
}
}  // namespace

quill::Vector3 MathHelper::CalParam(quill::Vector2 p1, quill::Vector2 p2) {
    float dx = p2.x - p1.x;
    float dy = p2.y - p1.y;
    float c = p1.y * dx - p1.x * dy;
    // Negating all three values leaves the line unchanged: (0, 1) to (2, 1) gives (0, 2, -2),
    // which is y = 1.
    if (-dx > 0 || (dx == 0 && dy >= 0)) return {dy, -dx, c};
    return {-dy, dx, -c};
}

quill::Vector2 MathHelper::getIntersectPoint(float a1, float b1, float c1, float a2, float b2, float c2) {
    float det = a1 * b2 - b1 * a2;
    // Cramer's rule. Two identical points give A = B = 0, so they end up in the parallel case too.
    if (det != 0) return {(b1 * c2 - c1 * b2) / det, (c1 * a2 - a1 * c2) / det};
    float inf = -std::numeric_limits<float>::infinity();
    return {inf, inf};
}

quill::Vector2 MathHelper::getIntersectPoint(quill::Vector3 pm1, quill::Vector3 pm2) {
    return getIntersectPoint(pm1.x, pm1.y, pm1.z, pm2.x, pm2.y, pm2.z);
}

bool MathHelper::GetIntersecPoint(quill::Vector2 LineOneP1, quill::Vector2 LineOneP2, quill::Vector2 LineTwoP1,
                                  quill::Vector2 LineTwoP2, bool& realIntersecInLineOne,
                                  quill::Vector2& intersecPoint) {
    intersecPoint = getIntersectPoint(CalParam(LineOneP1, LineOneP2), CalParam(LineTwoP1, LineTwoP2));
    float inf = -std::numeric_limits<float>::infinity();
    if (intersecPoint.x == inf && intersecPoint.y == inf) {
        realIntersecInLineOne = false;
        return false;
    }
    realIntersecInLineOne = InRange(intersecPoint.x, LineOneP1.x, LineOneP2.x) &&
                            InRange(intersecPoint.y, LineOneP1.y, LineOneP2.y);
    return true;
}
