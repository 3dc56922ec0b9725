#pragma once
// Adds to the first value of the time point: at OnAtkBefore the attack deals more, at
// OnTakeDamageBefore the holder takes more (or less).
#include "game/units/StateAction.h"

class DamageAdd : public StateAction {
public:
    void ActionSelf(IUnit* unit, float value1, float value2, float& result1, float& result2) override;

    const char* TypeName() const override { return "DamageAdd"; }
};
