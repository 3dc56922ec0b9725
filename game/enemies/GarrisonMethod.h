/*
 * A movement strategy whose route is empty for any start and target.
 */
#pragma once
// An enemy that never leaves its cell.
#include "game/enemies/MovementMethod.h"

class GarrisonMethod : public MovementMethod {
public:
    std::vector<BaseHex*> ScanRoute(BaseHex* standBase, BaseHex* targetBase, MoveType moveType,
                                    const ParamList& paramsList) override;
    const char* TypeName() const override { return "GarrisonMethod"; }

private:
    // Nothing writes to it, so each returned copy is empty.
    std::vector<BaseHex*> emptyList;
};
