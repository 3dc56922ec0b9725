/*
 * Shifts the holder's maximum health when the state is cast and shifts it back when it ends,
 * refreshing the health display both times.
 */
#include "game/units/MaxHealValueChange.h"

#include "game/board/BaseHex.h"
#include "game/units/Combat.h"
#include "game/units/IUnit.h"
#include "game/units/StateAction.h"

void MaxHealValueChange::ValueChangeWhenStateCast(IUnit* unit, float valueChange) {
    Combat* c = unit ? unit->GetCombat() : nullptr;
    if (!c) return;
    c->MaxHealthSet(valueChange);
    unit->RefreshHeal();
}

void MaxHealValueChange::ValueChangeWhenStateOver(IUnit* unit, float valueChange) {
    Combat* c = unit ? unit->GetCombat() : nullptr;
    if (!c) return;
    // A change of 5 passed 5 at the cast, so -5 is passed here.
    c->MaxHealthSet(-valueChange);
    unit->RefreshHeal();
}
