#pragma once
// Raises the holder's attack for as long as the state lasts.
#include "game/units/StateAction.h"

class AttackValueChange : public StateAction {
public:
    void ValueChangeWhenStateCast(IUnit* unit, float valueChange) override;
    void ValueChangeWhenStateOver(IUnit* unit, float valueChange) override;

    const char* TypeName() const override { return "AttackValueChange"; }
};
