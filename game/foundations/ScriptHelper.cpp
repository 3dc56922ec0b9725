/*
 * Maps positions and angles to the six hex directions and resets transforms. The position
 * overloads reduce two points to a Bearing and test it against fixed windows; the component
 * overloads only fetch the positions first. Bearings run from -180 to 180 with Up at 0 and RightUp
 * at 60, whereas GetApproximate takes a yaw from 0 to 360, where LeftUp lies around 300 instead of
 * -60.
 */
#include "game/foundations/ScriptHelper.h"

#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
// A missing component becomes NaN, which passes through Bearing and fails every window comparison,
// so the caller gets None.
quill::Vector3 PositionOf(const quill::Component* c) {
    if (!c) return {NAN, NAN, NAN};
    return c->transform()->position();
}

// Truncation towards zero; values an int cannot hold read as its lowest value, as the
// unchecked conversion of the platform this game first shipped on does.
int Truncate(float angle) {
    // Converting such a value directly would be undefined behaviour. 2147483648 is the first float
    // above the int range, while its negative still fits.
    if (!std::isfinite(angle) || angle >= 2147483648.0f || angle < -2147483648.0f) return INT_MIN;
    return static_cast<int>(angle);
}
}  // namespace

float ScriptHelper::Bearing(quill::Vector3 from, quill::Vector3 to) {
    quill::Vector3 v = to - from;
    // atan2 in double keeps the window borders exact: (1, 0, 0) is 90°, not a hair above it.
    double deg = std::atan2(static_cast<double>(v.x), static_cast<double>(v.z)) * (180.0 / 3.14159265358979323846);
    // atan2 returns the negative end when x is negative zero and z is below zero; folding it keeps
    // one value for straight down.
    if (deg == -180.0) deg = 180.0;
    return static_cast<float>(deg);
}

HexDir ScriptHelper::GetBaseDir(const quill::Component* thisBase, const quill::Component* targetBase) {
    return GetBaseDir(PositionOf(thisBase), PositionOf(targetBase));
}

HexDir ScriptHelper::GetBaseDir(quill::Vector3 thisPos, quill::Vector3 targetPos) {
    float b = Bearing(thisPos, targetPos);
    // Windows exclude their lower border and include the upper one, so 30 is Up and 30.5 is
    // RightUp. Down spans the seam at 180 and therefore needs "or" instead of "and".
    if (b > -30 && b <= 30) return HexDir::Up;
    if (b > -90 && b <= -30) return HexDir::LeftUp;
    if (b > -150 && b <= -90) return HexDir::LeftDown;
    if (b <= -150 || b > 150) return HexDir::Down;
    if (b > 90 && b <= 150) return HexDir::RightDown;
    if (b > 30 && b <= 90) return HexDir::RightUp;
    return HexDir::None;
}

HexDir ScriptHelper::GetBaseDirAccurate(const quill::Component* thisBase, const quill::Component* targetBase) {
    return GetBaseDirAccurate(PositionOf(thisBase), PositionOf(targetBase));
}

HexDir ScriptHelper::GetBaseDirAccurate(quill::Vector3 thisPos, quill::Vector3 targetPos) {
    float b = Bearing(thisPos, targetPos);
    // The same six centres with narrow windows: 57 gives RightUp, 40 gives None.
    if (b > -5 && b <= 5) return HexDir::Up;
    if (b > -65 && b <= -55) return HexDir::LeftUp;
    if (b > -125 && b <= -115) return HexDir::LeftDown;
    if (b <= -175 || b > 175) return HexDir::Down;
    if (b > 115 && b <= 125) return HexDir::RightDown;
    if (b > 55 && b <= 65) return HexDir::RightUp;
    return HexDir::None;
}

