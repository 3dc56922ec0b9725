#pragma once
// The contract of a building standing on a cell (destination, treasure, fair, smithy), through
// which the cell tells it about the units that come, stay, pass and go.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundations/Callbacks.h"

class BaseHex;
class IUnit;
namespace quill {
class Component;
}

class IBuild {
public:
    virtual ~IBuild() = default;
    virtual quill::Vector3 GetModelCenterPosition() = 0;
    virtual quill::Vector3 GetHeadPosition() = 0;
    virtual quill::Vector3 GetFootPosition() = 0;
    virtual std::vector<quill::Component*> GetAllRender() = 0;
    virtual BaseHex* GetStandHex() = 0;
    virtual void SetStandHex(BaseHex* hex) = 0;
    virtual void LeaveStandHex() = 0;
    virtual bool IsName(const std::string& tag) = 0;
    /// A use of the building starts; `finishCallBack` runs when the use is over.
    virtual void OnEnterBuild(IUnit* unit, FunctionParams finishCallBack) = 0;
    virtual void OnFinishBuild() = 0;
    virtual void OnEnter(IUnit* unit, FunctionParams finishCallBack) = 0;
    virtual void OnHold(IUnit* unit, FunctionParams finishCallBack) = 0;
    virtual void OnPass(IUnit* unit, FunctionParams finishCallBack) = 0;
    virtual void OnLeave(IUnit* unit, FunctionParams finishCallBack) = 0;
};
