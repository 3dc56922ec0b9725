#pragma once
// What every enemy does alike, whether it stands on one cell or covers three: it draws its
// intention from its pool by weight at every turn start and keeps what its intention strip
// shows, may sleep until a standby trigger wakes it (and then grows with the turn), hands the
// round's end to the unit manager once, and carries loot. How it routes, plans and carries its
// plan out is the one-cell enemy's or the giant's own.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/actions/Action.h"
#include "engine/time/Routine.h"
#include "game/enemies/IEnemy.h"
#include "game/enemies/SearchMethod.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/EnemyIntentStruct.h"
#include "game/foundations/IMsgReceiver.h"
#include "game/foundations/IMsgSender.h"

class AwardCreator;
class BaseHex;
class DrawingPin;
class EnemyIntentionInfo;
class Intention;
class IntentionPool;
class ItemObj;
class MovementMethod;
class PlayerControl;
namespace quill {
class ContentReader;
class GameObject;
class Transform;
}  // namespace quill

/// `Unit` is the unit the enemy is: the one-cell FightUnit or the GiantUnit.
template <class Unit>
class EnemyBase : public Unit, public IEnemy, public IMsgReceiver, public IMsgSender {
public:
    IntentionPool* intentionPool = nullptr;
    MovementMethod* scaner = nullptr;
    SearchMethod* searcher = nullptr;
    AwardCreator* awardCreator = nullptr;
    const Intention* currIntent = nullptr;
    PlannedActions currActions;
    FunctionParams currFinalCallBack;
    std::vector<EnemyIntentStruct> intentList;  // what the intention strip shows
    int intentOrder = 0;                        // the place in the acting order the strip shows
    quill::Ref<BaseHex> playerStandBase;
    bool isStandby = false;
    int triggerID = 0;
    int totalWeight = 0;
    /// Which carried-loot icon shows under the health bar: "", "Gold", "Card" or "GoldAndCard".
    std::string itemIcon;
    quill::Ref<EnemyIntentionInfo> intentPanel;  // made on the first display
    quill::Ref<DrawingPin> pin;                   // made on first use

    using IEnemy::SetGrowUpValue;
    /// Grows by the unit manager's current growth.
    void SetGrowUpValue() override;
    virtual void IntentState(int ActionIndex);
    /// Draws this turn's intention by weight; with all weights 0 the previous one stays.
    virtual void GetCurrIntent();
    virtual bool HasMoveAction();
    virtual void FillCurrIntentActions() = 0;
    virtual void DisplayCurrIntent(int ActionIndex);
    /// The strip's entries for the planned steps.
    virtual std::vector<EnemyIntentStruct> GetParma(int ActionIndex);
    /// The direction the strip shows for a planned step.
    virtual HexDir ShownDir(const Action& action);
    virtual void RefreshItemIcon();
    /// The off-screen pin pointing at this enemy, made on first use and shown.
    virtual DrawingPin* GetPin();
    /// The route towards the hero, without the hero's own cell.
    virtual void SearchRoute() = 0;
    PlayerControl* GetFightTarget();

    // IEnemy.
    void OnEnterTurn(int TurnIndex, int ActionIndex) override;
    bool OnEnterRound(FunctionParams fb) override;
    bool IsDead() override;
    BaseHex* GetStand() override { return this->GetStandHex(); }
    quill::Transform* GetTransform() override;
    IUnit* GetUnit() override { return this; }
    AwardCreator* GetAwardCreator() override { return awardCreator; }
    void CreateAward(int turnIndex) override;

    void AfterTakeDamageCallBack(quill::GameObject* self, quill::GameObject* attacker, IUnit* theUnit,
                                 float damage) override;
    void PickUpGold(const std::shared_ptr<ItemObj>& obj) override;
    void PickUpCard(const std::shared_ptr<ItemObj>& obj) override;
    void Deserialize(const quill::ContentReader& r) override;

protected:
    /// The pool and the trigger taken at creation: a sleeper listens for its trigger and shows
    /// "??", and the pool's weights are added to the draw range.
    void TakePool(IntentionPool* thePool, int theTriggerID);
    void OnDestroy() override;
    /// The enemy round: each planned step in turn, the manager released once at the end.
    virtual quill::Routine ImplementAIAction();
    virtual quill::Routine CarryOut(std::shared_ptr<Action> step) = 0;
    void OnTriggerWhenStandby(const ParamList& paramList);
    /// Hands the round's end to the unit manager, at most once per round.
    void ReleaseRound();
    void Liquidation();
    /// A dead enemy shows neither its plan nor where it is.
    void RemovePanelAndPin();
};
