/*
 * Turns one attack request into damage on board cells. Both entry points pack their arguments into
 * a context and pick a handler by shape; the handler gets the geometry from AreaShape and passes
 * it to Strike, which fires the two time points and damages the cells between them. The cells are
 * returned by reference to tempList, one list shared by every attack through this object, so a
 * caller that needs them beyond the next attack must copy them.
 */
#include "game/actions/AtkMethod.h"

#include <cmath>

#include "game/board/BaseHex.h"
#include "game/units/Combat.h"
#include "game/units/UnitRelays.h"

const HexList& AtkMethod::SendAtk(quill::GameObject* attacker, IUnit* theUnit, Combat* atkCombat,
                                  float damage, int distance, BaseHex* selfBase, HexDir dir, ZoneType zType) {
    // Cleared before the switch, so a shape with no handler returns an empty list and not the
    // cells of the previous attack.
    tempList.clear();
    AtkContext c{attacker, theUnit, atkCombat, damage, distance, selfBase, nullptr, dir, HexDir::None, zType};
    switch (zType) {
        case ZoneType::Single:
            SingeAtk(c);
            break;
        case ZoneType::Sweep:
            SweepAtk(c);
            break;
        case ZoneType::Impale:
            ImpaleAtk(c);
            break;
        case ZoneType::Flank:
            FlankAtk(c);
            break;
        case ZoneType::Line:
            LineAtk(c);
            break;
        case ZoneType::Circle:
            CircleAtk(c);
            break;
        case ZoneType::Annulus:
            AnnulusAtk(c);
            break;
        case ZoneType::SolidCircle:
            SolidCircleAtk(c);
            break;
        default:
            break;  // shapes without an attack: no time points, no damage
    }
    return tempList;
}

const HexList& AtkMethod::SendGiantAtk(quill::GameObject* attacker, IUnit* theUnit, Combat* atkCombat,
                                       float damage, int distance, const HexList& selfBaseArray, HexDir dir,
                                       HexDir hexType, ZoneType zType) {
    tempList.clear();
    AtkContext c{attacker, theUnit,        atkCombat, damage,  distance,
                 nullptr,  &selfBaseArray, dir,       hexType, zType};
    // Only these two shapes need the whole stand area and the head type. The others start from
    // element 0, the origin cell, and an empty stand list passes on a null start cell.
    if (zType == ZoneType::Trapezoid)
        TrapezoidAtk(c);
    else if (zType == ZoneType::Semicircle)
        AroundAtk(c);
    else
        return SendAtk(attacker, theUnit, atkCombat, damage, distance,
                       selfBaseArray.empty() ? nullptr : selfBaseArray[0], dir, zType);
    return tempList;
}

void AtkMethod::SingeAtk(const AtkContext& c) {
    Strike(c, AreaShape::Single(c.selfBase, c.dir, c.distance), false);
}
void AtkMethod::SweepAtk(const AtkContext& c) {
    Strike(c, AreaShape::Sweep(c.selfBase, c.dir, c.distance), false);
}
void AtkMethod::ImpaleAtk(const AtkContext& c) {
    Strike(c, AreaShape::Impale(c.selfBase, c.dir, c.distance), false);
}
void AtkMethod::LineAtk(const AtkContext& c) {
    Strike(c, AreaShape::Line(c.selfBase, c.dir, c.distance), false);
}
void AtkMethod::RadiateAtk(const AtkContext&) {
    tempList.clear();
}
void AtkMethod::FlankAtk(const AtkContext& c) {
    Strike(c, AreaShape::Flank(c.selfBase, c.dir, c.distance), false);
}
void AtkMethod::AnnulusAtk(const AtkContext& c) {
    Strike(c, AreaShape::Annulus(c.selfBase, c.distance, c.theUnit), false);
}
void AtkMethod::CircleAtk(const AtkContext& c) {
    Strike(c, AreaShape::Circle(c.selfBase, c.distance, c.theUnit), false);
}
void AtkMethod::SolidCircleAtk(const AtkContext& c) {
    Strike(c, AreaShape::SolidCircle(c.selfBase, c.distance, c.theUnit), false);
}

void AtkMethod::TrapezoidAtk(const AtkContext& c) {
    // Leaving here fires no time points and returns the empty list that SendGiantAtk prepared.
    if (c.dir == HexDir::None || !c.selfBaseArray) return;
    Strike(c, AreaShape::Trapezoid(*c.selfBaseArray, c.dir, c.hexType, c.distance), true);
}

void AtkMethod::AroundAtk(const AtkContext& c) {
    if (c.dir == HexDir::None || !c.selfBaseArray) return;
    Strike(c, AreaShape::Semicircle(*c.selfBaseArray, c.dir, c.distance, c.theUnit), true);
}

void AtkMethod::Strike(const AtkContext& c, const AreaShape::Result& shape, bool tint) {
    // The returned list and the hits are separate: the list may name cells that take no damage.
    tempList = shape.list;
    float damage = c.damage;
    float attackValue = c.atkCombat ? c.atkCombat->Attack() : 0.0f;
    // Must stay ahead of the sum below, which reads the same two locals that are passed here.
    UnitRelays::FireTimePoint(StateTimePoint::OnAtkBefore, c.theUnit, shape.before, damage, attackValue);
    // Rounded up once for the whole attack: every cell takes the same amount.
    float finalDamage = std::ceil(damage + attackValue);
    // If the sum is 2.5 + 4 = 6.5, it has become 7, and three hits take 7 each, not a share of it.
    for (const AreaShape::Hit& hit : shape.hits) {
        if (tint && hit.cell) hit.cell->PushTintage(BaseTintage::EnemyAttack);
        TakeDamage(c.attacker, c.theUnit, finalDamage, hit.cell, hit.dir, c.zType);
    }
    // Receives the rounded total, not the raw action value, and fires even when the shape hit
    // nothing.
    UnitRelays::FireTimePoint(StateTimePoint::OnAtkAfter, c.theUnit, shape.after, finalDamage, attackValue);
}

void AtkMethod::TakeDamage(quill::GameObject* attacker, IUnit* theUnit, float damage, BaseHex* hex,
                           HexDir targetDir, ZoneType zType) {
    if (hex) hex->TakeDamage(attacker, theUnit, damage, targetDir, zType);
}
