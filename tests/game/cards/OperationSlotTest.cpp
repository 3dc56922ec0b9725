// Operation slots: mana, taking cards back, twin spells, directions and the end-of-round discard.
#include <gtest/gtest.h>

#include <any>

#include "tests/game/cards/CardTestSupport.h"

using namespace cards_test;

namespace {

class OperationSlotTest : public CardTest {
protected:
    // A manager in its planning phase: the hero's mana is 2 and the hand holds `hand`.
    CardManager* Planning(const CardList& hand) {
        CardManager* cm = EmptyManager();
        cm->HandPile = hand;
        int d, t;
        cm->OnTurnEnter(1, d, t);
        slotViews.clear();
        return cm;
    }
    static CardPtr Cost(int costTop) {
        CardPtr c = Make("cards/Dash");
        c->CostTop = costTop;
        return c;
    }
};

TEST_F(OperationSlotTest, ManaFollowsTheSlotsAndTheExtraCostOfStackedCards) {
    struct Case {
        const char* what;
        std::vector<int> slot0, slot1;
        int mana;
    } cases[] = {
        {"one -1 card in each slot", {-1}, {-1}, 0},
        {"both -1 cards in slot 0", {-1, -1}, {}, -1},
        {"+1 into an empty slot", {1}, {}, 3},
        {"+1 as the second card", {0, 1}, {}, 2},
        {"three free cards stacked", {0, 0, 0}, {}, 0},
        {"over-spent in both slots", {-1, -1}, {-2}, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardManager* cm = Planning({});
        for (int cost : c.slot0) cm->AddCardToSlot(0, Cost(cost), false);
        for (int cost : c.slot1) cm->AddCardToSlot(1, Cost(cost), false);
        EXPECT_EQ(cm->currMana, c.mana);
        EXPECT_EQ(cm->currMana, heroMana + cm->currTotalUseMana());
        EXPECT_EQ(cm->IsValidOperationSlots(), c.mana >= 0);
        quill::DestroyImmediate(cm->gameObject());
    }
}

TEST_F(OperationSlotTest, ManaGoesNegativeAndComesBackAsCardsAreTakenOut) {
    CardPtr a = Cost(-1), b = Cost(-1), c = Cost(-1);
    CardManager* cm = Planning({a, b, c});
    cm->AddCardToSlot(0, 0, false);  // a
    cm->AddCardToSlot(0, 0, false);  // b: -1 and the extra 1
    EXPECT_EQ(cm->currMana, -1);
    cm->AddCardToSlot(1, 0, false);  // c
    EXPECT_EQ(cm->currMana, -2);
    EXPECT_FALSE(cm->IsValidOperationSlots());
    ASSERT_FALSE(slotViews.empty());
    EXPECT_EQ(slotViews.back().index, 1);
    EXPECT_EQ(slotViews.back().mana, -2);

    cm->RemoveCardFormSlot(0, 1);  // the second card of a two-card slot: its cost and the extra 1
    EXPECT_EQ(cm->currMana, 0);
    EXPECT_TRUE(cm->IsValidOperationSlots());
    cm->RemoveCardFormSlot(1, 0);  // the only card: its cost only
    EXPECT_EQ(cm->currMana, 1);
    EXPECT_EQ(cm->HandPile, (CardList{b, c}));
    EXPECT_EQ(cm->opeartionSlots[0], CardList{a});
    EXPECT_TRUE(cm->opeartionSlots[1].empty());
    EXPECT_EQ(cm->currMana, heroMana + cm->currTotalUseMana());

    // A card that is not in that slot is not refunded nor handed out again.
    cm->RemoveCardFormSlot(1, a);
    EXPECT_EQ(cm->currMana, 1);
    EXPECT_EQ(cm->HandPile.size(), 2u);
}

TEST_F(OperationSlotTest, ATwinJoinsAFullHandAndIsDestroyedWhenItsCardIsTakenBack) {
    CardPtr twinCard = Make("cards/Twin");
    CardList hand = {twinCard};
    for (int i = 0; i < 9; ++i) hand.push_back(Make("cards/Strike"));
    CardManager* cm = Planning(hand);
    *cm->oriDrawDeckPile = hand;
    std::vector<std::string> heard;
    cm->onAddCardToSlot.Add([&heard](const ParamList& list) { heard.push_back(std::any_cast<std::string>(list.at(0))); });

    cm->AddCardToSlot(0, twinCard, false);
    ASSERT_NE(twinCard->twinCopy, nullptr);
    CardPtr twin = twinCard->twinCopy;
    EXPECT_EQ(twin->id, "5201");
    EXPECT_EQ(cm->HandPile.size(), 10u);  // 9 + the twin, past the limit with the slot card
    EXPECT_EQ(cm->HandPile.back(), twin);
    EXPECT_EQ(handViews, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"双生刃"});
    EXPECT_EQ(cm->oriDrawDeckPile->size(), 10u);  // the twin is not owned

    // Taking the card back takes the twin out of the hand.
    cm->RemoveCardFormSlot(0, 0);
    EXPECT_EQ(twinCard->twinCopy, nullptr);
    EXPECT_TRUE(twin->IsDestroyed());
    EXPECT_EQ(cm->HandPile.size(), 10u);
    EXPECT_EQ(cm->HandPile.back(), twinCard);
    EXPECT_EQ(handViews, 2);
    EXPECT_EQ(cm->currMana, 2);

    // A twin already put into the other slot leaves that slot, refunded, when its card goes back.
    cm->AddCardToSlot(0, twinCard, false);
    twin = twinCard->twinCopy;
    cm->AddCardToSlot(1, Make("cards/Strike"), false);
    cm->AddCardToSlot(1, twin, false);  // cost -1 and the extra 1
    EXPECT_EQ(cm->currMana, 0);
    slotViews.clear();
    cm->RemoveCardFormSlot(0, twinCard);
    EXPECT_EQ(cm->opeartionSlots[1].size(), 1u);
    EXPECT_NE(cm->opeartionSlots[1][0], twin);
    EXPECT_EQ(cm->currMana, 2);
    EXPECT_TRUE(twin->IsDestroyed());
    ASSERT_EQ(slotViews.size(), 2u);
    EXPECT_EQ(slotViews[1].index, 1);
    EXPECT_EQ(slotViews[1].count, 1u);
    EXPECT_EQ(slotViews[1].mana, 2);
}

TEST_F(OperationSlotTest, DiscardingTheSlotsClearsDirectionsAndKeepsMana) {
    CardPtr a = Cost(-1), b = Cost(-1), twinCard = Make("cards/Twin");
    CardManager* cm = Planning({a, b, twinCard});
    std::vector<std::pair<int, HexDir>> dirViews;
    cm->relays.UpdateSlotDir = [&dirViews](int i, HexDir d) { dirViews.push_back({i, d}); };
    cm->SetSlotDir(0, HexDir::RightUp);
    cm->SetSlotDir(1, HexDir::Down);
    EXPECT_EQ(dirViews, (std::vector<std::pair<int, HexDir>>{{0, HexDir::RightUp}, {1, HexDir::Down}}));
    cm->AddCardToSlot(0, a, false);
    cm->AddCardToSlot(0, b, false);
    cm->AddCardToSlot(1, twinCard, false);
    CardPtr twin = twinCard->twinCopy;
    EXPECT_EQ(cm->currMana, -1);
    slotViews.clear();

    cm->DiscardOperationSlot();
    EXPECT_EQ(cm->expHexDir, (std::vector<HexDir>{HexDir::None, HexDir::None}));
    EXPECT_EQ(cm->currMana, -1);
    EXPECT_EQ(cm->DiscardPile, (CardList{a, b, twinCard}));
    EXPECT_EQ(twinCard->twinCopy, nullptr);
    EXPECT_FALSE(twin->IsDestroyed());  // left in the hand, from now on a card like any other
    EXPECT_EQ(cm->HandPile, CardList{twin});
    ASSERT_EQ(slotViews.size(), 2u);  // last slot first, with the unchanged mana
    EXPECT_EQ(slotViews[0].index, 1);
    EXPECT_EQ(slotViews[1].index, 0);
    EXPECT_EQ(slotViews[0].count + slotViews[1].count, 0u);
    EXPECT_EQ(slotViews[1].mana, -1);
    EXPECT_EQ(discardViews, 1);

    cm->HandCardOperationWhenRoundEnd();  // the twin token is a ghost
    EXPECT_TRUE(cm->HandPile.empty());
    int d, t;
    cm->OnTurnEnter(2, d, t);
    EXPECT_EQ(cm->currMana, 2);
}

TEST_F(OperationSlotTest, RemoveAllCardEmptiesTheSlotsWithoutReturningTheCards) {
    CardPtr a = Cost(-1), b = Cost(1);
    CardManager* cm = Planning({a, b});
    cm->SetSlotDir(1, HexDir::Up);
    cm->AddCardToSlot(0, a, false);
    cm->AddCardToSlot(1, b, false);
    heroMana = 3;  // mana reads the hero's value again
    slotViews.clear();
    cm->RemoveAllCard();
    EXPECT_TRUE(cm->opeartionSlots[0].empty() && cm->opeartionSlots[1].empty());
    EXPECT_TRUE(cm->HandPile.empty());
    EXPECT_EQ(cm->expHexDir, (std::vector<HexDir>{HexDir::None, HexDir::None}));
    EXPECT_EQ(cm->currMana, 3);
    ASSERT_EQ(slotViews.size(), 2u);
    EXPECT_EQ(slotViews[0].index, 1);
    EXPECT_EQ(slotViews[0].dir, HexDir::None);
    EXPECT_EQ(slotViews[1].mana, 3);
}

TEST_F(OperationSlotTest, ExpDirPassesBoardDirectionsAndHoldOnly) {
    CardManager* cm = EmptyManager();
    for (HexDir d : {HexDir::LeftUp, HexDir::Up, HexDir::LeftDown, HexDir::RightDown, HexDir::RightUp, HexDir::Down,
                     HexDir::Hold})
        EXPECT_EQ(cm->GetExpDir(d), d);
    for (HexDir d : {HexDir::None, HexDir::TriUp, HexDir::Full, HexDir::Y, HexDir::Left, HexDir::Right})
        EXPECT_EQ(cm->GetExpDir(d), HexDir::None);
}

}  // namespace
