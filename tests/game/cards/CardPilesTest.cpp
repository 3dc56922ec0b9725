// Building the deck, the opening hand, the draw of each player round and the special cards'
// life cycles.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/SceneManager.h"
#include "tests/game/cards/CardTestSupport.h"

using namespace cards_test;

namespace {

class CardPilesTest : public CardTest {
protected:
    CardManager* Started(const char* scene, int turn = 0) {
        CardManager* cm = NewManager();
        Global::SetCurrSceneName(std::string(scene));
        cm->Init(turn);
        return cm;
    }
    static bool Holds(const CardList& list, const CardPtr& c) { return std::find(list.begin(), list.end(), c) != list.end(); }
    static void Fill(CardList& list, int n) {
        for (int i = 0; i < n; ++i) list.push_back(Make("cards/Dash"));
    }
};

TEST_F(CardPilesTest, APresetDeckIsCopiedNumberedPerTemplateAndShuffled) {
    CardManager* cm = Started("CardsTestScene");
    Card* strike = Tpl("cards/Strike");
    // 13 entries, two of them empty.
    ASSERT_EQ(cm->DrawDeckPile.size(), 11u);
    std::vector<int> strikeCopies;
    for (const CardPtr& c : cm->DrawDeckPile) {
        ASSERT_NE(c.get(), nullptr);
        if (c->id == "1001") strikeCopies.push_back(c->copy);
    }
    std::sort(strikeCopies.begin(), strikeCopies.end());
    EXPECT_EQ(strikeCopies, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(strike->copy, 0);
    for (const char* path : {"cards/Strike", "cards/Dash", "cards/Block", "cards/Pact", "cards/Twin"})
        for (const CardPtr& c : cm->DrawDeckPile) EXPECT_NE(c.get(), Tpl(path));  // instances only

    // The deck list holds the same cards, in its own list, in the order before shuffling.
    std::vector<std::string> before = {"1001", "1001", "1002", "1001", "1003", "1004",
                                       "1002", "1104", "1109", "3103", "2110"};
    EXPECT_EQ(Ids(*cm->oriDrawDeckPile), before);
    EXPECT_NE(Ids(cm->DrawDeckPile), before);  // seed 12345 does not leave this order
    CardList sortedDraw = cm->DrawDeckPile, sortedDeck = *cm->oriDrawDeckPile;
    std::sort(sortedDraw.begin(), sortedDraw.end());
    std::sort(sortedDeck.begin(), sortedDeck.end());
    EXPECT_EQ(sortedDraw, sortedDeck);
    EXPECT_TRUE(cm->HandPile.empty() && cm->DiscardPile.empty() && cm->TempList.empty());
    ASSERT_EQ(cm->opeartionSlots.size(), 2u);
    EXPECT_EQ(cm->expHexDir, (std::vector<HexDir>{HexDir::None, HexDir::None}));
}

TEST_F(CardPilesTest, ACampaignSceneTakesTheCarriedInstancesAndOtherScenesTheirPreset) {
    struct Case {
        const char* scene;
        bool carried;
    } cases[] = {{"World1-CardsTest", true}, {"NormalScene-CardsTest", true}, {"CardsTestScene", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        auto carriedList = std::make_shared<CardList>(CardList{Make("cards/Pact"), Make("cards/Ghost")});
        Global::SaveCardList = carriedList;
        CardManager* cm = Started(c.scene);
        if (c.carried) {
            EXPECT_EQ(Global::SaveCardList, nullptr);
            CardList draw = cm->DrawDeckPile;
            EXPECT_EQ(draw.size(), 2u);
            for (const CardPtr& card : *carriedList) EXPECT_TRUE(Holds(draw, card));  // the very instances
            EXPECT_NE(cm->oriDrawDeckPile, carriedList);  // but a list of this scene's own
        } else {
            EXPECT_EQ(Global::SaveCardList, carriedList);
            EXPECT_EQ(cm->DrawDeckPile.size(), 11u);
        }
        quill::DestroyImmediate(cm->gameObject());
    }
    // A campaign scene with nothing carried falls back on its preset deck.
    Global::SaveCardList.reset();
    EXPECT_EQ(Ids(Started("World1-CardsTest")->DrawDeckPile), (std::vector<std::string>{"1003"}));
}

TEST_F(CardPilesTest, OpeningHandThenNoDrawOnTheFirstRoundAndThreeOnEachLater) {
    heroMana = 2;
    for (int begin : {0, 7}) {
        SCOPED_TRACE(begin);
        CardManager* cm = Started("CardsTestScene", begin);
        cm->GetInitHandCard();
        EXPECT_EQ(cm->HandPile.size(), 6u);
        EXPECT_EQ(cm->DrawDeckPile.size(), 5u);
        int drawn = -1, torn = -1;
        cm->OnTurnEnter(begin + 1, drawn, torn);
        EXPECT_EQ(cm->HandPile.size(), 6u);
        EXPECT_EQ(drawn, 0);
        EXPECT_EQ(torn, 0);
        EXPECT_EQ(cm->currMana, 2);
        cm->OnTurnEnter(begin + 2, drawn, torn);
        EXPECT_EQ(cm->HandPile.size(), 9u);
        EXPECT_EQ(drawn, 3);
        EXPECT_EQ(torn, 0);
        quill::DestroyImmediate(cm->gameObject());
    }
}

TEST_F(CardPilesTest, DrawingIntoANearlyFullHandTearsTheRestOntoTheDiscardPile) {
    CardManager* cm = EmptyManager();
    Fill(cm->HandPile, 9);
    Fill(cm->DrawDeckPile, 5);
    int drawn = 0, torn = 0;
    cm->OnTurnEnter(2, drawn, torn);
    EXPECT_EQ(cm->HandPile.size(), 10u);
    EXPECT_EQ(cm->DiscardPile.size(), 2u);
    EXPECT_EQ(cm->DrawDeckPile.size(), 2u);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(torn, 2);
}

TEST_F(CardPilesTest, CardsInTheSlotsCountTowardsTheHandLimit) {
    CardManager* cm = EmptyManager();
    Fill(cm->HandPile, 8);
    EXPECT_FALSE(cm->HandPileIsFull());
    cm->AddCardToSlot(0, 0, false);
    cm->AddCardToSlot(1, 0, false);
    EXPECT_EQ(cm->HandPile.size(), 6u);
    EXPECT_FALSE(cm->HandPileIsFull());
    Fill(cm->HandPile, 2);
    EXPECT_TRUE(cm->HandPileIsFull());  // 8 in the hand and 2 in the slots
    CardPtr next = Make("cards/Strike");
    cm->DrawDeckPile.push_back(next);
    cm->DrawCard();
    EXPECT_EQ(cm->DiscardPile, CardList{next});
    EXPECT_EQ(cm->HandPile.size(), 8u);
}

TEST_F(CardPilesTest, DrawingFromAnEmptyDrawPile) {
    // With a discard pile: it is shuffled into the draw pile first and is empty afterwards.
    CardManager* cm = EmptyManager();
    Fill(cm->DiscardPile, 4);
    CardList discarded = cm->DiscardPile;
    cm->DrawCard();
    ASSERT_EQ(cm->HandPile.size(), 1u);
    EXPECT_TRUE(Holds(discarded, cm->HandPile[0]));
    EXPECT_EQ(cm->DrawDeckPile.size(), 3u);
    EXPECT_TRUE(cm->DiscardPile.empty());

    // Without one: a line in the log, no card moves, the counts come from the free room.
    cm->DrawDeckPile.clear();
    logLines.clear();
    int drawn = 0, torn = 0;
    cm->OnTurnEnter(5, drawn, torn);
    EXPECT_EQ(CountLog("无牌可抽"), 3);
    EXPECT_EQ(cm->HandPile.size(), 1u);
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(torn, 0);

    // An empty entry on top is dropped and nothing is drawn in its place.
    cm->DrawDeckPile = {nullptr, Make("cards/Dash")};
    cm->DrawCard();
    EXPECT_EQ(cm->HandPile.size(), 1u);
    EXPECT_EQ(cm->DrawDeckPile.size(), 1u);
}

TEST_F(CardPilesTest, AnOpeningHandLargerThanTheHandLimitStopsAtAFullHand) {
    struct Case {
        int initCardCount, handLimit, deckSize;
        size_t hand, draw, discard;
    } cases[] = {
        {12, 4, 10, 4, 6, 0},   // stops when the hand is full, nothing torn
        {6, 10, 3, 3, 0, 0},    // stops when both piles are empty
        {6, 10, 11, 6, 5, 0},   // the usual deal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initCardCount);
        CardManager* cm = EmptyManager();
        cm->initCardCount = c.initCardCount;
        cm->handLimit = c.handLimit;
        Fill(cm->DrawDeckPile, c.deckSize);
        cm->GetInitHandCard();
        EXPECT_EQ(cm->HandPile.size(), c.hand);
        EXPECT_EQ(cm->DrawDeckPile.size(), c.draw);
        EXPECT_EQ(cm->DiscardPile.size(), c.discard);
        quill::DestroyImmediate(cm->gameObject());
    }
}

TEST_F(CardPilesTest, GhostTemporaryDroppingAndStateHoldingCardsAtTheEndOfTheRound) {
    CardManager* cm = EmptyManager();
    CardPtr ghostPlayed = Make("cards/Ghost"), ghostKept = Make("cards/Ghost"), temp = Make("cards/Temp"),
            knife = Make("cards/Knife"), pact = Make("cards/Pact"), strike = Make("cards/Strike"),
            tempDrop = Make("cards/TempDrop");
    cm->HandPile = {ghostPlayed, ghostKept, temp, knife, pact, strike, tempDrop};
    *cm->oriDrawDeckPile = cm->HandPile;
    cm->AddCardToSlot(0, ghostPlayed, false);
    cm->AddCardToSlot(0, temp, false);
    cm->AddCardToSlot(1, knife, false);
    cm->AddCardToSlot(1, pact, false);
    cm->AddCardToSlot(1, tempDrop, false);
    // While its slot is carried out a dropping card is laid on the board and leaves the deck list.
    cm->AbandonCard(knife);
    cm->AbandonCard(tempDrop);

    cm->DiscardOperationSlot();
    cm->HandCardOperationWhenRoundEnd();

    EXPECT_EQ(cm->DiscardPile, CardList{ghostPlayed});  // a played ghost is only discarded
    EXPECT_EQ(cm->HandPile, CardList{strike});          // the ghost left in the hand is gone
    EXPECT_EQ(*cm->oriDrawDeckPile, (CardList{ghostPlayed, pact, strike}));
    EXPECT_TRUE(ghostKept->IsDestroyed());
    EXPECT_TRUE(temp->IsDestroyed());
    EXPECT_TRUE(tempDrop->IsDestroyed());
    EXPECT_FALSE(knife->IsDestroyed());  // lives on as the board item
    EXPECT_FALSE(pact->IsDestroyed());

    // The state that held the pact gives it back, once, however many states let go of it.
    cm->AddCardToDiscardPileWhenStateHoldComeBack(pact);
    cm->AddCardToDiscardPileWhenStateHoldComeBack(pact);
    EXPECT_EQ(cm->DiscardPile, (CardList{ghostPlayed, pact}));
    cm->AddCardToDiscardPileWhenStateHoldComeBack(temp);  // destroyed: skipped
    EXPECT_EQ(cm->DiscardPile.size(), 2u);

    // The destroyed temporary dropping card still yields a working copy when picked up.
    cm->AddCardCopyToDiscardPileWhenItem(tempDrop.get());
    ASSERT_EQ(cm->DiscardPile.size(), 3u);
    CardPtr picked = cm->DiscardPile.back();
    EXPECT_NE(picked, tempDrop);
    EXPECT_FALSE(picked->IsDestroyed());
    EXPECT_EQ(picked->id, "5102");
    EXPECT_EQ(picked->topHalfList, tempDrop->topHalfList);
    EXPECT_EQ(cm->oriDrawDeckPile->back(), picked);
}

TEST_F(CardPilesTest, ArrivingAtTheDestinationCarriesTheDeckListWithoutHandGhostsAndTemporaries) {
    CardManager* cm = EmptyManager();
    CardPtr handGhost = Make("cards/Ghost"), handTemp = Make("cards/Temp"), handStrike = Make("cards/Strike"),
            drawTemp = Make("cards/Temp"), discardGhost = Make("cards/Ghost");
    cm->HandPile = {handGhost, handStrike, handTemp};
    cm->DrawDeckPile = {drawTemp};
    cm->DiscardPile = {discardGhost};
    *cm->oriDrawDeckPile = {handGhost, handStrike, handTemp, drawTemp, discardGhost};
    cm->WhenArriveDestination();
    EXPECT_EQ(Global::SaveCardList, cm->oriDrawDeckPile);  // the same list object
    EXPECT_EQ(*Global::SaveCardList, (CardList{handStrike, drawTemp, discardGhost}));
    EXPECT_EQ(cm->HandPile, CardList{handStrike});

    // The next campaign scene plays those very cards.
    CardList carried = *Global::SaveCardList;
    CardManager* next = Started("World1-CardsTest");
    CardList draw = next->DrawDeckPile;
    std::sort(draw.begin(), draw.end());
    std::sort(carried.begin(), carried.end());
    EXPECT_EQ(draw, carried);
}

TEST_F(CardPilesTest, TheOpeningHandOfATutorialSceneDealsItsCardsFirst) {
    // The scene carries the manager and its tutorial ids; 1005 is not in the deck and is skipped.
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("CardsGuide1Scene"));
    ASSERT_NE(CardManager::instance, nullptr);
    CardManager* cm = CardManager::instance;
    EXPECT_EQ(cm->initCardID, (std::vector<int>{1001, 1002, 1002, 1005}));
    cm->Init(0);
    // Expected: the first 1001, 1002 and 1002 of the shuffled pile, then its top three of the rest.
    CardList rest = cm->DrawDeckPile, expected;
    for (const char* id : {"1001", "1002", "1002"}) {
        auto it = std::find_if(rest.begin(), rest.end(), [id](const CardPtr& c) { return c->id == id; });
        ASSERT_NE(it, rest.end());
        expected.push_back(*it);
        rest.erase(it);
    }
    expected.insert(expected.end(), rest.begin(), rest.begin() + 3);
    cm->GetInitHandCard();
    EXPECT_EQ(cm->HandPile, expected);
    EXPECT_EQ(cm->DrawDeckPile, CardList(rest.begin() + 3, rest.end()));

    // Outside the training camp the ids are ignored: the hand is the top of the pile.
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("CardsPlainScene"));
    cm = CardManager::instance;
    ASSERT_NE(cm, nullptr);
    cm->Init(0);
    CardList top(cm->DrawDeckPile.begin(), cm->DrawDeckPile.begin() + 2);
    cm->GetInitHandCard();
    EXPECT_EQ(cm->HandPile, top);
    quill::DestroyImmediate(cm->gameObject());
    EXPECT_EQ(CardManager::instance, nullptr);
}

}  // namespace
