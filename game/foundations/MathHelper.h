#pragma once
// Line intersection in 2-D, for pins that sit where a line meets the screen edge.
#include "engine/core/Math.h"

class MathHelper {
public:
    MathHelper() = delete;

    /// (A, B, C) of the line A·x + B·y + C = 0 through two points, signed so that B ≥ 0, and
    /// A ≥ 0 when B = 0.
    static quill::Vector3 CalParam(quill::Vector2 p1, quill::Vector2 p2);
    /// Where two lines meet; (−∞, −∞) when they are parallel.
    static quill::Vector2 getIntersectPoint(float a1, float b1, float c1, float a2, float b2, float c2);
    static quill::Vector2 getIntersectPoint(quill::Vector3 pm1, quill::Vector3 pm2);
    /// Whether the two infinite lines meet (`intersecPoint`), and whether that point lies in the
    /// first segment's bounding box (`realIntersecInLineOne`).
    static bool GetIntersecPoint(quill::Vector2 LineOneP1, quill::Vector2 LineOneP2, quill::Vector2 LineTwoP1,
                                 quill::Vector2 LineTwoP2, bool& realIntersecInLineOne,
                                 quill::Vector2& intersecPoint);
};
