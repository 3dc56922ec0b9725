// The round loop's treasure, fair and smithy relays: gold checks, the climbing prices and what
// the panels are shown. The battle is assembled from its managers; no frame runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/BuildManager.h"
#include "game/board/Fair.h"
#include "game/board/Smithy.h"
#include "game/cards/IShopBuild.h"
#include "game/enemies/UnitManager.h"
#include "game/flow/GameBridge.h"
#include "game/ui/GameUI.h"
#include "game/units/PlayerControl.h"
#include "tests/game/shop/ShopTestSupport.h"

using namespace shop_test;

namespace {

// The panels' hooks, written down.
class PanelLog : public GameUI {
public:
    // Calls are kept in the order they arrive, so comparing the whole list checks order, arguments
    // and that nothing else was shown.
    std::vector<std::string> shown;
    bool ShowTreasureCard(const CardList& cards) override { shown.push_back("treasure " + Join(cards)); return true; }
    bool OpenFair() override { shown.push_back("open fair"); return true; }
    void ShowFairSaleCard(const CardList& cards) override { shown.push_back("sale " + Join(cards)); }
    void FairOwnCardList(const CardList& cards) override { shown.push_back("own " + Join(cards)); }
    void UpdateCurrFairGoldCost(int gold) override { shown.push_back("remove cost " + std::to_string(gold)); }
    bool OpenSmithy() override { shown.push_back("open smithy"); return true; }
    void UpdateCurrSmithyGoldCost(int gold) override { shown.push_back("upgrade cost " + std::to_string(gold)); }

private:
    // Gives the ids separated by commas, as in "101,201", and nothing for an empty list.
    static std::string Join(const CardList& cards) {
        std::string s;
        for (const CardPtr& c : cards) s += (s.empty() ? "" : ",") + c->id;
        return s;
    }
};

// Puts the bridge, the hero, the two buildings and a recording panel together by hand on top of
// the deck from ShopTest. The tests set gold on the hero and prices on the buildings, call the
// bridge, and read the outcome from the deck and the log.
class ShopRelayTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        bridge = quill::GameObject::Create("GameBridge")->AddComponent<GameBridge>();
        auto* units = quill::GameObject::Create("UnitManager")->AddComponent<UnitManager>();
        hero = quill::GameObject::Create("Player")->AddComponent<PlayerControl>();
        units->pc = hero;
        // The fixed buildings as the building manager registers them.
        auto* builds = quill::GameObject::Create("BuildManager")->AddComponent<BuildManager>();
        fair = quill::GameObject::Create("Fair")->AddComponent<Fair>();
        smithy = quill::GameObject::Create("Smithy")->AddComponent<Smithy>();
        // The buildings are registered by name, and the tests later change the prices through the
        // same objects.
        builds->buildDict["Fair"] = fair;
        builds->buildDict["Smithy"] = smithy;
        ui = quill::GameObject::Create("GameUI")->AddComponent<PanelLog>();
    }
    /// A template of an offer, as the panels hand it back.
    static CardPtr Offered(const std::string& id) { return CardPtr(CardPtr{}, Tpl(id)); }

    // Plain pointers to components made in SetUp. After a test destroys one of them, its pointer
    // must not be used again.
    GameBridge* bridge = nullptr;
    PlayerControl* hero = nullptr;
    Fair* fair = nullptr;
    Smithy* smithy = nullptr;
    PanelLog* ui = nullptr;
};

TEST_F(ShopRelayTest, ThePriceClimbsOneThreeFiveSevenNineAndThenStays) {
    // Only 1, 3, 5 and 7 step up. Every other value in the table comes back unchanged, including
    // 9, values above it and ones that are no step, such as 2.
    struct Case {
        int cost, next;
    } cases[] = {{1, 3}, {3, 5}, {5, 7}, {7, 9}, {9, 9}, {11, 11}, {2, 2}, {0, 0}, {-1, -1}};
    for (const Case& c : cases) EXPECT_EQ(IShopBuild::NextCost(c.cost), c.next) << c.cost;
    EXPECT_EQ(IShopBuild::kFirstCost, 1);
}

