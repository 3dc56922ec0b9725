/*
 * Resolves skills that push a unit, cast a state or pick up items. The calls that return a list
 * clear the shared tempList, work out the cells for the zone type, pass the effect to those cells
 * and return the list. A state cast packs its arguments into an SklContext, gets a shape from
 * AreaShape and ends in Cast, which hands the state to the hit cells. The returned references
 * point at the same member, so a caller must finish with one result before it starts another skill
 * on this object.
 */
#include "game/actions/SklMethod.h"

#include <climits>

#include "game/board/BaseHex.h"
#include "game/board/CompletionJoin.h"
#include "game/board/HexFinder.h"
#include "game/foundations/ScriptHelper.h"

const HexList& SklMethod::SendPush(quill::GameObject* caster, IUnit* theUnit, Combat*, float value1,
                                   float value2, int distance, BaseHex* selfBase, ActionType, HexDir dir,
                                   ZoneType zType, FunctionParams finalCallBack) {
    tempList.clear();
    PushSkill(caster, theUnit, value1, value2, distance, selfBase, dir, zType,
              CompletionJoin::Once(std::move(finalCallBack)));
    return tempList;
}

// Handles the Single, Self and Line zones; another zone leaves the target null and calls back at
// once. The target is appended to tempList without clearing it, which SendPush has already done.
void SklMethod::PushSkill(quill::GameObject* caster, IUnit* theUnit, float value1, float value2, int distance,
                          BaseHex* selfBase, HexDir dir, ZoneType zType, FunctionParams finalCallBack) {
    const int reach = AreaShape::ClampReach(distance);
    BaseHex* target = nullptr;
    if (zType == ZoneType::Single) {
        BaseHex* last = nullptr;
        target = AreaShape::Walk(selfBase, dir, reach, last);
    } else if (zType == ZoneType::Self) {
        target = selfBase;
    } else if (zType == ZoneType::Line) {
        AreaShape::Result line = AreaShape::Line(selfBase, dir, reach);
        // A line pushes only its first hit, however many cells were hit.
        if (!line.hits.empty()) target = line.hits.front().cell;
    }
    // Whoever waits for the push is released here, because no cell will take over the callback.
    if (!target) {
        finalCallBack(ParamList{});
        return;
    }
    tempList.push_back(target);
    // value2 is cut to an int before the test, so 11.0 and 11.9 both pull while 10.9 still pushes
    // along dir.
    HexDir pushDir = static_cast<int>(value2) == 11 ? ScriptHelper::GetReverse(dir) : dir;
    // The power loses its fraction, so a value1 of 2.9 pushes with 2. The callback is moved away
    // and must not be used after this line.
    SendPushPower(caster, theUnit, static_cast<int>(value1), pushDir, target, std::move(finalCallBack));
}

// The cell takes over the callback when there is one; a null cell calls back at once, so the
// caller's sequence goes on either way.
void SklMethod::SendPushPower(quill::GameObject* caster, IUnit* casterUnit, int power, HexDir dir,
                              BaseHex* hex, FunctionParams finalCallBack) {
    if (hex)
        hex->TakePushPower(caster, casterUnit, power, dir, std::move(finalCallBack));
    else
        finalCallBack(ParamList{});
}

// Zones without a case here, such as Trapezoid and Semicircle, cast nothing and return an empty
// list.
const HexList& SklMethod::SendState(quill::GameObject* caster, IUnit* casterUnit, StandardState* theState,
                                    int distance, BaseHex* selfBase, HexDir dir, ZoneType zType) {
    tempList.clear();
    SklContext c{caster, casterUnit, theState, distance, selfBase, nullptr, dir, HexDir::None, zType};
    switch (zType) {
        case ZoneType::Single:
            SingeState(c);
            break;
        case ZoneType::Sweep:
            SweepState(c);
            break;
        case ZoneType::Impale:
            ImpaleState(c);
            break;
        case ZoneType::Flank:
            FlankState(c);
            break;
        case ZoneType::Line:
            LineState(c);
            break;
        case ZoneType::Circle:
            CircleState(c);
            break;
        case ZoneType::Annulus:
            AnnulusState(c);
            break;
        case ZoneType::Self:
            SelfState(c);
            break;
        case ZoneType::SolidCircle:
            SolidCircleState(c);
            break;
        default:
            break;
    }
    return tempList;
}

// Trapezoid and Semicircle are built from the whole array of base cells. Other zones are cast from
// its first cell, or from null when the array is empty.
const HexList& SklMethod::SendGiantState(quill::GameObject* attacker, IUnit* theUnit, StandardState* theState,
                                         int distance, const HexList& selfBaseArray, HexDir dir,
                                         HexDir hexType, ZoneType zType) {
    tempList.clear();
    // The context borrows the address of selfBaseArray, so it must not be kept after this call.
    SklContext c{attacker, theUnit, theState, distance, nullptr, &selfBaseArray, dir, hexType, zType};
    if (zType == ZoneType::Trapezoid)
        TrapezoidState(c);
    else if (zType == ZoneType::Semicircle)
        AroundState(c);
    else
        return SendState(attacker, theUnit, theState, distance,
                         selfBaseArray.empty() ? nullptr : selfBaseArray[0], dir, zType);
    return tempList;
}

