/*
 * Works out which board cells an action covers, given a start cell, a direction and a distance.
 * Each shape returns a Result: the cells in shape order, the hits with the direction each is
 * struck from, and, for most shapes, a before and an after cell. Straight shapes move with Step
 * and Walk, the round ones take their cells from HexFinder and finish in Ring, and Trapezoid and
 * Semicircle grow outwards from the first cell they are given. Nothing is kept between calls.
 */
#include "game/actions/AreaShape.h"

#include <algorithm>

#include "game/board/BaseHex.h"
#include "game/board/HexFinder.h"
#include "game/foundations/ScriptHelper.h"

// A distance of 0 or less becomes 1, and 15 becomes 10, so straight shapes reach at least the next
// cell.
int AreaShape::ClampReach(int distance) {
    return std::clamp(distance, 1, 10);
}

BaseHex* AreaShape::Step(BaseHex* from, HexDir dir) {
    return from ? from->dirDict().TryGet(dir) : nullptr;
}

// Returns the cell exactly `steps` away, or null if the board ends first; `last` then holds the
// furthest cell reached. With 3 steps and only 2 cells ahead, the result is null and `last` is the
// second cell. Zero steps return `from` itself.
BaseHex* AreaShape::Walk(BaseHex* from, HexDir dir, int steps, BaseHex*& last) {
    last = from;
    BaseHex* at = from;
    for (int i = 0; i < steps; ++i) {
        at = Step(at, dir);
        if (!at) return nullptr;
        last = at;
    }
    return at;
}

AreaShape::Result AreaShape::Single(BaseHex* selfBase, HexDir dir, int distance) {
    Result r;
    BaseHex* last = nullptr;
    if (BaseHex* cell = Walk(selfBase, dir, ClampReach(distance), last)) {
        r.list.push_back(cell);
        r.hits.push_back({cell, dir});
    }
    // Set even when nothing is hit: the target cell, or the last cell before the board's edge.
    r.before = r.after = last;
    return r;
}

namespace {
// Front, left and right around the cell P that lies `distance` - 1 steps ahead.
struct Around {
    BaseHex* p = nullptr;
    BaseHex* last = nullptr;
    BaseHex *front = nullptr, *left = nullptr, *right = nullptr;
    HexDir leftDir = HexDir::None, rightDir = HexDir::None;
};
Around AroundP(BaseHex* selfBase, HexDir dir, int distance) {
    Around a;
    // Distance 1 walks 0 steps, so P is the acting cell and the three cells are its own
    // neighbours; distance 3 puts P two cells ahead and the front cell three ahead.
    a.p = AreaShape::Walk(selfBase, dir, AreaShape::ClampReach(distance) - 1, a.last);
    if (!a.p) return a;
    ScriptHelper::GetFlank(dir, a.leftDir, a.rightDir);
    a.front = AreaShape::Step(a.p, dir);
    a.left = AreaShape::Step(a.p, a.leftDir);
    a.right = AreaShape::Step(a.p, a.rightDir);
    return a;
}
void AddHit(AreaShape::Result& r, BaseHex* cell, HexDir dir) {
    if (cell) r.hits.push_back({cell, dir});
}
}  // namespace

AreaShape::Result AreaShape::Sweep(BaseHex* selfBase, HexDir dir, int distance) {
    Result r;
    Around a = AroundP(selfBase, dir, distance);
    if (!a.p) {
        r.before = r.after = a.last;
        return r;
    }
    // Positions are fixed as front, left, right, so a cell off the board stays as an empty entry;
    // AddHit leaves such cells out of the hits.
    r.list = {a.front, a.left, a.right};
    AddHit(r, a.front, dir);
    AddHit(r, a.left, a.leftDir);
    AddHit(r, a.right, a.rightDir);
    r.before = r.after = a.front;
    return r;
}

AreaShape::Result AreaShape::Impale(BaseHex* selfBase, HexDir dir, int distance) {
    Result r;
    const int reach = ClampReach(distance);
    BaseHex* at = selfBase;
    // Unlike Line, this does not stop at a target: each cell up to the reach is hit, and those
    // found before the board's edge still count.
    for (int i = 0; i < reach; ++i) {
        at = Step(at, dir);
        if (!at) break;
        r.list.push_back(at);
        r.hits.push_back({at, dir});
    }
    r.before = r.after = at;  // none when the walk left the board
    return r;
}

