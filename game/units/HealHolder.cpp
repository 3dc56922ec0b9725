/*
 * Turns the triggers of a state into value1 healing on the unit that holds it, found directly or
 * through its cell.
 */
#include "game/units/HealHolder.h"

#include "game/board/BaseHex.h"
#include "game/units/Combat.h"
#include "game/units/IUnit.h"
#include "game/units/StateAction.h"

namespace {
// The healed unit's own combat object is passed as the source, with no caster unit; a null unit or
// one without Combat is skipped.
void Mend(IUnit* unit, float amount) {
    Combat* c = unit ? unit->GetCombat() : nullptr;
    if (c) unit->TakeHeal(c->gameObject(), nullptr, amount, HexDir::None, ZoneType::None);
}
}  // namespace

void HealHolder::ActionSelf(IUnit* unit, float value1, float, float&, float&) { Mend(unit, value1); }
void HealHolder::ActionStandBase(BaseHex* standBase, float value1, float, float&, float&) {
    Mend(StateAction::UnitOn(standBase), value1);
}
void HealHolder::ActionBetween(BaseHex* holder, BaseHex*, float value1, float, float&, float&) {
    Mend(StateAction::UnitOn(holder), value1);
}
void HealHolder::ActionAround(BaseHex* holder, float value1, float, int, float&, float&) {
    Mend(StateAction::UnitOn(holder), value1);
}
