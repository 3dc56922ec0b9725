#pragma once
// How a raised defense absorbs a hit: only hits coming from a guarded side, from any distance,
// and only while shield points are left.
#include <set>

#include "game/actions/ActionMethod.h"
#include "game/foundations/Enums.h"

class IUnit;

class DefMethod : public ActionMethod {
public:
    /// Takes the smaller of shield and damage off both; true when the hit came from a guarded side.
    virtual bool WhenTakeAtk(IUnit* attacker, IUnit* selfUnit, float& damage, HexDir formDir, ZoneType zType,
                             const std::set<HexDir>& defesnseDir, float& defenseValue);

    const char* TypeName() const override { return "DefMethod"; }
};
