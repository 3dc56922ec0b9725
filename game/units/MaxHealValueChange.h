#pragma once
// Changes the holder's maximum health for as long as the state lasts; raising it does not heal.
#include "game/units/StateAction.h"

class MaxHealValueChange : public StateAction {
public:
    void ValueChangeWhenStateCast(IUnit* unit, float valueChange) override;
    void ValueChangeWhenStateOver(IUnit* unit, float valueChange) override;

    const char* TypeName() const override { return "MaxHealValueChange"; }
};
