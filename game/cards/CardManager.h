#pragma once
// The deck of one battle scene: the card piles, the operation slots and the mana of the plan.
// One scene object; the rest of the battle reaches it through `instance`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/cards/Card.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"
#include "game/foundations/Global.h"

/// What the deck asks of the rest of the battle. These are the round loop's relays; a missing
/// one is skipped (the hero's mana then reads 0).
struct CardManagerRelays {
    std::function<int()> GetHeroMana;  // the hero's `Mana`
    std::function<void(int index, const CardList& slot, int mana, HexDir dir)> UpdateOperationSlotUI;
    std::function<void()> UpdateHandPile;
    std::function<void()> UpdataDiscardPile;
    std::function<void(int slotIndex, HexDir dir)> UpdateSlotDir;
};

class CardManager : public quill::Component {
public:
    static inline CardManager* instance = nullptr;

    FunctionParams onAddCardToSlot;  // raised with the card's name after it went into a slot
    int operationSlotCount = 2;
    int drawCount = 3;
    int initCardCount = 6;
    int handLimit = 10;
    CardList DrawDeckPile;  // element 0 is the top
    CardList HandPile;
    CardList DiscardPile;
    std::vector<CardList> opeartionSlots;
    std::vector<HexDir> expHexDir;
    int currMana = 0;
    std::vector<int> initCardID;  // tutorial scenes: dealt first into the opening hand
    /// Every card the player owns in this scene, wherever it is; twin copies never join it.
    std::shared_ptr<CardList> oriDrawDeckPile = std::make_shared<CardList>();
    int treasureGrade1Percent = 0;
    int treasureGrade2Percent = 0;
    int treasureGrade3Percent = 0;
    int treasureGrade4Percent = 0;
    int fairGrade1Percent = 0;
    int fairGrade2Percent = 0;
    int fairGrade3Percent = 0;
    int fairGrade4Percent = 0;
    CardList TempList;
    int currBeginTurn = 0;

    CardManagerRelays relays;

    // Piles.
    void Init(int TurnValue);
    void GetInitHandCard();
    void OnTurnEnter(int turnIndex, int& currDrawCardCount, int& currTearCardCount);
    void DrawCard();
    void DrawCard(const CardPtr& theCard);
    bool HandPileIsFull() const;
    void Discard(const CardPtr& theCard);
    void HandCardOperationWhenRoundEnd();
    void WhenArriveDestination();
    void AddCardCopyToDiscardPileWhenItem(Card* theCard);
    void AddCardToHandWhenTwinSpell(const CardPtr& theCard);
    void AddCardToDiscardPileWhenStateHoldComeBack(const CardPtr& theCard);
    void DestroyTempCard(const CardPtr& theCard);
    void AbandonCard(const CardPtr& theCard);

    // Operation slots and mana.
    void AddCardToSlot(int index, int cardIndex, bool resetDir);
    void AddCardToSlot(int index, const CardPtr& theCard, bool resetDir);
    void RemoveCardFormSlot(int index, int cardIndex);
    void RemoveCardFormSlot(int index, const CardPtr& theCard);
    void RemoveAllCard();
    void SetSlotDir(int slotIndex, HexDir theDir);
    int currTotalUseMana() const;
    bool IsValidOperationSlots() const;
    void DiscardOperationSlot();
    virtual HexDir GetExpDir(HexDir theDir);

    // Rewards, fair and smithy (CardManagerShop.cpp).
    /// An offer of up to `count` pool templates of kinds the player does not own, no kind
    /// twice; `type` 0 is a treasure's, 1 a fair's. The result is the scratch list itself:
    /// copy it at once. Its entries are the templates, not instances.
    CardList& GetRandomCard(int count, int type);
    /// The grade a roll gives: treasure (type 0) rolls run 1..100, fair (1) rolls 1..90.
    int GradeOfRoll(int type, int roll) const;
    /// A copy of the template (an offer's entry) joins the deck list and the bottom of the draw
    /// pile; the draw pile is not shuffled.
    void AddCardFormTreasure(Card* theCard);
    bool AddCardFormFair(Card* theCard);
    /// Removes one owned card of that kind; false when the deck list holds none.
    bool RemoveCardFormFair(const CardPtr& theCard);
    /// Swaps one owned card of that kind for a copy of its upgraded form; false when there is
    /// none or it has no upgrade.
    bool UpgradeCard(const CardPtr& theCard);
    /// Every card of the deck list that can be upgraded, in order, in the scratch list.
    CardList& GetCanUpgrade();

    const char* TypeName() const override { return "CardManager"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void GetInitDeck();
    void InitOperationSlot();
    void Reshuffle();
    void ReshuffleDiscardPile();
    CardPtr SearchCardFormDraw(int id);
    void DrawWhenTurn(int& currDrawCount, int& currTearCount);
    int AllSlotCardCount() const;
    CardPtr GetNewCard(Card* oriCard, bool autoReset);
    CardList GetNewCard(const std::vector<Card*>& oriCards, bool autoReset);
    /// Removes an instance from the deck list, every pile and every slot, and marks it destroyed.
    void DestroyCard(const CardPtr& theCard);
    int HeroMana() const;
    void RefreshSlotView(int index);
    int GetRandomGrade(int type);
};
