/*
 * Turns one heal request into healing on board cells, along the same path as an attack: context,
 * handler by shape, geometry from AreaShape, then Mend, which heals every hit between two time
 * points. The returned reference points at tempList, which the next heal through this object
 * overwrites.
 */
#include "game/actions/HealMethod.h"

#include <cmath>

#include "game/board/BaseHex.h"
#include "game/units/Combat.h"
#include "game/units/UnitRelays.h"

const HexList& HealMethod::SendHeal(quill::GameObject* caster, IUnit* theUnit, Combat* healCombat,
                                    float multiple, int distance, BaseHex* selfBase, HexDir dir,
                                    ZoneType zType) {
    // Shapes without a handler fall through the switch and return this empty list, with no time
    // points fired.
    tempList.clear();
    HealContext c{caster, theUnit, healCombat, multiple, distance, selfBase, dir, zType};
    switch (zType) {
        case ZoneType::Self:
            SelfHeal(c);
            break;
        case ZoneType::Single:
            SingeHeal(c);
            break;
        case ZoneType::Sweep:
            SweepHeal(c);
            break;
        case ZoneType::Impale:
            ImpaleHeal(c);
            break;
        case ZoneType::Flank:
            FlankHeal(c);
            break;
        case ZoneType::Line:
            LineHeal(c);
            break;
        case ZoneType::Circle:
            CircleHeal(c);
            break;
        case ZoneType::Annulus:
            AnnulusHeal(c);
            break;
        case ZoneType::SolidCircle:
            SolidCircleHeal(c);
            break;
        default:
            break;
    }
    return tempList;
}

const HexList& HealMethod::SendGiantHeal(quill::GameObject* caster, IUnit* theUnit, Combat* healCombat,
                                         float multiple, int distance, const HexList& selfBaseArray,
                                         HexDir dir, HexDir, ZoneType zType) {
    tempList.clear();
    // A giant heals like a normal unit standing on its origin cell. The head type is ignored, and
    // an empty stand list passes on a null start cell.
    return SendHeal(caster, theUnit, healCombat, multiple, distance,
                    selfBaseArray.empty() ? nullptr : selfBaseArray[0], dir, zType);
}

void HealMethod::SelfHeal(const HealContext& c) {
    Mend(c, AreaShape::Self(c.selfBase));
}
void HealMethod::SingeHeal(const HealContext& c) {
    Mend(c, AreaShape::Single(c.selfBase, c.dir, c.distance));
}
void HealMethod::SweepHeal(const HealContext& c) {
    Mend(c, AreaShape::Sweep(c.selfBase, c.dir, c.distance));
}
void HealMethod::ImpaleHeal(const HealContext& c) {
    Mend(c, AreaShape::Impale(c.selfBase, c.dir, c.distance));
}
void HealMethod::LineHeal(const HealContext& c) {
    Mend(c, AreaShape::Line(c.selfBase, c.dir, c.distance));
}
void HealMethod::RadiateHeal(const HealContext&) {
    tempList.clear();
}
void HealMethod::FlankHeal(const HealContext& c) {
    // Works on a local copy and reorders only the returned list: cells 0, 1, 2 become 1, 2, 0. The
    // hits keep their order, so the cells are still healed in the shape's own sequence. A list of
    // another size stays as it is.
    AreaShape::Result shape = AreaShape::Flank(c.selfBase, c.dir, c.distance);
    // The heal lists the flanks first and the middle cell last.
    if (shape.list.size() == 3) shape.list = {shape.list[1], shape.list[2], shape.list[0]};
    Mend(c, shape);
}
void HealMethod::AnnulusHeal(const HealContext& c) {
    Mend(c, AreaShape::Annulus(c.selfBase, c.distance, c.theUnit));
}
void HealMethod::CircleHeal(const HealContext& c) {
    Mend(c, AreaShape::Circle(c.selfBase, c.distance, c.theUnit));
}
void HealMethod::SolidCircleHeal(const HealContext& c) {
    Mend(c, AreaShape::SolidCircle(c.selfBase, c.distance, c.theUnit));
}

void HealMethod::Mend(const HealContext& c, const AreaShape::Result& shape) {
    // Set before the first time point, so the list already holds this heal's cells when the event
    // fires.
    tempList = shape.list;
    float multiple = c.multiple;
    float attackValue = c.healCombat ? c.healCombat->Attack() : 0.0f;
    UnitRelays::FireTimePoint(StateTimePoint::OnHealBefore, c.theUnit, shape.before, multiple, attackValue);
    // Summed after the first time point and rounded up once: 1.2 + 3 = 4.2 heals 5 on each cell,
    // however many there are.
    float heal = std::ceil(multiple + attackValue);
    for (const AreaShape::Hit& hit : shape.hits)
        TakeHeal(c.caster, c.theUnit, heal, hit.cell, hit.dir, c.zType);
    // Gets the rounded heal in place of the action value, and fires even when no cell was healed.
    UnitRelays::FireTimePoint(StateTimePoint::OnHealAfter, c.theUnit, shape.after, heal, attackValue);
}

void HealMethod::TakeHeal(quill::GameObject* caster, IUnit* theUnit, float heal, BaseHex* hex,
                          HexDir targetDir, ZoneType zType) {
    // A hit may carry a null cell, which is skipped here so that the loop in Mend can go on.
    if (hex) hex->TakeHeal(caster, theUnit, heal, targetDir, zType);
}
