#pragma once
// The contract of a terrain surface standing over a cell (rock, sea, spike, tree): what it lets
// each move type do on its cell and how dangerous the cell is.
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"

class BaseHex;
class IUnit;
class StandardState;
namespace quill {
class GameObject;
}

class ISurface {
public:
    virtual ~ISurface() = default;
    /// Records the cell as the surface's own and makes itself the cell's SurfaceIn.
    virtual void SetStandHex(BaseHex* hex) = 0;
    virtual quill::GameObject* GetSceneObject() = 0;
    virtual bool IsFightTarget() = 0;
    virtual bool CanPass(MoveType useMoveType) = 0;
    virtual bool CanStayIn(MoveType useMoveType) = 0;
    /// 0 for a harmless cell, negative for a dangerous one (−3 a walker must not enter).
    virtual int ResponseType(MoveType useMoveType) = 0;

    // What reaches the surface through its cell. The defaults are the plain surface's: effects
    // do nothing, every notification and a push complete at once (a cell with a unit on it
    // waits for the unit's push instead, whatever the surface says).
    virtual void TakeDamage(quill::GameObject* /*caster*/, float /*damage*/, HexDir /*targetDir*/,
                            ZoneType /*zType*/) {}
    virtual void TakeHeal(quill::GameObject* /*caster*/, float /*heal*/, HexDir /*targetDir*/, ZoneType /*zType*/) {}
    virtual void TakePush(quill::GameObject* /*caster*/, int /*power*/, HexDir /*targetDir*/,
                          FunctionParams finalCallBack) {
        finalCallBack(ParamList{});
    }
    virtual void TakeState(quill::GameObject* /*caster*/, IUnit* /*casterUnit*/, StandardState* /*theState*/,
                           HexDir /*targetDir*/, ZoneType /*zType*/) {}
    /// A protecting surface keeps damage and states off the unit on its cell.
    virtual bool Protecting() { return false; }
    virtual void OnRoundBegin(IUnit* /*unit*/, FunctionParams finishCallBack) { finishCallBack(ParamList{}); }
    virtual void OnEnter(IUnit* /*unit*/, FunctionParams finishCallBack) { finishCallBack(ParamList{}); }
    virtual void OnHold(IUnit* /*unit*/, FunctionParams finishCallBack) { finishCallBack(ParamList{}); }
    virtual void OnPass(IUnit* /*unit*/, FunctionParams finishCallBack) { finishCallBack(ParamList{}); }
    virtual void OnLeave(IUnit* /*unit*/, FunctionParams finishCallBack) { finishCallBack(ParamList{}); }
};
