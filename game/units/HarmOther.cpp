/*
 * Hurts the unit on the second cell for value1, naming the combat object of the unit on the first
 * cell as attacker.
 */
#include "game/units/HarmOther.h"

#include "game/board/BaseHex.h"
#include "game/units/Combat.h"
#include "game/units/IUnit.h"
#include "game/units/StateAction.h"

void HarmOther::ActionBetween(BaseHex* holder, BaseHex* other, float value1, float, float&, float&) {
    IUnit* source = StateAction::UnitOn(holder);
    IUnit* target = StateAction::UnitOn(other);
    Combat* c = source ? source->GetCombat() : nullptr;
    // Nothing happens unless both cells hold a unit.
    if (!c || !target) return;
    target->TakeDamage(c->gameObject(), nullptr, value1, HexDir::None, ZoneType::None);
}
