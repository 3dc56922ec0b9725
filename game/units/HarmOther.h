#pragma once
// Hurts the unit on the other cell, with the holder's combat object as the attacker object.
#include "game/units/StateAction.h"

class HarmOther : public StateAction {
public:
    void ActionBetween(BaseHex* holder, BaseHex* other, float value1, float value2, float& result1,
                       float& result2) override;

    const char* TypeName() const override { return "HarmOther"; }
};
