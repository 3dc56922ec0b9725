/*
 * Pins the hex board's geometry: turning a bearing, yaw or offset into a direction, turning a
 * direction back into an offset or rotation, and the line, sorting and averaging helpers beside
 * them. Most tests walk a table of inputs placed on or just beside a border, since that is where a
 * changed comparison would show. Bearings are signed degrees with 0 at +z (Up) and 90 at +x, while
 * yaws run from 0 to 360.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/foundations/Global.h"
#include "game/foundations/MathHelper.h"
#include "game/foundations/ScriptHelper.h"
#include "tests/support/EngineTest.h"

namespace {

using quill::Vector2;
using quill::Vector3;

// The six directions that have an offset and a facing on the board. HexDir has further values,
// such as None, Hold and TriUp, which must stay out of this list because the loops expect a real
// direction.
constexpr HexDir kBoardDirs[] = {HexDir::LeftUp,    HexDir::Up,      HexDir::LeftDown,
                                 HexDir::RightDown, HexDir::RightUp, HexDir::Down};

// Sine goes to x and cosine to z, so 0 degrees points along +z and 90 along +x. The result is
// rounded to float, so the table below writes the exact borders as plain coordinates and uses this
// for points half a degree off.
Vector3 AtBearing(float deg, float dist = 1) {
    double r = deg * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(std::sin(r) * dist), 0, static_cast<float>(std::cos(r) * dist)};
}

// Windows are 60 degrees wide and own their upper border: 30 is still Up and 90 still RightUp,
// while -30 falls to LeftUp. The negative zero is there because atan2 can turn it into -180
// instead of 180, and both must read as Down. A NaN target lies in no window and gives None.
TEST(DirectionWindows, BaseDirBordersBelongToTheLowerWindow) {
    struct Case {
        Vector3 target;
        HexDir want;
    } cases[] = {
        {{0, 0, 0}, HexDir::Up},            // a cell and itself
        {{1, 0, 0}, HexDir::RightUp},       // exactly 90
        {AtBearing(90.5f), HexDir::RightDown},
        {{-1, 0, 1.7320508f}, HexDir::LeftUp},  // -30
        {AtBearing(-29.5f), HexDir::Up},
        {{1, 0, 1.7320508f}, HexDir::Up},       // +30
        {AtBearing(30.5f), HexDir::RightUp},
        {{0, 0, -1}, HexDir::Down},         // 180
        {{-0.0f, 0, -1}, HexDir::Down},
        {AtBearing(-150.5f), HexDir::Down},
        {AtBearing(-149.5f), HexDir::LeftDown},
        {AtBearing(150.5f), HexDir::Down},
        {AtBearing(149.5f), HexDir::RightDown},
        {{NAN, 0, 0}, HexDir::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptHelper::GetBaseDir(Vector3{}, c.target), c.want)
            << "target " << c.target.x << "," << c.target.z << " bearing " << ScriptHelper::Bearing({}, c.target);
}

TEST(DirectionWindows, NeighboursAndStraightLinesAreAccurateOthersAreNot) {
    // An origin away from zero makes the test fail if a direction were taken from the target alone
    // instead of from the difference.
    Vector3 origin{3.0f, 0, -2.0f};
    for (HexDir d : kBoardDirs) {
        for (float steps : {1.0f, 3.0f}) {
            Vector3 target = origin + Global::GetV3FormDir(d, steps);
            EXPECT_EQ(ScriptHelper::GetBaseDirAccurate(origin, target), d) << ToString(d) << " x" << steps;
            EXPECT_EQ(ScriptHelper::GetBaseDir(origin, target), d) << ToString(d) << " x" << steps;
        }
    }
    // GetBaseDir would put 30 degrees into Up's window, but the accurate version wants the target
    // on one of the six lines, and 30 lies midway between two of them.
    EXPECT_EQ(ScriptHelper::GetBaseDirAccurate(Vector3{}, AtBearing(30)), HexDir::None);
    // Two steps up and one right up: a cell off the six lines.
    Vector3 off = Global::GetV3FormDir(HexDir::Up, 2) + Global::GetV3FormDir(HexDir::RightUp, 1);
    EXPECT_EQ(ScriptHelper::GetBaseDirAccurate(Vector3{}, off), HexDir::None);
}

// The fraction of the yaw is cut off before the windows are compared: 330.9 becomes 330 and stays
// LeftUp, where rounding would give 331 and Up. A border therefore takes effect at the next whole
// degree, as with 30.99 and 31.
TEST(DirectionWindows, ApproximateTruncatesTheYaw) {
    struct Case {
        float yaw;
        HexDir want;
    } cases[] = {
        {330.9f, HexDir::LeftUp}, {331, HexDir::Up},         {359.9f, HexDir::Up},       {0, HexDir::Up},
        {30.99f, HexDir::Up},     {31, HexDir::RightUp},     {90.5f, HexDir::RightUp},   {91, HexDir::RightDown},
        {150.9f, HexDir::RightDown}, {151, HexDir::Down},    {210.9f, HexDir::Down},     {211, HexDir::LeftDown},
        {270.9f, HexDir::LeftDown},  {271, HexDir::LeftUp},
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptHelper::GetApproximate(c.yaw), c.want) << c.yaw;
}

// Near a border both neighbours are returned, otherwise the second is None. The overlaps are not
// mirrored: right of Up they run from 26 to just under 36, left of it from -25 to -34. The order
// is the order of testing, not of closeness: at 35.9 Up comes first although RightUp's centre at
// 60 is nearer.
TEST(DirectionWindows, TwoApproximateGivesBothDirectionsOnTheOverlaps) {
    struct Case {
        float bearing;
        HexDir first, second;
    } cases[] = {
        {0, HexDir::Up, HexDir::None},
        {25.9f, HexDir::Up, HexDir::None},
        {26, HexDir::Up, HexDir::RightUp},
        {30, HexDir::Up, HexDir::RightUp},
        {35.9f, HexDir::Up, HexDir::RightUp},
        {36, HexDir::RightUp, HexDir::None},
        {-24.9f, HexDir::Up, HexDir::None},
        {-25, HexDir::Up, HexDir::LeftUp},
        {-34, HexDir::Up, HexDir::LeftUp},
        {-35, HexDir::LeftUp, HexDir::None},
        {-85.5f, HexDir::LeftUp, HexDir::LeftDown},
        {-144, HexDir::LeftDown, HexDir::None},
        {-145, HexDir::LeftDown, HexDir::Down},
        {-180, HexDir::Down, HexDir::None},
        {180, HexDir::Down, HexDir::None},
        {150, HexDir::Down, HexDir::RightDown},  // Down is tested before RightDown
        {145, HexDir::RightDown, HexDir::None},
        {95.9f, HexDir::RightDown, HexDir::RightUp},
        {96, HexDir::RightDown, HexDir::None},
    };
    for (const Case& c : cases) {
        // Hold is not an expected answer in the table, so an output left unwritten would show up
        // as a mismatch.
        HexDir a = HexDir::Hold, b = HexDir::Hold;
        ScriptHelper::GetTwoApproximate(c.bearing, a, b);
        EXPECT_EQ(a, c.first) << c.bearing;
        EXPECT_EQ(b, c.second) << c.bearing;
    }
}

float BearingOf(HexDir d) { return ScriptHelper::Bearing({}, Global::GetV3FormDir(d, 1)); }

// Brings a difference of bearings into the range above -180 up to and including 180. Two signed
// bearings can lie on either side of the 180 seam: -120 minus 180 is -300, which wraps to the real
// turn of 60.
float Wrap(float deg) {
    while (deg > 180) deg -= 360;
    while (deg <= -180) deg += 360;
    return deg;
}

TEST(DirectionWindows, ReverseAndFlanksMatchTheOffsets) {
    for (HexDir d : kBoardDirs) {
        HexDir left, right;
        ScriptHelper::GetFlank(d, left, right);
        // Left is counter-clockwise seen from above, so its bearing is 60 degrees lower.
        EXPECT_NEAR(Wrap(BearingOf(left) - BearingOf(d)), -60, 0.5f) << ToString(d);
        EXPECT_NEAR(Wrap(BearingOf(right) - BearingOf(d)), 60, 0.5f) << ToString(d);
        // A half turn can come out just above -180 or just below 180 after rounding, so the sign
        // is dropped before comparing.
        EXPECT_NEAR(std::fabs(Wrap(BearingOf(ScriptHelper::GetReverse(d)) - BearingOf(d))), 180, 0.5f)
            << ToString(d);
    }
    for (HexDir d : {HexDir::None, HexDir::Hold, HexDir::TriUp, HexDir::Left, static_cast<HexDir>(99)}) {
        // Both start as a real direction, so the checks for None prove that GetFlank writes its
        // outputs even for a value it has no flanks for, including 99, which names no direction.
        HexDir left = HexDir::Up, right = HexDir::Up;
        ScriptHelper::GetFlank(d, left, right);
        EXPECT_EQ(left, HexDir::None);
        EXPECT_EQ(right, HexDir::None);
        EXPECT_EQ(ScriptHelper::GetReverse(d), HexDir::None);
    }
    EXPECT_EQ(Global::GetV3FormDir(HexDir::Up, 2), Vector3(0, 0, 2));
    EXPECT_EQ(Global::GetV3FormDir(HexDir::None, 5), Vector3(0, 0, 0));
}

class FacingRotations : public quill::test::EngineTest {};

TEST_F(FacingRotations, ReadBackFromAUnitEqualsExactlyOneBoardDirection) {
    auto* unit = quill::GameObject::Create("Unit");
    for (HexDir d : kBoardDirs) {
        unit->transform()->SetRotation(Global::GetGlobalDir(d));
        quill::Quaternion q = unit->transform()->rotation();
        EXPECT_EQ(Global::GetGlobalDir(q), d) << ToString(d);
        int equal = 0;
        // Counting matches over the six facings checks both sides of the tolerance: loose enough
        // to recognise the rotation's own direction after a trip through the transform, tight
        // enough to refuse its neighbours.
        for (HexDir other : kBoardDirs) equal += Global::RotationEquals(q, Global::GetGlobalDir(other)) ? 1 : 0;
        EXPECT_EQ(equal, 1) << ToString(d);
    }
    EXPECT_EQ(Global::GetGlobalDir(HexDir::TriUp), quill::Quaternion::identity());
    // TriUp has no facing of its own and falls back to identity, which is also Up's facing, so the
    // round trip does not return the value it started from.
    EXPECT_EQ(Global::GetGlobalDir(Global::GetGlobalDir(HexDir::TriUp)), HexDir::Up);
}

TEST(FacingRotationsRule, EqualityIsSignSensitiveUnlikeTheEngines) {
    quill::Quaternion negUp{0, 0, 0, -1};
    // A quaternion and its negation describe the same rotation. The engine's comparison accepts
    // that, but the game's compares the signs as well, so the negated Up matches no facing.
    EXPECT_TRUE(quill::Quaternion::Approximately(negUp, Global::DirUp));
    EXPECT_FALSE(Global::RotationEquals(negUp, Global::DirUp));
    EXPECT_EQ(Global::GetGlobalDir(negUp), HexDir::None);
    // The stored values are not unit length, so a proper rotation near one still reads back as
    // it (the dot product passes 1); one between two facings reads as none.
    EXPECT_EQ(Global::GetGlobalDir(quill::Quaternion::Euler(0, 302, 0)), HexDir::LeftUp);
    EXPECT_EQ(Global::GetGlobalDir(quill::Quaternion::Euler(0, 30, 0)), HexDir::None);
    // A giant's facing is none of the six.
    EXPECT_EQ(Global::GetGlobalDir(Global::DirGiantRightUp), HexDir::None);
}

// The id is the cell's starting place in the list, which tells cells of equal cost apart after
// sorting.
struct CostCell {
    float FCost;
    int id;
};

TEST(SortByFCost, HighestFirstAndStableOnTies) {
    CostCell c[] = {{3, 0}, {5, 1}, {5, 2}, {1, 3}, {5, 4}, {3, 5}};
    std::vector<CostCell*> list{&c[0], &c[1], &c[2], &c[3], &c[4], &c[5]};
    ScriptHelper::SortByFCost(&list);
    std::vector<int> ids;
    for (auto* p : list) ids.push_back(p->id);
    // The three cells of cost 5 keep their order 1, 2, 4, then come 0 and 5 with cost 3, and 3
    // with cost 1.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 0, 5, 3}));

    std::vector<CostCell*> one{&c[3]}, none;
    ScriptHelper::SortByFCost(&one);
    ScriptHelper::SortByFCost(&none);
    // A null list is accepted and ignored. The cast gives the null pointer the list type that the
    // call needs.
    ScriptHelper::SortByFCost(static_cast<std::vector<CostCell*>*>(nullptr));
    EXPECT_EQ(one.size(), 1u);
    EXPECT_TRUE(none.empty());
}

// A line is held as a, b, c with ax + by + c = 0: the points (0,0) and (-2,1) give 1, 2, 0, and -2
// + 2 is 0. In the table b is positive for the sloped lines and a for the vertical ones, so
// swapping the ends of a vertical line changes nothing.
TEST(LineIntersection, CoefficientsSignAndSegments) {
    struct Case {
        Vector2 p1, p2;
        Vector3 want;
    } cases[] = {
        {{0, 0}, {-2, 1}, {1, 2, 0}},    // -dx > 0 keeps the triple
        {{0, 0}, {2, 1}, {-1, 2, 0}},    // otherwise negated
        {{1, 0}, {1, 3}, {3, 0, -3}},    // vertical upwards
        {{1, 3}, {1, 0}, {3, 0, -3}},    // vertical downwards: same line, same sign
    };
    for (const Case& c : cases) EXPECT_EQ(MathHelper::CalParam(c.p1, c.p2), c.want);

    bool inside = true;
    Vector2 at;
    // Parallel lines return false and leave an infinite point, so a caller has to look at the
    // result before using it. The flag starts as true to prove that it gets cleared.
    EXPECT_FALSE(MathHelper::GetIntersecPoint({0, 0}, {1, 1}, {0, 1}, {1, 2}, inside, at));
    EXPECT_FALSE(inside);
    EXPECT_TRUE(std::isinf(at.x) && at.x < 0 && std::isinf(at.y));

    // Crossing beyond the first segment's end.
    EXPECT_TRUE(MathHelper::GetIntersecPoint({0, 0}, {1, 0}, {3, -1}, {3, 1}, inside, at));
    // The return value speaks for the endless lines, which do cross at (3,0). The flag is false
    // because the first segment stops at x = 1.
    EXPECT_FALSE(inside);
    EXPECT_FLOAT_EQ(at.x, 3);
    EXPECT_FLOAT_EQ(at.y, 0);

    // Crossing at the very end of a vertical first segment counts as on it.
    EXPECT_TRUE(MathHelper::GetIntersecPoint({2, 0}, {2, 4}, {0, 4}, {5, 4}, inside, at));
    EXPECT_TRUE(inside);
    EXPECT_FLOAT_EQ(at.x, 2);
    EXPECT_FLOAT_EQ(at.y, 4);
}

TEST(StandPosition, MeanOfTheCells) {
    EXPECT_EQ(Global::GetBaseArrayStandPosition({{0, 0, 0}, {3, 0, 3}, {0, 3, 0}}), Vector3(1, 1, 1));
}

}  // namespace
