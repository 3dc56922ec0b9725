#pragma once
// The hero: a fight unit that carries out the cards the player put into the operation slots,
// keeps the turn's mana and the gold purse, and shows the route line towards a target cell.
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "game/foundations/Callbacks.h"
#include "game/foundations/Global.h"
#include "game/units/FightUnit.h"

class Card;
class HalfAreaAction;
namespace quill {
class LineRenderer;
}

class PlayerControl : public FightUnit {
public:
    /// An action of this round: its slot and its place in that slot's action list. Two copies
    /// of one card played in one round have entries of their own.
    using ActionKey = std::pair<int, int>;

    int Mana = 2;
    int OriMana = 2;
    FunctionParams onDead;          // raised (no arguments) when the hero is found dead in its round
    FunctionParams goldCollection;  // raised with the amount of gold picked up (int)
    std::vector<std::vector<HalfAreaAction*>> currSlots;
    std::vector<std::vector<int>> currSlotCardIndex;  // per slot, the number of actions of each card
    std::vector<HexDir> currDirs;
    std::map<ActionKey, std::shared_ptr<Card>> abandonCardSignDict;  // the drop action of each dropping card
    std::map<ActionKey, std::shared_ptr<Card>>
        stateCardSignDict;  // cast-state actions of state-holding cards
    quill::Ref<quill::GameObject>
        line;  // the route line's object, "Line" (its line renderer draws the route)
    std::vector<quill::Vector3> positionArray;
    int goldCount = 0;
    int goalCount = 0;
    int goalTarget = 10;
    float currStep = 0;
    bool inBuild = false;

    using FightUnit::Init;
    /// Places the hero; health and gold carried from the previous scene when above 0.
    virtual void Init(BaseHex* playerOriHex, int saveHeal, int saveGold);
    /// Turn start: mana refilled, shield cleared, then the hero's cell has its round begin;
    /// `finalCallBack` runs when that is done, unless the hero died of it.
    using FightUnit::OnEnterTurn;
    virtual void OnEnterTurn(int TurnIndex, int actionIndex, Function finalCallBack);
    /// Carries out the plan: `finishCallBack` when done (not if the hero died), `actionCallBack`
    /// with [slot, card position] as each card starts.
    virtual void OnEnterRound(RoundType roundType, const std::vector<CardList>& operationAreas,
                              const std::vector<HexDir>& expHexDir, Function finishCallBack,
                              FunctionParams actionCallBack);

    virtual void SetCurrLine(BaseHex* orderHex);
    virtual void CloseCurrLine();
    virtual void SaveCurrData();
    virtual void SetCurrIntent(const std::vector<CardList>& areas, const std::vector<HexDir>& expHexDir);
    virtual void ResetActionList(int count);
    virtual void GetCardHalfAction(const std::shared_ptr<Card>& theCard, int slotIndex,
                                   std::vector<HalfAreaAction*>& actionList,
                                   std::vector<int>& actionIndexList);
    virtual void ResetMana(int TurnIndex);
    virtual HexDir GetHoldDir();
    bool HasEnoughGold(int value) const { return goldCount >= value; }
    virtual void ConsumeGold(int value);

    void PickUpGold(const std::shared_ptr<ItemObj>& obj) override;
    void PickUpCard(const std::shared_ptr<ItemObj>& obj) override;
    void DeadCb(quill::GameObject* sender, quill::GameObject* attacker) override;

    const char* TypeName() const override { return "PlayerControl"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    quill::Routine RoundBeginRoutine(Function finalCallBack);
    quill::Routine ImplementAIAction(Function finishCallBack, FunctionParams actionCallBack);
    quill::Routine CarryOut(ActionKey key, HalfAreaAction* action, HexDir dir);
    /// Lays a dropping card on the board after its drop action reached `targets`.
    void AbandonTheCatd(ActionKey key, const HexList& targets);
    bool IsHeroDead() const;
    void Liquidation();
    /// State-holding cards whose state no unit took this round (or only refreshed on a unit that
    /// had it already) go back to the discard pile once the slots are discarded.
    void ReturnUnheldStateCards();

private:
    std::set<const Card*> heldCards_;  // state-holding cards a state took this round
    std::set<const Card*> laidCards_;  // dropping cards laid on the board this round
    bool pushDone_ = false;
    int pushSerial_ = 0;
};
