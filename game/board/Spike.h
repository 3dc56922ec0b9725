#pragma once
// Salt spikes: anyone may cross or stay, but a unit that starts its round on them, steps on
// them or runs over them takes 3 damage. Staying and leaving do not hurt.
#include "game/board/BaseHexSurface.h"

class Spike : public BaseHexSurface {
public:
    static constexpr float Damage = 3;

    int ResponseType(MoveType useMoveType) override;
    void OnRoundBegin(IUnit* unit, FunctionParams finishCallBack) override;
    void OnEnter(IUnit* unit, FunctionParams finishCallBack) override;
    void OnPass(IUnit* unit, FunctionParams finishCallBack) override;

    const char* TypeName() const override { return "Spike"; }

private:
    void Hurt(IUnit* unit, const FunctionParams& finishCallBack);
};
