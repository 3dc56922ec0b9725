#pragma once
// Halves the first value of the time point (at OnReadyToMove: the move distance), rounding down.
#include "game/units/StateAction.h"

class MoveSpeedReduce : public StateAction {
public:
    void ActionSelf(IUnit* unit, float value1, float value2, float& result1, float& result2) override;

    const char* TypeName() const override { return "MoveSpeedReduce"; }
};
