/*
 * Turns the triggers of a state into value1 damage on the unit that holds it, found directly or
 * through its cell.
 */
#include "game/units/HarmHolder.h"

#include "game/board/BaseHex.h"
#include "game/units/Combat.h"
#include "game/units/IUnit.h"
#include "game/units/StateAction.h"

namespace {
// The victim's own combat object is passed as the attacker, with no caster unit; a null unit or
// one without Combat is left alone.
void Hurt(IUnit* unit, float amount) {
    Combat* c = unit ? unit->GetCombat() : nullptr;
    if (c) unit->TakeDamage(c->gameObject(), nullptr, amount, HexDir::None, ZoneType::None);
}
}  // namespace

void HarmHolder::ActionSelf(IUnit* unit, float value1, float, float&, float&) { Hurt(unit, value1); }
void HarmHolder::ActionStandBase(BaseHex* standBase, float value1, float, float&, float&) {
    Hurt(StateAction::UnitOn(standBase), value1);
}
void HarmHolder::ActionBetween(BaseHex* holder, BaseHex*, float value1, float, float&, float&) {
    Hurt(StateAction::UnitOn(holder), value1);
}
void HarmHolder::ActionAround(BaseHex* holder, float value1, float, int, float&, float&) {
    Hurt(StateAction::UnitOn(holder), value1);
}
