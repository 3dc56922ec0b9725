/*
 * Decides whether a raised shield covers the side an attacker stands on and, if so, sets shield
 * points against damage. Both amounts are references, so the caller sees what is left of each.
 */
#include "game/actions/DefMethod.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/ScriptHelper.h"
#include "game/units/IUnit.h"

namespace {
const quill::Component* AsComponent(IUnit* unit) {
    return dynamic_cast<const quill::Component*>(unit);
}
}  // namespace

bool DefMethod::WhenTakeAtk(IUnit* attacker, IUnit* selfUnit, float& damage, HexDir, ZoneType,
                            const std::set<HexDir>& defesnseDir, float& defenseValue) {
    // Leaving here or at the guard check below changes neither the damage nor the shield.
    if (!attacker || !selfUnit || defesnseDir.empty() || defenseValue <= 0) return false;
    const quill::Component* self = AsComponent(selfUnit);
    const quill::Component* other = AsComponent(attacker);
    Debuger::Log((self ? self->name() : std::string()) + " " + (other ? other->name() : std::string()));
    // Measured from the board's Up axis: the unit's root never turns, only its body does.
    const quill::Vector3 from = self ? self->transform()->position() : selfUnit->GetFootPosition();
    const quill::Vector3 to = other ? other->transform()->position() : attacker->GetFootPosition();
    const float bearing = ScriptHelper::Bearing(from, to);
    HexDir dir1 = HexDir::None, dir2 = HexDir::None;
    ScriptHelper::GetTwoApproximate(bearing, dir1, dir2);
    Debuger::LogFormat("{0} {1} {2}", bearing, dir1, dir2);
    // A bearing may fall between two directions, so guarding either of the two nearest is enough.
    const bool guarded = (dir1 != HexDir::None && defesnseDir.count(dir1)) ||
                         (dir2 != HexDir::None && defesnseDir.count(dir2));
    if (!guarded) return false;
    // Shield 5 against damage 3 leaves 2 and 0; shield 3 against damage 5 leaves 0 and 2. Both
    // return true, even though the second still hurts.
    if (defenseValue >= damage) {
        defenseValue -= damage;
        damage = 0;
    } else {
        damage -= defenseValue;
        defenseValue = 0;
    }
    return true;
}
