#pragma once
// What every building on a cell shares: it stands on one cell, passing units do not use it, a
// unit that ends its round on it does. The hero's use stays open until the building's panel is
// closed; `OnFinishBuild` then lets the hero go on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/board/IBuild.h"

class DrawingPin;
namespace quill {
class Animator;
class MeshRenderer;
class Transform;
}  // namespace quill

class BaseHexBuild : public quill::Component, public IBuild {
public:
    quill::Ref<quill::Animator> animator;
    std::vector<quill::Ref<quill::MeshRenderer>> bodyRender;
    quill::Ref<BaseHex> standHex;
    FunctionParams onFinishBuild;
    quill::Ref<quill::Transform> effectChild;
    quill::Ref<DrawingPin> pin;

    /// Collects the looks ("effect_build" among them) and keeps the off-screen pin.
    virtual void Init(DrawingPin* thePin);
    /// A use starts: remembered here and by the building manager, then the kind's own part.
    void OnEnterBuild(IUnit* unit, FunctionParams finishCallBack) override;
    void SetStandHex(BaseHex* hex) override;
    /// The use ends: its completion is called (once).
    void OnFinishBuild() override;
    void OnEnter(IUnit* unit, FunctionParams finishCallBack) override;
    /// Ending a round here is what uses a building.
    void OnHold(IUnit* unit, FunctionParams finishCallBack) override;
    void OnPass(IUnit* unit, FunctionParams finishCallBack) override;
    void OnLeave(IUnit* unit, FunctionParams finishCallBack) override;

    quill::Vector3 GetModelCenterPosition() override;
    quill::Vector3 GetHeadPosition() override;
    quill::Vector3 GetFootPosition() override;
    std::vector<quill::Component*> GetAllRender() override;
    BaseHex* GetStandHex() override;
    void LeaveStandHex() override;
    bool IsName(const std::string& tag) override;

    const char* TypeName() const override { return "BaseHexBuild"; }

protected:
    /// The kind's part of a use, after the common part. The hero's use stays open; any other
    /// unit goes on at once.
    virtual void UseByHero() {}
    void OnDestroy() override;
    /// Ends the current use at once.
    void FinishNow();
};