AreaShape::Result AreaShape::Line(BaseHex* selfBase, HexDir dir, int distance) {
    Result r;
    const int reach = ClampReach(distance);
    BaseHex* last = selfBase;
    for (int i = 0; i < reach; ++i) {
        BaseHex* next = Step(last, dir);
        if (!next) break;
        last = next;
        r.list.push_back(next);
        // Only the first cell with a target is hit. With a reach of 4 and a target on the second
        // cell, the list holds two cells, there is one hit, and before and after are both that
        // second cell.
        if (next->HasFightTarget()) {
            r.hits.push_back({next, dir});
            r.before = r.after = next;
            return r;
        }
    }
    r.list.push_back(last);
    r.before = last;
    // An empty after tells a line that met no target from one that did, where before and after are
    // the same cell.
    r.after = nullptr;
    return r;
}

AreaShape::Result AreaShape::Flank(BaseHex* selfBase, HexDir dir, int distance) {
    Result r;
    Around a = AroundP(selfBase, dir, distance);
    if (!a.p) {
        r.before = r.after = a.last;
        return r;
    }
    // P is listed but not hit; at distance 1 it is the acting cell itself.
    r.list = {a.p, a.left, a.right};
    AddHit(r, a.left, a.leftDir);
    AddHit(r, a.right, a.rightDir);
    r.before = r.after = a.p;
    return r;
}

namespace {
AreaShape::Result Ring(BaseHex* selfBase, const std::vector<BaseHex*>& found, const IUnit* self) {
    AreaShape::Result r;
    for (BaseHex* cell : found) {
        // Cells held by the acting unit are dropped from both the list and the hits; a null `self`
        // drops none.
        if (self && cell->UnitIn.Is(self)) continue;
        r.list.push_back(cell);
        r.hits.push_back({cell, HexDir::None});
    }
    r.before = selfBase;
    r.after = nullptr;
    return r;
}
}  // namespace

AreaShape::Result AreaShape::Annulus(BaseHex* selfBase, int distance, const IUnit* self) {
    if (!selfBase) return {};
    std::vector<BaseHex*> found = HexFinder::SearchRangeIgnoreUnit(selfBase, distance, {});
    return Ring(selfBase, found, self);
}

// Differs from Annulus only in the finder overload it calls.
AreaShape::Result AreaShape::Circle(BaseHex* selfBase, int distance, const IUnit* self) {
    if (!selfBase) return {};
    std::vector<BaseHex*> found = HexFinder::SearchRangeIgnoreUnit(selfBase, distance, 1, {});
    return Ring(selfBase, found, self);
}

AreaShape::Result AreaShape::SolidCircle(BaseHex* selfBase, int distance, const IUnit* self) {
    if (!selfBase) return {};
    Result r = Circle(selfBase, distance, self);
    // The centre is added after Ring has filtered, so it is covered and hit even when `self`
    // stands on it, and it comes first in both lists.
    r.list.insert(r.list.begin(), selfBase);
    r.hits.insert(r.hits.begin(), {selfBase, HexDir::None});
    return r;
}

AreaShape::Result AreaShape::Self(BaseHex* selfBase) {
    Result r;
    if (!selfBase) return r;
    r.list.push_back(selfBase);
    r.hits.push_back({selfBase, HexDir::None});
    r.before = r.after = selfBase;
    return r;
}