// Six removals at one fair, six upgrades at one smithy: each pays the current price, the price
// then steps; short of gold, nothing happens at all.
TEST_F(ShopRelayTest, RemovalsAndUpgradesChargeTheClimbingPriceAndNothingWithoutTheGold) {
    for (bool upgrades : {false, true}) {
        SCOPED_TRACE(upgrades ? "smithy" : "fair");
        // A reference, so the later check of the price sees each step the bridge makes without
        // reading it again.
        int& cost = upgrades ? smithy->currUpgradeCost : fair->currRemoveCost;
        EXPECT_EQ(cost, 1) << "a fresh building's price";
        ui->shown.clear();
        // Six numbered copies of one kind. 101 has an upgraded form for the smithy; 102 is enough
        // for a removal.
        for (int i = 1; i <= 6; ++i) Own(upgrades ? "101" : "102", &deck->DrawDeckPile, i);
        auto use = [&](const CardPtr& card) {
            return upgrades ? bridge->UpgradeCardFormSmithy(card) : bridge->RemoveCardFormFair(card);
        };
        // Counts the plain cards left in the deck list. An upgraded 101 carries another id, so it
        // drops out of the count just as a removed card does.
        auto left = [&] {
            int n = 0;
            for (const CardPtr& c : *deck->oriDrawDeckPile) n += c->id == (upgrades ? "101" : "102");
            return n;
        };

        // Exactly the sum of the six prices, 34, so the last use also shows that gold equal to the
        // price is enough.
        hero->goldCount = 1 + 3 + 5 + 7 + 9 + 9;
        std::vector<int> paid;
        for (int i = 0; i < 6; ++i) {
            const int before = hero->goldCount;
            // A removed card leaves the pile, and an upgraded one is replaced at its end, so the
            // front is a plain card each time.
            ASSERT_TRUE(use(deck->DrawDeckPile.front()));
            paid.push_back(before - hero->goldCount);
        }
        EXPECT_EQ(paid, (std::vector<int>{1, 3, 5, 7, 9, 9}));
        EXPECT_EQ(hero->goldCount, 0);
        EXPECT_EQ(left(), 0);
        const char* shown = upgrades ? "upgrade cost " : "remove cost ";
        std::vector<std::string> costs;
        // The panel is sent the price of the next use, so the list starts at 3, and the last two
        // steps both stay at 9.
        for (int c : {3, 5, 7, 9, 9, 9}) costs.push_back(shown + std::to_string(c));
        EXPECT_EQ(ui->shown, costs);

        // One gold short of the price: refused, and the gold, the price and the deck stay.
        Own(upgrades ? "101" : "102", &deck->HandPile, 7);
        hero->goldCount = 8;
        // A copy of the list, since a reference would follow any change and compare equal to
        // itself.
        const CardList deckBefore = *deck->oriDrawDeckPile;
        EXPECT_FALSE(use(deck->HandPile.back()));
        EXPECT_EQ(hero->goldCount, 8);
        EXPECT_EQ(cost, 9);
        EXPECT_EQ(*deck->oriDrawDeckPile, deckBefore);
        // A refusal sends the panel nothing, so the count stays at the six successful uses.
        EXPECT_EQ(ui->shown.size(), 6u);
        hero->goldCount = 9;
        EXPECT_TRUE(use(deck->HandPile.back()));
        EXPECT_EQ(hero->goldCount, 0);
    }
}

TEST_F(ShopRelayTest, AFailedCardOperationOrAMissingBuildingCostsNothing) {
    // More than the price of 1, so the refusals below come from the cards and not from a lack of
    // gold.
    hero->goldCount = 10;
    CardPtr plain = Own("102", &deck->HandPile);
    CardPtr stranger = Card::NewCard(*Tpl("301"));
    EXPECT_FALSE(bridge->UpgradeCardFormSmithy(plain)) << "102 has no upgraded form";
    EXPECT_FALSE(bridge->RemoveCardFormFair(stranger)) << "not owned";
    EXPECT_FALSE(bridge->RemoveCardFormFair(nullptr));
    EXPECT_FALSE(bridge->UpgradeCardFormSmithy(nullptr));
    EXPECT_EQ(hero->goldCount, 10);
    EXPECT_EQ(fair->currRemoveCost, 1);
    EXPECT_EQ(smithy->currUpgradeCost, 1);

    // The pointer fair is dead from here on. The card is owned and the gold suffices, so only the
    // missing building can refuse the removal.
    quill::DestroyImmediate(fair->gameObject());
    EXPECT_FALSE(bridge->RemoveCardFormFair(plain)) << "no fair to price the removal";
    EXPECT_EQ(hero->goldCount, 10);
    EXPECT_EQ(deck->HandPile, (CardList{plain}));
    EXPECT_TRUE(ui->shown.empty());
}

