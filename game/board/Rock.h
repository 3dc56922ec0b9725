#pragma once
// A rock: walkers go around it, flyers and jumpers cross it, only a unit that goes through
// everything may stay on it. Attacks stop at it; a push against it moves nothing.
#include "game/board/BaseHexSurface.h"

class Rock : public BaseHexSurface {
public:
    bool IsFightTarget() override;
    bool CanPass(MoveType useMoveType) override;
    bool CanStayIn(MoveType useMoveType) override;
    int ResponseType(MoveType useMoveType) override;
    void TakePush(quill::GameObject* caster, int power, HexDir targetDir, FunctionParams finalCallBack) override;

    const char* TypeName() const override { return "Rock"; }
};