AreaShape::Result AreaShape::Trapezoid(const HexList& selfBaseArray, HexDir dir, HexDir headType,
                                       int distance) {
    Result r;
    if (dir == HexDir::None || selfBaseArray.empty() || !selfBaseArray[0]) return r;
    using D = HexDir;
    // d1 and d2 are the two steps that spread the fan forwards; a and b are the first steps of its
    // two sides. If the pairing of headType and dir sets none of them, the result is empty.
    D d1 = D::None, d2 = D::None, a = D::None, b = D::None;
    if (headType == D::Right) {
        if (dir == D::LeftUp)
            d1 = D::LeftUp, d2 = D::Up, a = D::LeftDown, b = D::RightUp;
        else if (dir == D::LeftDown)
            d1 = D::Down, d2 = D::LeftDown, a = D::RightDown, b = D::LeftUp;
        else if (dir == D::Right)
            d1 = D::RightUp, d2 = D::RightDown, a = D::Up, b = D::Down;
    } else if (headType == D::Left) {
        if (dir == D::RightUp)
            d1 = D::Up, d2 = D::RightUp, a = D::LeftUp, b = D::RightDown;
        else if (dir == D::Left)
            d1 = D::LeftUp, d2 = D::LeftDown, a = D::Up, b = D::Down;
        else
            d1 = D::RightDown, d2 = D::Down, a = D::RightUp, b = D::LeftDown;
    }
    if (d1 == D::None) return r;
    BaseHex* origin = selfBaseArray[0];
    auto add = [&r](BaseHex* cell) {
        if (cell && std::find(r.list.begin(), r.list.end(), cell) == r.list.end()) r.list.push_back(cell);
    };
    std::vector<BaseHex*> form{origin};
    for (int i = 0; i < distance; ++i) {
        std::vector<BaseHex*> next;
        // Each row grows from the previous one, and neighbouring cells can lead to the same next
        // cell, hence the duplicate check. For headType Right and dir Right, RightUp then
        // RightDown meets RightDown then RightUp, so on an open board the rows hold 2, then 3
        // cells.
        for (BaseHex* cell : form)
            for (HexDir d : {d1, d2})
                if (BaseHex* n = Step(cell, d); n && std::find(next.begin(), next.end(), n) == next.end())
                    next.push_back(n);
        form = std::move(next);
        for (BaseHex* cell : form) add(cell);
    }
    // Each side starts beside the origin and runs parallel to the fan's edge, ending at the first
    // missing cell. At distance 2 on an open board the sides add 2 cells each, 9 in all with the
    // rows; the origin only seeds the shape.
    for (auto [start, along] : {std::pair{a, d1}, std::pair{b, d2}}) {
        BaseHex* at = Step(origin, start);
        for (int i = 0; i < distance && at; ++i) {
            add(at);
            at = Step(at, along);
        }
    }
    for (BaseHex* cell : r.list) r.hits.push_back({cell, dir});
    return r;
}

AreaShape::Result AreaShape::Semicircle(const HexList& selfBaseArray, HexDir dir, int distance,
                                        const IUnit* giant) {
    Result r;
    if (dir == HexDir::None || selfBaseArray.empty() || !selfBaseArray[0]) return r;
    using D = HexDir;
    // x1 and x2 are the two backward steps the spread may not take; for LeftUp they are RightDown
    // and Down. This starting pair serves directions without a case below, such as RightDown.
    D x1 = D::Up, x2 = D::LeftUp;
    switch (dir) {
        case D::LeftUp:
            x1 = D::RightDown, x2 = D::Down;
            break;
        case D::LeftDown:
            x1 = D::Up, x2 = D::RightUp;
            break;
        case D::RightUp:
            x1 = D::Down, x2 = D::LeftDown;
            break;
        case D::Left:
            x1 = D::RightUp, x2 = D::RightDown;
            break;
        case D::Right:
            x1 = D::LeftUp, x2 = D::LeftDown;
            break;
        default:
            break;
    }
    std::vector<BaseHex*> form{selfBaseArray[0]};
    for (int i = 0; i < distance; ++i) {
        std::vector<BaseHex*> next;
        for (BaseHex* cell : form)
            for (const auto& e : cell->dirDict()) {
                if (e.dir == x1 || e.dir == x2) continue;
                // The list doubles as the record of visited cells, so each cell is listed once and
                // spread from once.
                if (std::find(r.list.begin(), r.list.end(), e.hex) != r.list.end()) continue;
                // The giant's own cells are neither listed nor spread from. The start cell is not
                // in the list at first, so this test also keeps it out when the giant stands
                // there.
                if (giant && e.hex->UnitIn.Is(giant)) continue;
                r.list.push_back(e.hex);
                next.push_back(e.hex);
            }
        form = std::move(next);
    }
    for (BaseHex* cell : r.list) r.hits.push_back({cell, dir});
    return r;
}
