#pragma once
// A giant enemy: the three-cell unit with an ordinary enemy's turn rhythm. It draws an
// intention, routes from its head cell with its body in mind, plans with the giant planner and
// strikes with the side of its triangle that faces the hero (the fan and the half ring as well
// as the ordinary shapes). It may sleep until a standby trigger wakes it; it rolls no loot of
// its own but drops what it picked up where it dies.
#include <memory>
#include <string>
#include <vector>

#include "game/actions/Action.h"
#include "game/enemies/IEnemy.h"
#include "game/enemies/SearchMethod.h"
#include "game/foundations/EnemyIntentStruct.h"
#include "game/foundations/IMsgReceiver.h"
#include "game/foundations/IMsgSender.h"
#include "game/units/GiantUnit.h"

class AwardCreator;
class Intention;
class IntentionPool;
class MovementMethod;
class PlayerControl;
class SearchMethod;

class EnemyGiantControl : public GiantUnit, public IEnemy, public IMsgReceiver, public IMsgSender {
public:
    static constexpr const char* DefaultScaner = "Method/Movement/Giant_Reckless";
    static constexpr const char* DefaultSearcher = "Method/Search/GiantSearchMethod";

    IntentionPool* intentionPool = nullptr;
    MovementMethod* scaner = nullptr;
    SearchMethod* searcher = nullptr;  // a GiantSearchMethod plans with the head type
    AwardCreator* awardCreator = nullptr;
    const Intention* currIntent = nullptr;
    PlannedActions currActions;
    FunctionParams currFinalCallBack;
    std::vector<EnemyIntentStruct> intentList;  // what the intention strip shows
    int intentOrder = 0;
    quill::Ref<BaseHex> playerStandBase;
    bool isStandby = false;
    int triggerID = 0;
    int totalWeight = 0;
    /// Which carried-loot icon shows under the health bar: "", "Gold", "Card" or "GoldAndCard".
    std::string itemIcon;

    using GiantUnit::Init;
    virtual void Init(int turnIndex, HexDir theMainHexType, const HexList& standArray, HexDir theRotationType,
                      IntentionPool* thePool, int theTriggerID, bool noPin);
    virtual void Init(int turnIndex, float atkValue, float healValue, HexDir theMainHexType,
                      const HexList& standArray, HexDir theRotationType, IntentionPool* thePool,
                      int theTriggerID, bool noPin);
    void SetGrowUpValue() override;
    void SetGrowUpValue(float atkGrowUp, float healGrowUp) override;
    virtual void IntentState(int ActionIndex);
    virtual void GetCurrIntent();
    virtual bool HasMoveAction();
    virtual void FillCurrIntentActions();
    virtual void DisplayCurrIntent(int ActionIndex);
    virtual std::vector<EnemyIntentStruct> GetParma(int ActionIndex);
    /// The side of the triangle that strikes when the giant faces `faceDir`.
    virtual HexDir GetAttackDir(HexDir faceDir);
    virtual void RefreshItemIcon();
    /// The route from the head cell towards the hero, without the hero's own cell.
    virtual void SearchRoute();
    PlayerControl* GetFightTarget();

    // IEnemy.
    void OnEnterTurn(int TurnIndex, int ActionIndex) override;
    bool OnEnterRound(FunctionParams fb) override;
    bool IsDead() override;
    BaseHex* GetStand() override { return HeadHex(); }
    quill::Transform* GetTransform() override;
    IUnit* GetUnit() override { return this; }
    AwardCreator* GetAwardCreator() override { return awardCreator; }
    void CreateAward(int turnIndex) override;

    void AfterTakeDamageCallBack(quill::GameObject* self, quill::GameObject* attacker, IUnit* theUnit,
                                 float damage) override;
    void DeadCb(quill::GameObject* sender, quill::GameObject* attacker) override;
    void PickUpGold(const std::shared_ptr<ItemObj>& obj) override;
    void PickUpCard(const std::shared_ptr<ItemObj>& obj) override;

    const char* TypeName() const override { return "EnemyGiantControl"; }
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
