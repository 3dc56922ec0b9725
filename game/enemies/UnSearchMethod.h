#pragma once
// Acts straight ahead along the current facing without looking at the route or the hero.
#include "game/enemies/SearchMethod.h"

class UnSearchMethod : public SearchMethod {
public:
    BaseHex* SearchActionDraft(PlannedActions& actoinList, const std::vector<BaseHex*>& hexList,
                               const Intention* currIntent, BaseHex* standBase, BaseHex* targetBase, int eachMoveStep,
                               HexDir oriDir, int stopDistance) override;
    const char* TypeName() const override { return "UnSearchMethod"; }
};
