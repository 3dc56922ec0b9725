// Random play of whole scenes against the deck's invariants: every instance lies in at most one
// pile or slot, the deck list is exactly the cards owned wherever they are, twins are never
// owned, templates never enter a pile, and the plan's mana follows the slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "engine/platform/Random.h"
#include "tests/game/cards/CardTestSupport.h"

using namespace cards_test;

namespace {

class DeckPropertyTest : public CardTest {
protected:
    struct World {
        CardManager* cm = nullptr;
        std::set<const Card*> templates;
        std::set<const Card*> twins;   // every twin copy ever made
        CardList twinKeep;             // keeps them alive, so no later card reuses an address
        CardList held;                 // state-holding cards their states hold
        CardList items;                // dropped cards lying on the board
    };

    // Checks every invariant; returns a description of the first broken one, or empty.
    std::string Broken(const World& w, bool planning) {
        const CardManager& cm = *w.cm;
        std::map<const Card*, int> seen;
        auto count = [&](const CardList& list) {
            for (const CardPtr& c : list) ++seen[c.get()];
        };
        count(cm.DrawDeckPile);
        count(cm.HandPile);
        count(cm.DiscardPile);
        for (const CardList& slot : cm.opeartionSlots) count(slot);
        std::set<const Card*> owned;
        for (auto& [card, n] : seen) {
            if (!card) return "an empty entry in a pile";
            if (n > 1) return "card " + card->id + " lies in " + std::to_string(n) + " places";
            if (w.templates.count(card)) return "template " + card->id + " in a pile";
            if (card->IsDestroyed()) return "destroyed card " + card->id + " still in a pile";
            if (!w.twins.count(card)) owned.insert(card);
        }
        for (const CardPtr& c : w.held) {
            if (seen.count(c.get())) return "held card " + c->id + " also in a pile";
            owned.insert(c.get());
        }
        std::set<const Card*> deck;
        for (const CardPtr& c : *cm.oriDrawDeckPile) {
            if (!deck.insert(c.get()).second) return "card " + c->id + " twice in the deck list";
            if (w.twins.count(c.get())) return "twin " + c->id + " in the deck list";
        }
        if (deck != owned)
            return "deck list of " + std::to_string(deck.size()) + " cards, " + std::to_string(owned.size()) + " owned";
        int limited = 0;  // twins join the hand past the limit; owned cards never do
        for (const CardPtr& c : cm.HandPile) limited += w.twins.count(c.get()) ? 0 : 1;
        for (const CardList& slot : cm.opeartionSlots)
            for (const CardPtr& c : slot) limited += w.twins.count(c.get()) ? 0 : 1;
        if (limited > cm.handLimit) return "hand and slots hold " + std::to_string(limited) + " owned cards";
        if (planning && cm.currMana != heroMana + cm.currTotalUseMana()) return "mana out of step with the slots";
        return {};
    }
};

TEST_F(DeckPropertyTest, RandomScenesKeepEveryCardInOnePlaceAndTheDeckListExact) {
    const char* paths[] = {"cards/Strike", "cards/Dash",  "cards/Block", "cards/Bandage",
                           "cards/Slide",  "cards/Ghost", "cards/Temp",  "cards/Knife",
                           "cards/Pact",   "cards/Twin",  "cards/TempDrop"};
    std::vector<Card*> pool;
    for (const char* p : paths) pool.push_back(Tpl(p));
    pool.push_back(Tpl("cards/TwinToken"));  // a template too, though never dealt itself

    int events = 0;
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        std::mt19937 rng(seed);
        quill::Random::InitState(seed);
        auto roll = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };

        World w;
        for (Card* t : pool) w.templates.insert(t);
        w.cm = EmptyManager();
        CardManager& cm = *w.cm;
        cm.handLimit = 3 + roll(8);
        cm.initCardCount = 1 + roll(12);
        cm.drawCount = 1 + roll(4);
        CardList deck;
        for (int i = 0, n = 2 + roll(14); i < n; ++i) deck.push_back(Card::NewCard(*pool[roll(11)]));
        cm.DrawDeckPile = deck;
        *cm.oriDrawDeckPile = deck;

