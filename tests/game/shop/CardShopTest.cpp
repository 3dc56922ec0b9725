// Random offers from the graded pools, and what a pick, a purchase, a removal or an upgrade does
// to the deck list and the piles.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tests/game/shop/ShopTestSupport.h"

using namespace shop_test;

namespace {

using CardShopTest = ShopTest;

TEST_F(CardShopTest, ARollGivesItsGradeAtTheThresholds) {
    struct Case {
        int type, roll, grade;
    } cases[] = {
        {0, 1, 1},  {0, 40, 1}, {0, 41, 2}, {0, 85, 2}, {0, 86, 3}, {0, 96, 3}, {0, 97, 4}, {0, 100, 4},
        {1, 1, 1},  {1, 21, 1}, {1, 22, 2}, {1, 58, 2}, {1, 59, 3}, {1, 78, 3}, {1, 79, 4}, {1, 90, 4},
        {2, 100, 1}, {-1, 50, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deck->GradeOfRoll(c.type, c.roll), c.grade) << "type " << c.type << " roll " << c.roll;
}

// With nothing owned every roll finds a card, so the offered grades show the roll's shares: a
// fair whose roll ran to 100 instead of 90 would offer grade 4 a fifth of the time, not 12 in 90.
TEST_F(CardShopTest, OffersFollowTheGradeSharesAndTheRareWeights) {
    const int n = 4000;
    struct Case {
        int type;
        double shares[4];
    } cases[] = {{0, {40 / 100.0, 45 / 100.0, 11 / 100.0, 4 / 100.0}}, {1, {21 / 90.0, 37 / 90.0, 20 / 90.0, 12 / 90.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == 0 ? "treasure" : "fair");
        int perGrade[5] = {};
        std::map<std::string, int> gradeOne;
        for (int i = 0; i < n; ++i) {
            const CardList& offer = deck->GetRandomCard(1, c.type);
            ASSERT_EQ(offer.size(), 1u);
            ++perGrade[offer[0]->grade];
            if (offer[0]->grade == 1) ++gradeOne[offer[0]->id];
        }
        for (int g = 1; g <= 4; ++g)
            EXPECT_NEAR(perGrade[g] / double(n), c.shares[g - 1], 0.025) << "grade " << g;
        // Within a grade the pick is weighted by `rare`: 1 to 3, and a weight of 0 is never picked.
        const int ones = gradeOne["101"] + gradeOne["102"];
        EXPECT_NEAR(gradeOne["101"] / double(ones), 0.25, 0.04);
        EXPECT_EQ(gradeOne.count("103"), 0u);
    }
}

TEST_F(CardShopTest, AnOfferNeverHoldsAnOwnedKindOrOneKindTwiceAndMayComeOutSmaller) {
    // Nothing owned: a grade whose pool was used up in this offer adds nothing the second time.
    std::set<size_t> sizes;
    for (int i = 0; i < 200; ++i) {
        const CardList& offer = deck->GetRandomCard(3, 0);
        std::set<std::string> kinds;
        for (const CardPtr& c : offer) kinds.insert(c->id);
        EXPECT_EQ(kinds.size(), offer.size()) << testing::PrintToString(Ids(offer));
        sizes.insert(offer.size());
    }
    EXPECT_EQ(*sizes.rbegin(), 3u);
    EXPECT_GT(sizes.size(), 1u);
    // The offer is the scratch list itself, holding the templates.
    CardList& offer = deck->GetRandomCard(3, 1);
    EXPECT_EQ(&offer, &deck->TempList);
    for (const CardPtr& c : offer) EXPECT_EQ(c.get(), Tpl(c->id));

    // Owning 101, 102, 201 and 301 leaves only 401 (103 weighs nothing): offers of at most one.
    for (const char* id : {"101", "102", "201", "301"}) Own(id, &deck->DrawDeckPile);
    int withCard = 0;
    for (int i = 0; i < 300; ++i) {
        const CardList& small = deck->GetRandomCard(3, 0);
        ASSERT_LE(small.size(), 1u);
        if (!small.empty()) {
            EXPECT_EQ(small[0]->id, "401");
            ++withCard;
        }
    }
    EXPECT_GT(withCard, 0);
    EXPECT_LT(withCard, 300);
    EXPECT_TRUE(deck->GetRandomCard(0, 0).empty());
}

TEST_F(CardShopTest, ATakenOrBoughtCardJoinsTheDeckAndTheBottomOfTheDrawPile) {
    CardPtr top = Own("102", &deck->DrawDeckPile);
    CardPtr next = Own("201", &deck->DrawDeckPile);
    deck->AddCardFormTreasure(Tpl("301"));
    EXPECT_TRUE(deck->AddCardFormFair(Tpl("401")));
    EXPECT_FALSE(deck->AddCardFormFair(nullptr));

    EXPECT_EQ(Ids(deck->DrawDeckPile), (std::vector<std::string>{"102", "201", "301", "401"}));
    EXPECT_EQ(Ids(*deck->oriDrawDeckPile), (std::vector<std::string>{"102", "201", "301", "401"}));
    const CardPtr& bought = deck->DrawDeckPile.back();
    EXPECT_NE(bought.get(), Tpl("401")) << "an instance, not the template";
    EXPECT_EQ(bought, deck->oriDrawDeckPile->back());
    EXPECT_EQ(bought->copy, 1);
    EXPECT_EQ(Tpl("401")->copy, 0);

    // Drawn only after the cards above it.
    for (int i = 0; i < 4; ++i) deck->DrawCard();
    EXPECT_EQ(Ids(deck->HandPile), (std::vector<std::string>{"102", "201", "301", "401"}));
}

TEST_F(CardShopTest, ARemovalTakesTheHighestCopyFromTheDeckAndOneOfTheKindFromTheFirstPileHoldingIt) {
    struct Case {
        const char* what;
        const char* where;  // where copy 1 and copy 2 of 102 lie: d draw, x discard, h hand, 0/1 slot, - held by a state
        const char* left;   // where a 102 still lies afterwards
    } cases[] = {
        {"draw before hand", "hd", "h"},
        {"discard before hand", "hx", "h"},
        {"hand before the slots", "1h", "1"},
        {"slot 0 before slot 1", "10", "1"},
        {"one held by a state", "-1", ""},
        {"both held", "--", ""},
    };
    auto pileOf = [this](char where) -> CardList* {
        switch (where) {
            case 'd': return &deck->DrawDeckPile;
            case 'x': return &deck->DiscardPile;
            case 'h': return &deck->HandPile;
            case '0': return &deck->opeartionSlots[0];
            case '1': return &deck->opeartionSlots[1];
            default: return nullptr;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDeck();
        CardPtr other = Own("201", &deck->HandPile);
        CardPtr first = Own("102", pileOf(c.where[0]), 1);
        CardPtr second = Own("102", pileOf(c.where[1]), 2);

        EXPECT_TRUE(deck->RemoveCardFormFair(first));
        // The deck list always gives up copy 2, whichever card was chosen.
        EXPECT_EQ(*deck->oriDrawDeckPile, (CardList{other, first}));
        std::string left;
        for (char w : std::string("dxh01")) {
            const CardList& pile = *pileOf(w);
            if (std::any_of(pile.begin(), pile.end(), [](const CardPtr& p) { return p->id == "102"; })) left += w;
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(Ids(deck->HandPile).front(), "201");
    }

    // A kind the player does not own: refused, nothing moves.
    CardPtr stranger = Card::NewCard(*Tpl("301"));
    const CardList before = *deck->oriDrawDeckPile;
    EXPECT_FALSE(deck->RemoveCardFormFair(stranger));
    EXPECT_FALSE(deck->RemoveCardFormFair(nullptr));
    EXPECT_EQ(*deck->oriDrawDeckPile, before);
}

TEST_F(CardShopTest, AnUpgradeSwapsTheChosenCardInItsPileAndTheHighestCopyInTheDeck) {
    CardPtr inHand = Own("101", &deck->HandPile, 1);
    CardPtr other = Own("201", &deck->HandPile);
    CardPtr inDraw = Own("101", &deck->DrawDeckPile, 2);
    CardPtr plain = Own("102", &deck->DiscardPile);

    EXPECT_EQ(deck->GetCanUpgrade(), (CardList{inHand, inDraw}));
    EXPECT_EQ(&deck->GetCanUpgrade(), &deck->TempList);

    ASSERT_TRUE(deck->UpgradeCard(inHand));
    // The hand shows the upgraded card at once, at its end.
    ASSERT_EQ(deck->HandPile.size(), 2u);
    EXPECT_EQ(deck->HandPile[0], other);
    const CardPtr upgraded = deck->HandPile[1];
    EXPECT_EQ(upgraded->id, "10101");
    EXPECT_TRUE(upgraded->IsUpgrade);
    EXPECT_NE(upgraded.get(), Tpl("10101"));
    EXPECT_EQ(upgraded->copy, 1);
    // The deck list swapped its copy 2 (the draw pile's card), appending the same new card.
    EXPECT_EQ(*deck->oriDrawDeckPile, (CardList{inHand, other, plain, upgraded}));
    EXPECT_EQ(deck->DrawDeckPile, (CardList{inDraw}));
    EXPECT_EQ(Ids(deck->GetCanUpgrade()), (std::vector<std::string>{"101"}));

    // A card without an upgraded form, and a kind not owned, are refused and change nothing.
    const CardList deckBefore = *deck->oriDrawDeckPile, handBefore = deck->HandPile;
    EXPECT_FALSE(deck->UpgradeCard(other));
    EXPECT_FALSE(deck->UpgradeCard(Card::NewCard(*Tpl("301"))));
    EXPECT_FALSE(deck->UpgradeCard(nullptr));
    EXPECT_EQ(*deck->oriDrawDeckPile, deckBefore);
    EXPECT_EQ(deck->HandPile, handBefore);
}

}  // namespace