// Left is the neighbour 60° lower in bearing and right the one 60° higher: for Up they are LeftUp
// and RightUp.
void ScriptHelper::GetFlank(HexDir lookAt, HexDir& left, HexDir& right) {
    switch (lookAt) {
        case HexDir::LeftUp: left = HexDir::LeftDown; right = HexDir::Up; break;
        case HexDir::Up: left = HexDir::LeftUp; right = HexDir::RightUp; break;
        case HexDir::LeftDown: left = HexDir::Down; right = HexDir::LeftUp; break;
        case HexDir::RightDown: left = HexDir::RightUp; right = HexDir::Down; break;
        case HexDir::RightUp: left = HexDir::Up; right = HexDir::RightDown; break;
        case HexDir::Down: left = HexDir::RightDown; right = HexDir::LeftDown; break;
        default: left = HexDir::None; right = HexDir::None; break;
    }
}

HexDir ScriptHelper::GetReverse(HexDir form) {
    switch (form) {
        case HexDir::LeftUp: return HexDir::RightDown;
        case HexDir::RightDown: return HexDir::LeftUp;
        case HexDir::Up: return HexDir::Down;
        case HexDir::Down: return HexDir::Up;
        case HexDir::LeftDown: return HexDir::RightUp;
        case HexDir::RightUp: return HexDir::LeftDown;
        default: return HexDir::None;
    }
}

HexDir ScriptHelper::GetApproximate(float angle) {
    // Borders work on whole degrees, so 30.9 becomes 30 and is still Up. The tests below depend on
    // their order, since each relies on the ranges already ruled out.
    int a = Truncate(angle);
    if (a <= 30 || a >= 331) return HexDir::Up;
    if (a >= 271) return HexDir::LeftUp;
    if (a >= 211) return HexDir::LeftDown;
    if (a >= 151) return HexDir::Down;
    if (a <= 90) return HexDir::RightUp;
    return HexDir::RightDown;
}

void ScriptHelper::GetTwoApproximate(float angle, HexDir& dir1, HexDir& dir2) {
    dir1 = HexDir::None;
    dir2 = HexDir::None;
    int a = Truncate(angle);
    struct Window {
        HexDir dir;
        int centre;
    };
    static constexpr Window windows[] = {{HexDir::Up, 0},         {HexDir::LeftUp, -60},   {HexDir::LeftDown, -120},
                                         {HexDir::Down, 180},     {HexDir::RightDown, 120}, {HexDir::RightUp, 60}};
    for (const Window& w : windows) {
        // Each window runs from 34 below its centre to 35 above, and neighbours overlap by ten
        // whole degrees. Down's upper end, 215, wraps to -145. Table order, not closeness, picks
        // dir1: 33 gives Up and then RightUp, although RightUp's centre is nearer.
        bool inside = w.dir == HexDir::Down ? (a >= 146 || a <= -145) : (a >= w.centre - 34 && a <= w.centre + 35);
        if (!inside) continue;
        if (dir1 == HexDir::None) {
            dir1 = w.dir;
        } else {
            dir2 = w.dir;
            return;
        }
    }
}

// Without the square root, the result must be compared with a squared range: 9 for a distance of
// 3.
float ScriptHelper::DistanceSqr(quill::Vector3 ori, quill::Vector3 point) {
    float dx = ori.x - point.x, dy = ori.y - point.y, dz = ori.z - point.z;
    return dx * dx + dy * dy + dz * dz;
}

void ScriptHelper::Reset(quill::Transform* tr, bool active) {
    if (!tr) return;
    tr->SetPosition({0, 0, 0});
    tr->SetRotation(quill::Quaternion::identity());
    tr->SetLocalScale({1, 1, 1});
    // Activation comes last, so whatever reacts to it sees the final pose.
    tr->gameObject()->SetActive(active);
}

void ScriptHelper::LocalReset(quill::Transform* tr, quill::Transform* parent, bool active) {
    if (!tr) return;
    // The parent is set first because the local values below are relative to it. With no parent
    // given, the current one stays.
    if (parent) tr->SetParent(parent);
    tr->SetLocalPosition({0, 0, 0});
    tr->SetLocalRotation(quill::Quaternion::identity());
    tr->SetLocalScale({1, 1, 1});
    tr->gameObject()->SetActive(active);
}
