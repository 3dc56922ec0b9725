#pragma once
// The contract of every unit on the board: the one-cell fighters and the three-cell giants.
// Units are scene components that implement it; the board, the action methods and the unit
// manager talk to every unit through it.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"

class BaseHex;
class Combat;
class ItemObj;
class StandardState;
namespace quill {
class GameObject;
class MeshRenderer;
}  // namespace quill

// Every operation but IsTag has a neutral default, so that a stand-in unit (a marker in a
// board test) needs nothing else. A default push still completes at once: nothing may wait
// forever on a unit that cannot be pushed.
class IUnit {
public:
    virtual ~IUnit() = default;

    /// Point where state effects are attached.
    virtual quill::Vector3 GetModelCenterPosition() { return {}; }
    /// Point above the unit (overlays).
    virtual quill::Vector3 GetHeadPosition() { return {}; }
    virtual quill::Vector3 GetFootPosition() { return {}; }
    virtual quill::MeshRenderer* GetBodyRender() { return nullptr; }
    virtual Combat* GetCombat() { return nullptr; }
    virtual void TakeDamage(quill::GameObject* /*attacker*/, IUnit* /*casterUnit*/, float /*damage*/,
                            HexDir /*targetDir*/, ZoneType /*zType*/) {}
    virtual void TakeHeal(quill::GameObject* /*attacker*/, IUnit* /*casterUnit*/, float /*heal*/,
                          HexDir /*targetDir*/, ZoneType /*zType*/) {}
    /// Pushed `power` cells towards `targetDir`; `finalCallBack` runs exactly once, when the unit
    /// has come to rest (or died on the way).
    virtual void TakePush(quill::GameObject* /*attacker*/, IUnit* /*casterUnit*/, int /*power*/,
                          HexDir /*targetDir*/, FunctionParams finalCallBack) {
        finalCallBack(ParamList{});
    }
    /// `theState` is the instance the cast hands out; a unit keeps a copy of its own.
    virtual void TakeState(quill::GameObject* /*attacker*/, IUnit* /*casterUnit*/,
                           StandardState* /*theState*/, HexDir /*targetDir*/, ZoneType /*zType*/) {}
    virtual void InSea(BaseHex* /*hex*/) {}
    /// The unit's scene object carries this tag ("Player" for the hero, "Enemy" for enemies).
    virtual bool IsTag(const std::string& tag) = 0;
    virtual void DestroyUnit() {}
    virtual void RefreshHeal() {}
    /// Empty while the unit is between cells.
    virtual BaseHex* GetStandHex() { return nullptr; }
    virtual void SetStandHex(BaseHex* /*hex*/) {}
    virtual void SetInteractionBaseHex(BaseHex* /*hex*/) {}
    virtual void LeaveStandHex() {}
    virtual void PickUpGold(const std::shared_ptr<ItemObj>& /*obj*/) {}
    virtual void PickUpCard(const std::shared_ptr<ItemObj>& /*obj*/) {}
    /// 1 when a state with the same ID was already held (its count is refreshed), 0 when added.
    virtual int AddState(const std::shared_ptr<StandardState>& /*theState*/) { return 1; }
    virtual void CountWhenTurnBeginFinish() {}
    virtual void ReduceStateCountWhenTrigger(StateTimePoint /*redeceTrigger*/, IUnit* /*trigger*/) {}
    virtual void ActionState(StateTimePoint /*point*/, IUnit* /*trigger*/, BaseHex* /*targetBase*/,
                             float& /*changeValue1*/, float& /*changeValue2*/) {}
    virtual void LiquidationOverState(bool /*Dead*/) {}
};
