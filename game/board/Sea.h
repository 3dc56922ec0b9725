#pragma once
// The sea: every unit may be moved across it, only flyers (and units that go through
// everything) may stay. A unit that comes into it or crosses it is in the sea and the step
// ends half a second later, after the splash.
#include "game/board/BaseHexSurface.h"

class Sea : public BaseHexSurface {
public:
    bool CanStayIn(MoveType useMoveType) override;
    int ResponseType(MoveType useMoveType) override;
    void OnEnter(IUnit* unit, FunctionParams finishCallBack) override;
    void OnPass(IUnit* unit, FunctionParams finishCallBack) override;

    const char* TypeName() const override { return "Sea"; }
};
