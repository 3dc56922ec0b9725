#pragma once
// The behaviour shared by every unit that stands on one cell: the hero and the ordinary
// enemies. Moves step by step along a track, is pushed (with collisions and falls off the
// board), tells the cells it meets and waits for them, keeps its per-round shield and its
// states, and reacts to damage, heals and death.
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

class FightUnit : public quill::Component, public IUnit {
public:
    /// Key of the defense presentation in the show cache.
    static constexpr int DefShowKey = 99099;

    quill::Ref<quill::Transform> bodyTr;  // the body child, turned to face directions
    quill::Ref<Combat> combat;
    quill::Ref<quill::MeshRenderer> bodyRender;
    quill::Ref<quill::Animator> animator;  // parameters used: bool "Run", trigger "Hurt"
    HexList hexList;
    HexList trackList;  // the current move or push track; element 0 is the start cell
    std::map<const quill::Template*, quill::Ref<quill::GameObject>> showObjDict;
    std::vector<std::shared_ptr<ItemObj>> keepItemList;
    std::vector<std::shared_ptr<StandardState>> stateList;  // in the order they arrived
    MoveType moveType = MoveType::Walk;
    quill::Ref<BaseHex> standHex;
    quill::Ref<BaseHex> interactionBase;
    bool isDead = false;
    bool completed = false;  // completion of the current cell notification
    quill::Ref<quill::GameObject> outlineObj;
    // What the health overlay shows (it reads these when it refreshes).
    std::string bloodText;
    float bloodFill = 0;

    virtual void Init();
    virtual void OnEnterTurn(int TurnIndex, int actionIndex);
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
    /// The facing of a direction; anything but a side faces Up.
    static quill::Quaternion GetRotation(HexDir dir);
    /// Turns the body to face `dir`.
    virtual void TurnTo(HexDir dir);

    // Combat relays.
    void TakeDamage(quill::GameObject* attacker, IUnit* casterUnit, float damage, HexDir targetDir,
                    ZoneType zType) override;
    void TakeHeal(quill::GameObject* attacker, IUnit* casterUnit, float heal, HexDir targetDir,
                  ZoneType zType) override;
    void TakePush(quill::GameObject* attacker, IUnit* casterUnit, int power, HexDir targetDir,
                  FunctionParams finalCallBack) override;
    void TakeState(quill::GameObject* attacker, IUnit* casterUnit, StandardState* theState, HexDir targetDir,
                   ZoneType zType) override;

    // States.
    int AddState(const std::shared_ptr<StandardState>& theState) override;
    void CountWhenTurnBeginFinish() override;
    void ReduceStateCountWhenTrigger(StateTimePoint redeceTrigger, IUnit* trigger) override;
    void ActionState(StateTimePoint point, IUnit* trigger, BaseHex* targetBase, float& changeValue1,
                     float& changeValue2) override;
    void LiquidationOverState(bool Dead) override;

    // Board and presence.
    virtual void UnitEnterBase(BaseHex* theBase, FunctionParams callBack);
    BaseHex* GetStandHex() override;
    void SetStandHex(BaseHex* hex) override;
    void SetInteractionBaseHex(BaseHex* hex) override;
    void LeaveStandHex() override;
    void InSea(BaseHex* hex) override;
    void DestroyUnit() override;
    void PickUpGold(const std::shared_ptr<ItemObj>& obj) override;
    void PickUpCard(const std::shared_ptr<ItemObj>& obj) override;
    bool IsTag(const std::string& tag) override;
    void RefreshHeal() override;

    // Movement.
    void CalcutaleMoveTrack(int step, HexDir dir, BaseHex* ori, MoveType useMoveType);
    /// The next cell of a move, or null where the move must stop (edge, unit, impassable surface).
    BaseHex* GetOneStep(HexDir dir, BaseHex* ori, MoveType useMoveType);
    virtual quill::Routine ImplementMove();
    virtual quill::Routine MoveComplex();
    /// Walks up to `step` cells (at least 1) and returns the last one reached.
    BaseHex* GetMoveTargetBase(int step, HexDir dir, BaseHex* ori, bool checkUnwalkable);

    // Being pushed.
    virtual void TakePushPower(HexDir dir, int power, FunctionParams finalCallBack);
    PushPowerResultType CalculatePushTrack(int power, HexDir dir);
    BaseHex* GetOnePower(BaseHex* ori, HexDir dir, PushPowerResultType& resultType);
    /// `finalCallBack` runs exactly once, at whichever end the push reaches.
    virtual quill::Routine ImplementPush(PushPowerResultType type, HexDir dir, int power,
                                         FunctionParams finalCallBack);
    /// Replays the current track like a move, without running.
    virtual quill::Routine ImplementPush();

    // Cell notifications: each runs the cell's handler and waits until it has called back.
    quill::Routine OnRoundBegin();
    quill::Routine OnEnterBase(BaseHex* cell);
    quill::Routine OnPassBase(BaseHex* cell);
    quill::Routine OnHold();
    quill::Routine OnLeaveBase();
    virtual void HoldCompleted(const ParamList& list);
    virtual bool WaitForCompleted();

    virtual void CreateOutline();
    virtual void DestoryOutline();
    virtual void AfterTakeHealCallBack(quill::GameObject* self, quill::GameObject* attacker, IUnit* theUnit,
                                       float damage, bool heal);
    virtual void AfterTakeDamageCallBack(quill::GameObject* self, quill::GameObject* attacker, IUnit* theUnit,
                                         float damage);
    virtual void DeadCb(quill::GameObject* sender, quill::GameObject* attacker);

    const char* TypeName() const override { return "FightUnit"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    /// Moves the unit's position to `target` in `duration` seconds of game time, linearly.
    quill::Routine MoveTo(quill::Vector3 target, float duration);
    /// The completion callback of the notification about to start.
    FunctionParams BeginNotification();
    void SetRun(bool run);
    void FireHurt();

private:
    int notification_ = 0;  // which notification the completion flag belongs to
    quill::Ref<quill::GameObject> defShowObj_;
};
