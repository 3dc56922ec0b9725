/*
 * Adds a state's value to the holder's attackChangeValue at its start and subtracts it at its end,
 * so several states add up; units without combat are skipped.
 */
#include "game/units/AttackValueChange.h"

#include "game/board/BaseHex.h"
#include "game/units/Combat.h"
#include "game/units/IUnit.h"
#include "game/units/StateAction.h"

void AttackValueChange::ValueChangeWhenStateCast(IUnit* unit, float valueChange) {
    if (Combat* c = unit ? unit->GetCombat() : nullptr) c->attackChangeValue += valueChange;
}

void AttackValueChange::ValueChangeWhenStateOver(IUnit* unit, float valueChange) {
    if (Combat* c = unit ? unit->GetCombat() : nullptr) c->attackChangeValue -= valueChange;
}
