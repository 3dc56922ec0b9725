#pragma once
// Terrain standing over a cell (the plain default for rock, sea, spike and tree): it puts itself
// on the cell below it when the battle starts, and the cell hands it the units that begin their
// round on it, come, pass, stay and go, and the effects aimed at it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/board/ISurface.h"
#include "game/foundations/IMsgReceiver.h"

class BaseHex;
namespace quill {
class Animator;
class MeshRenderer;
}  // namespace quill

class BaseHexSurface : public quill::Component, public ISurface, public IMsgReceiver {
public:
    bool inited = false;
    quill::Ref<quill::Animator> animator;
    std::vector<quill::Ref<quill::MeshRenderer>> bodyRender;
    quill::Ref<BaseHex> standHex;

    /// Once: collects the renderers and the first animator of the object.
    virtual void Init();
    virtual void Init(BaseHex* baseHex);
    virtual std::vector<quill::MeshRenderer*> GetAllRender();
    virtual quill::Vector3 GetModelCenterPosition();
    virtual BaseHex* GetStandHex();
    virtual quill::Vector3 GetStandPosition();
    bool IsFightTarget() override;
    bool CanPass(MoveType useMoveType) override;
    bool CanStayIn(MoveType useMoveType) override;
    int ResponseType(MoveType useMoveType) override;
    bool Protecting() override;
    void OnEnter(IUnit* unit, FunctionParams finishCallBack) override;
    void OnHold(IUnit* unit, FunctionParams finishCallBack) override;
    void OnPass(IUnit* unit, FunctionParams finishCallBack) override;
    void OnLeave(IUnit* unit, FunctionParams finishCallBack) override;
    /// Calls `finishCallBack` (if given) half a second from now.
    virtual void WaitHalfSec(FunctionParams finishCallBack);
    /// Plays the look of the child named `child` (its timeline, from the start), if it has one.
    void PlayReaction(const std::string& child);
    /// The battle-start message: hands itself to the round loop, which finds the cell below.
    virtual void OnRegisterSurface(const ParamList& paramList);
    void TakeDamage(quill::GameObject* caster, float damage, HexDir targetDir, ZoneType zType) override;
    void TakeHeal(quill::GameObject* caster, float heal, HexDir targetDir, ZoneType zType) override;
    void TakePush(quill::GameObject* caster, int power, HexDir targetDir, FunctionParams finalCallBack) override;
    void OnRoundBegin(IUnit* unit, FunctionParams finishCallBack) override;

    void SetStandHex(BaseHex* hex) override;
    /// Gives the cell up (when it is still this surface's); `standHex` stays as it was.
    void LeaveStandHex();
    quill::GameObject* GetSceneObject() override;
    void RegisterMsg();
    void UnRegisterMsg();
    bool IsName(const std::string& tag);

    const char* TypeName() const override { return "BaseHexSurface"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    static void Complete(const FunctionParams& callBack);

private:
    quill::Routine HalfSecRoutine(FunctionParams finishCallBack);
};
