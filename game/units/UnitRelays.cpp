/*
 * Fires time points through the relays and empties them all together.
 */
#include "game/units/UnitRelays.h"

void UnitRelays::FireTimePoint(StateTimePoint point, IUnit* theUnit, BaseHex* targetBase, float& value1,
                               float& value2) {
    // Acting comes before reducing, so a state on its last count still acts at this point.
    if (ImplementStateWhenTimepOint) ImplementStateWhenTimepOint(point, theUnit, targetBase, value1, value2);
    if (ReduceTriggerWhenTimepOint) ReduceTriggerWhenTimepOint(point, theUnit);
}

void UnitRelays::FireTimePoint(StateTimePoint point, IUnit* theUnit, BaseHex* targetBase) {
    // For callers with no value to adjust: changes made to these two are dropped.
    float v1 = 0, v2 = 0;
    FireTimePoint(point, theUnit, targetBase, v1, v2);
}

void UnitRelays::Clear() {
    // A relay added to the class needs a line here too.
    ImplementStateWhenTimepOint = nullptr;
    ReduceTriggerWhenTimepOint = nullptr;
    TimePointStateRegister = nullptr;
    ReduceStateRegister = nullptr;
    TimePointStateUnRegister = nullptr;
    ReduceStateUnRegister = nullptr;
    SignDeadUnit = nullptr;
    Liquidation = nullptr;
    UpdateGoldCount = nullptr;
    AbandonCardToBase = nullptr;
    StateHoldCardToDeck = nullptr;
    AddCardCopyToDiscardPileWhenItem = nullptr;
}