// The false given to Cast here and in the other steps that start from one cell leaves the board
// untinted; the two steps that use selfBaseArray pass true.
void SklMethod::SingeState(const SklContext& c) {
    Cast(c, AreaShape::Single(c.selfBase, c.dir, c.distance), false);
}
void SklMethod::SweepState(const SklContext& c) {
    Cast(c, AreaShape::Sweep(c.selfBase, c.dir, c.distance), false);
}
void SklMethod::ImpaleState(const SklContext& c) {
    Cast(c, AreaShape::Impale(c.selfBase, c.dir, c.distance), false);
}
// Only the reported list is narrowed. The hits stay as AreaShape returned them, so Cast still
// sends the state to each of them.
void SklMethod::LineState(const SklContext& c) {
    AreaShape::Result shape = AreaShape::Line(c.selfBase, c.dir, c.distance);
    // The state lists only the cell that took it, or the last cell walked.
    shape.list = {shape.hits.empty() ? shape.list.back() : shape.hits.front().cell};
    Cast(c, shape, false);
}
void SklMethod::RadiateState(const SklContext&) {
    tempList.clear();
}
void SklMethod::FlankState(const SklContext& c) {
    Cast(c, AreaShape::Flank(c.selfBase, c.dir, c.distance), false);
}
void SklMethod::AnnulusState(const SklContext& c) {
    Cast(c, AreaShape::Annulus(c.selfBase, c.distance, c.theUnit), false);
}
void SklMethod::CircleState(const SklContext& c) {
    Cast(c, AreaShape::Circle(c.selfBase, c.distance, c.theUnit), false);
}
void SklMethod::SolidCircleState(const SklContext& c) {
    Cast(c, AreaShape::SolidCircle(c.selfBase, c.distance, c.theUnit), false);
}
void SklMethod::SelfState(const SklContext& c) {
    Cast(c, AreaShape::Self(c.selfBase), false);
}
// Without a direction or base cells nothing is cast, and tempList stays as the caller left it,
// which is empty when coming from SendGiantState.
void SklMethod::TrapezoidState(const SklContext& c) {
    if (c.dir == HexDir::None || !c.selfBaseArray) return;
    Cast(c, AreaShape::Trapezoid(*c.selfBaseArray, c.dir, c.hexType, c.distance), true);
}
void SklMethod::AroundState(const SklContext& c) {
    if (c.dir == HexDir::None || !c.selfBaseArray) return;
    Cast(c, AreaShape::Semicircle(*c.selfBaseArray, c.dir, c.distance, c.theUnit), true);
}

// The shape's list and its hits serve different ends: the list is what the caller gets back, while
// the hits decide which cells take the state.
void SklMethod::Cast(const SklContext& c, const AreaShape::Result& shape, bool tint) {
    tempList = shape.list;
    for (const AreaShape::Hit& hit : shape.hits) {
        // This adds a layer to the cell's tint stack and nothing in Cast removes it, so the colour
        // stays until the cell is popped or cleared.
        if (tint && hit.cell) hit.cell->PushTintage(BaseTintage::EnemyAttack);
        // The direction comes from the hit, not from the context, since it can differ from cell to
        // cell within one shape.
        SendState(c.caster, c.theUnit, c.theState, hit.cell, hit.dir, c.zType);
    }
}

// A null cell or state is skipped silently, so Cast can pass its hits on without testing them.
void SklMethod::SendState(quill::GameObject* caster, IUnit* casterUnit, StandardState* theState, BaseHex* hex,
                          HexDir targetDir, ZoneType zType) {
    if (hex && theState) hex->TakeState(caster, casterUnit, theState, targetDir, zType);
}

const HexList& SklMethod::SendPickUp(quill::GameObject*, IUnit* theUnit, int distance, BaseHex* selfBase,
                                     HexDir dir, ZoneType zType) {
    tempList.clear();
    PickUpSkill(theUnit, distance, selfBase, dir, zType);
    return tempList;
}

// Cells are gathered first and picked up in a second loop, so taking items cannot change the
// search that is still looking for them.
void SklMethod::PickUpSkill(IUnit* theUnit, int distance, BaseHex* selfBase, HexDir dir, ZoneType zType) {
    const int reach = AreaShape::ClampReach(distance);
    if (zType == ZoneType::Single) {
        BaseHex* last = nullptr;
        if (BaseHex* cell = AreaShape::Walk(selfBase, dir, reach, last)) tempList.push_back(cell);
    } else if (zType == ZoneType::Line) {
        BaseHex* at = selfBase;
        // The walk starts one step away from selfBase and ends at the board's edge or at the first
        // cell with items. With a reach of 3 and items on the second and third cells, only the
        // second is taken.
        for (int i = 0; i < reach; ++i) {
            at = AreaShape::Step(at, dir);
            if (!at) break;
            if (!at->ItemsIn.empty()) {
                tempList.push_back(at);
                break;
            }
        }
    } else if (zType == ZoneType::Circle && selfBase) {
        // Walked like a unit that passes everything but other units.
        for (BaseHex* cell :
             HexFinder::SearchRange(selfBase, reach, 1, MoveType::Through, INT_MIN, false, {}))
            if (!cell->ItemsIn.empty()) tempList.push_back(cell);
    }
    for (BaseHex* cell : tempList) SendPickUp(theUnit, cell);
}

void SklMethod::SendPickUp(IUnit* theUnit, BaseHex* hex) {
    if (hex) hex->PickUpThisBase(theUnit);
}
