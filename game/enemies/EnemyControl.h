#pragma once
// An ordinary one-cell enemy. At every turn start it draws an intention from its pool, plans
// the route and the steps it will take (moving enemies sign the cell they will end on, so
// those planning after it route around it) and keeps what its intention strip shows; in the
// enemy round it carries the plan out and tells the unit manager once when it is done. It may
// sleep until a standby trigger wakes it, and drops the loot it carries where it dies.
#include <memory>
#include <string>
#include <vector>

#include "game/actions/Action.h"
#include "game/enemies/IEnemy.h"
#include "game/enemies/SearchMethod.h"
#include "game/foundations/EnemyIntentStruct.h"
#include "game/foundations/IMsgReceiver.h"
#include "game/foundations/IMsgSender.h"
#include "game/units/FightUnit.h"

class AwardCreator;
class Intention;
class IntentionPool;
class MovementMethod;
class PlayerControl;

class EnemyControl : public FightUnit, public IEnemy, public IMsgReceiver, public IMsgSender {
public:
    static constexpr const char* DefaultScaner = "Method/Movement/Stalker_Reckless";
    static constexpr const char* DefaultSearcher = "Method/Search/SearchMethod";

    IntentionPool* intentionPool = nullptr;
    MovementMethod* scaner = nullptr;
    SearchMethod* searcher = nullptr;
    AwardCreator* awardCreator = nullptr;
    const Intention* currIntent = nullptr;
    PlannedActions currActions;
    FunctionParams onDeadEvent;
    FunctionParams currFinalCallBack;
    std::vector<EnemyIntentStruct> intentList;  // what the intention strip shows
    int intentOrder = 0;                        // the place in the acting order the strip shows
    quill::Ref<BaseHex> playerStandBase;
    bool isStandby = false;
    int triggerID = 0;
    int totalWeight = 0;
    /// Which carried-loot icon shows under the health bar: "", "Gold", "Card" or "GoldAndCard".
    std::string itemIcon;

    using FightUnit::Init;
    virtual void Init(int turnIndex, BaseHex* targetBase, IntentionPool* thePool, int theTriggerID, bool noPin);
    virtual void Init(int turnIndex, float atkValue, float healValue, BaseHex* targetBase, IntentionPool* thePool,
                      int theTriggerID, bool noPin);
    void SetGrowUpValue() override;
    void SetGrowUpValue(float atkGrowUp, float healGrowUp) override;
    virtual void IntentState(int ActionIndex);
    /// Draws this turn's intention by weight; with all weights 0 the previous one stays.
    virtual void GetCurrIntent();
    virtual bool HasMoveAction();
    virtual void FillCurrIntentActions();
    virtual void DisplayCurrIntent(int ActionIndex);
    /// The strip's entries for the planned steps.
    virtual std::vector<EnemyIntentStruct> GetParma(int ActionIndex);
    virtual void RefreshItemIcon();
    /// The route towards the hero, without the hero's own cell.
    virtual void SearchRoute();
    PlayerControl* GetFightTarget();

    // IEnemy.
    void OnEnterTurn(int TurnIndex, int ActionIndex) override;
    bool OnEnterRound(FunctionParams fb) override;
    bool IsDead() override;
    BaseHex* GetStand() override { return standHex.Get(); }
    quill::Transform* GetTransform() override;
    IUnit* GetUnit() override { return this; }
    AwardCreator* GetAwardCreator() override { return awardCreator; }
    void CreateAward(int turnIndex) override;

    void AfterTakeDamageCallBack(quill::GameObject* self, quill::GameObject* attacker, IUnit* theUnit,
                                 float damage) override;
    void DeadCb(quill::GameObject* sender, quill::GameObject* attacker) override;
    void PickUpGold(const std::shared_ptr<ItemObj>& obj) override;
    void PickUpCard(const std::shared_ptr<ItemObj>& obj) override;

    const char* TypeName() const override { return "EnemyControl"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void OnDestroy() override;
    virtual quill::Routine ImplementAIAction();
    quill::Routine CarryOut(std::shared_ptr<Action> step);
    void OnTriggerWhenStandby(const ParamList& paramList);
    /// Hands the round's end to the unit manager, at most once per round.
    void ReleaseRound();
    void Liquidation();
};
