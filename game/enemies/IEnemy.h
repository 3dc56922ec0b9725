#pragma once
// The contract between the unit manager and every enemy, one-cell or giant.
#include "game/foundations/Callbacks.h"

class AwardCreator;
class BaseHex;
class IUnit;
namespace quill {
class Transform;
}

class IEnemy {
public:
    virtual ~IEnemy() = default;
    /// Choose and plan this turn's intention; `ActionIndex` is the 1-based place in the acting order.
    virtual void OnEnterTurn(int TurnIndex, int ActionIndex) = 0;
    /// Carry out the plan; `fb` is invoked with no arguments when the round is over. False (after
    /// invoking `fb` at once) when the enemy does not act.
    virtual bool OnEnterRound(FunctionParams fb) = 0;
    virtual bool IsDead() = 0;
    virtual BaseHex* GetStand() = 0;
    virtual quill::Transform* GetTransform() = 0;
    virtual IUnit* GetUnit() = 0;
    virtual void SetGrowUpValue() = 0;
    virtual void SetGrowUpValue(float atkGrowUp, float healGrowUp) = 0;
    virtual AwardCreator* GetAwardCreator() = 0;
    virtual void CreateAward(int turnIndex) = 0;
};