TEST_F(ShopRelayTest, BuyingNeedsTheFullPriceAndLeavesTheOfferAsItIs) {
    // These pointers own nothing: they are built on an empty owner, so dropping the offer does not
    // delete the templates.
    fair->currSaleCard = {Offered("201"), Offered("401")};
    struct Case {
        int gold;
        bool bought;
        int goldAfter;
    } cases[] = {{4, false, 4}, {5, true, 0}, {12, true, 7}};
    // At a price of 5, four gold is refused, five is spent to nothing and twelve leaves seven.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // A new deck for each case, so a bought 201 is the only card in the draw pile.
        NewDeck();
        hero->goldCount = c.gold;
        EXPECT_EQ(bridge->AddCardFormFair(fair->currSaleCard[0]), c.bought);  // price 5
        EXPECT_EQ(hero->goldCount, c.goldAfter);
        EXPECT_EQ(Ids(deck->DrawDeckPile), c.bought ? std::vector<std::string>{"201"} : std::vector<std::string>{});
        // The bridge does not take the sold card out of the offer; both cards remain after a
        // purchase.
        EXPECT_EQ(fair->currSaleCard.size(), 2u);
    }
    EXPECT_FALSE(bridge->AddCardFormFair(nullptr));

    // A treasure's card is free.
    hero->goldCount = 0;
    EXPECT_TRUE(bridge->AddCardFormTreasure(Offered("301")));
    EXPECT_FALSE(bridge->AddCardFormTreasure(nullptr));
    // The 201 comes from the last case of the loop, which also ran on this deck.
    EXPECT_EQ(Ids(*bridge->GetDeck()), (std::vector<std::string>{"201", "301"}));
    EXPECT_EQ(bridge->GetDrawCardPile(), &deck->DrawDeckPile);
}

TEST_F(ShopRelayTest, ThePanelsAreShownWhatTheBuildingsAndTheDeckHold) {
    hero->goldCount = 6;
    Own("101", &deck->HandPile);
    Own("201", &deck->DiscardPile);

    bridge->OpenTreasure();
    ASSERT_EQ(ui->shown.size(), 1u);
    const std::string& treasure = ui->shown[0];
    // The cards offered are random, so only the kind of call and the absence of owned kinds are
    // checked.
    EXPECT_EQ(treasure.rfind("treasure ", 0), 0u);
    EXPECT_EQ(treasure.find("101"), std::string::npos);
    EXPECT_EQ(treasure.find("201"), std::string::npos);

    // A fair visit: the building copies the offer and empties the scratch list, then opens.
    CardList* offer = bridge->GetFairCardList();
    ASSERT_NE(offer, nullptr);
    // An offer can hold fewer than six cards, because a grade whose pool is used up adds nothing.
    EXPECT_LE(offer->size(), 6u);
    fair->currSaleCard = *offer;
    offer->clear();
    // Different from a fresh building's price of 1, so the panel must be showing the price that
    // was passed on.
    fair->currRemoveCost = 3;
    ui->shown.clear();
    bridge->OpenFair(fair->currRemoveCost);
    bridge->SelectSalePanel();
    bridge->SelectRemovePanel();
    bridge->OpenSmithy(5);
    // The expected text is built from the building's own copy, since the roll is random and the
    // scratch list is already empty.
    std::string sale = "sale ";
    for (size_t i = 0; i < fair->currSaleCard.size(); ++i) sale += (i ? "," : "") + fair->currSaleCard[i]->id;
    // The fair opens before its price is sent. The own list names 101 from the hand and 201 from
    // the discard pile, so it follows the deck list and not a single pile.
    EXPECT_EQ(ui->shown, (std::vector<std::string>{"open fair", "remove cost 3", sale, "own 101,201", "open smithy",
                                                   "upgrade cost 5"}));
    EXPECT_EQ(Ids(*bridge->GetCanUpgrade()), (std::vector<std::string>{"101"}));
}

}  // namespace
