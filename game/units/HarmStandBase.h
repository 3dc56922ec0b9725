/*
 * Declares a state action that answers four triggers with damage to a cell. Neither result
 * reference is written, so the values of the time point pass through unchanged.
 */
#pragma once
// Damages the holder's cell itself (its surface and its unit), with no attacker.
#include "game/units/StateAction.h"

class HarmStandBase : public StateAction {
public:
    void ActionSelf(IUnit* unit, float value1, float value2, float& result1, float& result2) override;
    void ActionStandBase(BaseHex* standBase, float value1, float value2, float& result1, float& result2) override;
    // `other` is ignored; only the cell of `holder` is hit.
    void ActionBetween(BaseHex* holder, BaseHex* other, float value1, float value2, float& result1,
                       float& result2) override;
    void ActionAround(BaseHex* holder, float value1, float value2, int distance, float& result1,
                      float& result2) override;

    const char* TypeName() const override { return "HarmStandBase"; }
};
