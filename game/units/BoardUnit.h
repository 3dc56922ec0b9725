#pragma once
// What every unit on the board has, whether it stands on one cell or covers three: its combat
// values and body, the presentation objects it shows, the per-round shield, the states it holds,
// the figures of its health overlay, and its plain reactions to damage and heals. How it stands,
// moves, is told about cells and dies is the one-cell unit's or the giant's own.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/actions/ActionMethod.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"
#include "game/units/IUnit.h"

class Combat;
class DefMethod;
namespace quill {
class Animator;
class GameObject;
class MeshRenderer;
class Template;
class Transform;
}  // namespace quill

class BoardUnit : public quill::Component, public IUnit {
public:
    quill::Ref<quill::Transform> bodyTr;  // the body child, turned to face directions
    quill::Ref<Combat> combat;
    quill::Ref<quill::MeshRenderer> bodyRender;
    quill::Ref<quill::Animator> animator;  // parameters used: bool "Run", triggers "Hurt", "Dead"
    HexList hexList;
    HexList trackList;  // the current move or push track; element 0 is where it starts
    std::map<const quill::Template*, quill::Ref<quill::GameObject>> showObjDict;
    std::vector<std::shared_ptr<ItemObj>> keepItemList;
    std::vector<std::shared_ptr<StandardState>> stateList;  // in the order they arrived
    MoveType moveType = MoveType::Walk;
    quill::Ref<BaseHex> interactionBase;
    bool isDead = false;
    quill::Ref<quill::GameObject> outlineObj;
    // What the health overlay shows (it reads these when it refreshes).
    std::string bloodText;
    float bloodFill = 0;

    /// The cached presentation object made from `tpl`, shown; null for an empty template.
    virtual quill::GameObject* GetShowObj(const quill::Template* tpl);
    /// The one defense presentation object, made from the first template given.
    virtual quill::GameObject* GetDefShowObj(const quill::Template* tpl);
    virtual void ResetDefShowObj();
    virtual void ResetDefense();
    /// Two defense actions in one round add up and guard both sides.
    virtual void SetDefenseAction(DefMethod* theMethod, HexDir dir, float multiple);

    quill::MeshRenderer* GetBodyRender() override;
    Combat* GetCombat() override;
    quill::Vector3 GetHeadPosition() override;
    quill::Vector3 GetFootPosition() override;
    quill::Vector3 GetModelCenterPosition() override;
    void TakeDamage(quill::GameObject* attacker, IUnit* casterUnit, float damage, HexDir targetDir,
                    ZoneType zType) override;
    void TakeHeal(quill::GameObject* attacker, IUnit* casterUnit, float heal, HexDir targetDir,
                  ZoneType zType) override;
    void TakeState(quill::GameObject* attacker, IUnit* casterUnit, StandardState* theState, HexDir targetDir,
                   ZoneType zType) override;
    bool IsTag(const std::string& tag) override;
    void RefreshHeal() override;
    void SetInteractionBaseHex(BaseHex* hex) override;
    void PickUpGold(const std::shared_ptr<ItemObj>& obj) override;
    void PickUpCard(const std::shared_ptr<ItemObj>& obj) override;

    // States.
    int AddState(const std::shared_ptr<StandardState>& theState) override;
    void CountWhenTurnBeginFinish() override;
    void ReduceStateCountWhenTrigger(StateTimePoint redeceTrigger, IUnit* trigger) override;
    /// Cell states act from the unit's stand cell.
    void ActionState(StateTimePoint point, IUnit* trigger, BaseHex* targetBase, float& changeValue1,
                     float& changeValue2) override;
    void LiquidationOverState(bool Dead) override;

    virtual void DestoryOutline();
    virtual void AfterTakeHealCallBack(quill::GameObject* self, quill::GameObject* attacker, IUnit* theUnit,
                                       float damage, bool heal);
    virtual void AfterTakeDamageCallBack(quill::GameObject* self, quill::GameObject* attacker, IUnit* theUnit,
                                         float damage);
    virtual void DeadCb(quill::GameObject* sender, quill::GameObject* attacker) = 0;

    /// Fills trackList from `ori` with up to `step` cells toward `dir`, stopping where a step cannot be taken.
    void CalcutaleMoveTrack(int step, HexDir dir, BaseHex* ori, MoveType useMoveType);
    /// The next cell of a move, or null where the move must stop.
    virtual BaseHex* GetOneStep(HexDir dir, BaseHex* ori, MoveType useMoveType) = 0;
    /// Walks trackList: a single step, or every step with the pass notifications between.
    virtual quill::Routine ImplementMove();
    virtual quill::Routine MoveComplex();
    /// Where the unit stands once its track has reached `cell`.
    virtual quill::Vector3 TrackPosition(BaseHex* cell) const = 0;
    // The cell notifications of a walk; each unit tells its own cells and waits for them.
    virtual quill::Routine OnEnterBase(BaseHex* cell) = 0;
    virtual quill::Routine OnPassBase(BaseHex* cell) = 0;
    virtual quill::Routine OnLeaveBase() = 0;

    void Deserialize(const quill::ContentReader& r) override;

protected:
    /// Hands this unit's reactions to its combat values (death, damage, heals).
    void ListenToCombat();
    /// Moves the unit's position to `target` in `duration` seconds of game time, linearly.
    quill::Routine MoveTo(quill::Vector3 target, float duration);
    void SetRun(bool run);
    void FireHurt();
    /// The body's fall and cry; the unit itself stays until the round settles its dead.
    void FireDead();

private:
    quill::Ref<quill::GameObject> defShowObj_;
};