        cm.GetInitHandCard();
        std::string why = Broken(w, false);
        ASSERT_EQ(why, "") << "seed " << seed << " after the opening hand";

        heroMana = 1 + roll(3);
        for (int turn = 1, rounds = 1 + roll(6); turn <= rounds; ++turn) {
            int drawn = 0, torn = 0;
            cm.OnTurnEnter(turn, drawn, torn);
            ASSERT_EQ(Broken(w, true), "") << "seed " << seed << " turn " << turn << " draw";

            for (int step = 0, steps = roll(12); step < steps; ++step, ++events) {
                std::string what;
                switch (roll(5)) {
                    case 0:
                    case 1:
                        if (!cm.HandPile.empty()) {
                            CardPtr card = cm.HandPile[roll(static_cast<int>(cm.HandPile.size()))];
                            cm.AddCardToSlot(roll(2), card, false);
                            if (card->twinCopy && w.twins.insert(card->twinCopy.get()).second)
                                w.twinKeep.push_back(card->twinCopy);
                            what = "slot " + card->id;
                        }
                        break;
                    case 2: {
                        int s = roll(2);
                        if (!cm.opeartionSlots[s].empty()) {
                            // The interface takes back the last card; other callers may take any.
                            int at = roll(3) ? static_cast<int>(cm.opeartionSlots[s].size()) - 1
                                             : roll(static_cast<int>(cm.opeartionSlots[s].size()));
                            what = "unslot " + cm.opeartionSlots[s][at]->id;
                            cm.RemoveCardFormSlot(s, at);
                        }
                        break;
                    }
                    case 3:
                        cm.SetSlotDir(roll(2), static_cast<HexDir>(roll(7)));
                        what = "direction";
                        break;
                    case 4:
                        cm.DrawCard();
                        what = "draw";
                        break;
                }
                ASSERT_EQ(Broken(w, true), "") << "seed " << seed << " turn " << turn << " " << what;
            }

            // The hero carries out the slots: dropping cards are laid on the board, state-holding
            // cards are held by the states they cast.
            for (const CardList& slot : cm.opeartionSlots)
                for (const CardPtr& card : slot) {
                    if (card->isAbandon) {
                        if (roll(3)) {  // it hit something and lies on that cell
                            cm.AbandonCard(card);
                            w.items.push_back(card);
                        }
                    } else if (card->stateHold && !card->isTemp) {
                        w.held.push_back(card);
                    }
                }
            cm.DiscardOperationSlot();
            cm.HandCardOperationWhenRoundEnd();
            ASSERT_EQ(Broken(w, false), "") << "seed " << seed << " turn " << turn << " round end";
            for (const CardList& list : {cm.DrawDeckPile, cm.HandPile, cm.DiscardPile})
                for (const CardPtr& c : list) ASSERT_FALSE(w.twins.count(c.get())) << "seed " << seed << " twin lingers";
            EXPECT_EQ(std::count(cm.expHexDir.begin(), cm.expHexDir.end(), HexDir::None), 2);

            // Between rounds states end and the hero picks up items.
            if (!w.held.empty() && roll(2)) {
                size_t i = static_cast<size_t>(roll(static_cast<int>(w.held.size())));
                cm.AddCardToDiscardPileWhenStateHoldComeBack(w.held[i]);
                w.held.erase(w.held.begin() + static_cast<long>(i));
            }
            if (!w.items.empty() && roll(2)) {
                cm.AddCardCopyToDiscardPileWhenItem(w.items.back().get());
                w.items.pop_back();
            }
            ASSERT_EQ(Broken(w, false), "") << "seed " << seed << " turn " << turn << " between rounds";
        }

        if (roll(2)) {
            cm.WhenArriveDestination();
            ASSERT_EQ(Global::SaveCardList, cm.oriDrawDeckPile);
            for (const CardPtr& c : cm.HandPile) ASSERT_FALSE(c->isTemp || c->IsGhost) << "seed " << seed;
            ASSERT_EQ(Broken(w, false), "") << "seed " << seed << " at the destination";
            Global::SaveCardList.reset();
        }
        quill::DestroyImmediate(cm.gameObject());
    }
    EXPECT_GT(events, 20000);  // the sequences did play, not just deal
}

}  // namespace
