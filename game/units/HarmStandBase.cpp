/*
 * Sends value1 as damage to a cell instead of a unit, naming neither attacker nor caster. The
 * between and around triggers first require a unit on the holder's cell.
 */
#include "game/units/HarmStandBase.h"

#include "game/board/BaseHex.h"
#include "game/units/Combat.h"
#include "game/units/IUnit.h"
#include "game/units/StateAction.h"

namespace {
void Burn(BaseHex* cell, float amount) {
    if (cell) cell->TakeDamage(nullptr, nullptr, amount, HexDir::None, ZoneType::None);
}
void BurnIfOccupied(BaseHex* cell, float amount) {
    if (StateAction::UnitOn(cell)) Burn(cell, amount);
}
}  // namespace

void HarmStandBase::ActionSelf(IUnit* unit, float value1, float, float&, float&) {
    if (unit) Burn(unit->GetStandHex(), value1);
}
// Burns the cell even when it is empty, unlike the two triggers below.
void HarmStandBase::ActionStandBase(BaseHex* standBase, float value1, float, float&, float&) { Burn(standBase, value1); }
void HarmStandBase::ActionBetween(BaseHex* holder, BaseHex*, float value1, float, float&, float&) {
    BurnIfOccupied(holder, value1);
}
void HarmStandBase::ActionAround(BaseHex* holder, float value1, float, int, float&, float&) {
    BurnIfOccupied(holder, value1);
}
