/*
 * Remembers caster and holder at registration and, when triggered, runs a between-cells action on
 * the cells they occupy at that moment.
 */
#include "game/units/LockState.h"

#include "game/units/IUnit.h"
#include "game/units/StateAction.h"

// A unit that is no quill::Object cannot be watched, so Get keeps returning its pointer.
void LockState::Watched::Set(IUnit* u) {
    unit = u;
    auto* obj = dynamic_cast<quill::Object*>(u);
    alive = obj;
    watched = obj != nullptr;
}

IUnit* LockState::Caster() const { return theCaster.Get(); }
IUnit* LockState::Taker() const { return theTaker.Get(); }

// A new copy starts unbound and does nothing until RegisterState names its pair.
void LockState::NewStandardState(const StandardState& oriState) {
    StandardState::NewStandardState(oriState);
    theCaster.Set(nullptr);
    theTaker.Set(nullptr);
}

void LockState::RegisterState(IUnit* caster, IUnit* holder) {
    theCaster.Set(caster);
    theTaker.Set(holder);
    StandardState::RegisterState(caster, holder);
}

void LockState::ActionThisState(BaseHex*, BaseHex*, float& changeValue1, float& changeValue2) {
    IUnit* caster = Caster();
    IUnit* taker = Taker();
    if (!stateAction || acType != StateType::ActionBetweenBase || !caster || !taker) return;
    stateAction->ActionBetween(caster->GetStandHex(), taker->GetStandHex(), value1, value2, changeValue1,
                               changeValue2);
}
