// The game's own card content: every card and preset deck loads cleanly, upgraded forms pair
// with their bases, every action can be carried out, and each tutorial deck holds the cards its
// scene deals first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/assets/ContentReader.h"
#include "engine/platform/Files.h"
#include "game/GameTypes.h"
#include "game/actions/AtkMethod.h"
#include "game/actions/DefMethod.h"
#include "game/actions/HealMethod.h"
#include "game/actions/SklMethod.h"
#include "game/cards/DeckCard.h"
#include "game/cards/HalfAreaAction.h"
#include "tests/game/cards/CardTestSupport.h"

using namespace cards_test;

namespace {

// Loads the game's real card folders and deck assets by path and checks the links between them, so
// a slip in a content file fails here and not in play. The fixture puts the game's types and the
// real content root on top of the shared card set-up, and each test then walks its own table of
// folders or decks. No card is played. Each test ends by requiring a diagnostics count of zero and
// prints the first logged line if that fails.
class CardContentTest : public CardTest {
protected:
    // Runs before each test body, so the types and the content root are in place before the first
    // load. The path is set last, so it replaces whatever root was in force after the base set-up.
    void SetUp() override {
        CardTest::SetUp();
        RegisterGameTypes();  // the cards name their methods and states
        quill::Paths::SetContentPath(QUILL_CONTENT_DIR);
    }
};

TEST_F(CardContentTest, EveryCardLoadsAndUpgradedFormsPairWithTheirBase) {
    // Only the basic cards and pool grade 1 are checked for pairing. A new pair of folders has to
    // be added here to be covered.
    const std::pair<const char*, const char*> folders[] = {{"Deck/Basic", "Deck/BasicUpgrade"},
                                                           {"Deck/Pool/Grade1", "Deck/PoolUpgrade/Grade1"}};
    for (auto [baseFolder, upFolder] : folders) {
        SCOPED_TRACE(baseFolder);
        std::vector<Card*> bases = quill::Resources::LoadAll<Card>(baseFolder);
        std::vector<Card*> ups = quill::Resources::LoadAll<Card>(upFolder);
        EXPECT_FALSE(bases.empty());
        // Equal counts matter together with the Downgrade check below: two bases cannot share one
        // upgraded form, so matching sizes leave no upgraded card without a base.
        EXPECT_EQ(bases.size(), ups.size());
        for (Card* base : bases) {
            SCOPED_TRACE(base->path);
            // An assertion, because the lines below read through the pointer. It ends the whole
            // test, so later cards go unchecked until this one is mended.
            ASSERT_NE(base->Upgrade, nullptr);
            const Card* up = base->Upgrade;
            // Compares addresses, not ids: the linked form must be the very object that loading
            // the folder returned.
            EXPECT_NE(std::find(ups.begin(), ups.end(), up), ups.end());
            // The upgraded id is the base id plus 10000, so "1001" pairs with "11001". Base ids
            // must start with a number, since std::stoi throws otherwise.
            EXPECT_EQ(up->id, std::to_string(std::stoi(base->id) + 10000));
            EXPECT_EQ(up->name, base->name + "+");
            EXPECT_TRUE(up->IsUpgrade);
            EXPECT_FALSE(base->IsUpgrade);
            EXPECT_EQ(up->Downgrade, base);
            EXPECT_EQ(up->grade, base->grade);
            EXPECT_FALSE(base->topHalfList->empty());
        }
    }
    EXPECT_EQ(quill::ContentDiagnostics::Count(), 0) << (logLines.empty() ? "" : logLines.front());
}

// An action without the method of its kind does nothing when played (and says so in the log);
// a cast without a state has nothing to cast.
TEST_F(CardContentTest, EveryActionCarriesTheMethodItsKindNeeds) {
    // dynamic_cast gives null both for a missing method and for one of another class, so either
    // case makes the action unfit.
    auto fits = [](const HalfAreaAction& a) -> bool {
        switch (a.acType) {
            case ActionType::Melee:
            case ActionType::Shoot: return dynamic_cast<AtkMethod*>(a.method);
            case ActionType::Heal: return dynamic_cast<HealMethod*>(a.method);
            case ActionType::Defense: return dynamic_cast<DefMethod*>(a.method);
            case ActionType::Push:
            case ActionType::PickUp: return dynamic_cast<SklMethod*>(a.method);
            case ActionType::CastState: return dynamic_cast<SklMethod*>(a.method) && a.state;
            // Kinds not listed above pass unchecked, so a new kind that needs a method must get
            // its own case.
            default: return true;  // a move or a pause needs none
        }
    };
    int cards = 0;
    for (const char* folder : {"Deck/Basic", "Deck/BasicUpgrade", "Deck/Pool/Grade1", "Deck/Pool/Grade2",
                               "Deck/Pool/Grade3", "Deck/Pool/Grade4", "Deck/PoolUpgrade/Grade1",
                               "Deck/PoolUpgrade/Grade2", "Deck/PoolUpgrade/Grade3", "Deck/PoolUpgrade/Grade4",
                               "Deck/PoolAward", "Deck/Token"}) {
        std::vector<Card*> all = quill::Resources::LoadAll<Card>(folder);
        // Without this, a renamed or emptied folder would pass, because the loop below would run
        // zero times.
        EXPECT_FALSE(all.empty()) << folder;
        for (const Card* c : all) {
            ++cards;
            for (const HalfAreaAction* a : *c->topHalfList)
                EXPECT_TRUE(fits(*a)) << c->path << " " << c->name << ": " << ToString(a->acType);
        }
    }
    // What enemies drop is dealt as it is.
    for (const char* group : {"Deck/AwardGroup/EliteDrops", "Deck/AwardGroup/BossDrops"}) {
        auto* drops = quill::Resources::Load<DeckCard>(group);
        ASSERT_NE(drops, nullptr) << group;
        EXPECT_FALSE(drops->deck.empty()) << group;
        for (const Card* c : drops->deck) EXPECT_NE(c, nullptr) << group;
    }
    EXPECT_GT(cards, 0);
    EXPECT_EQ(quill::ContentDiagnostics::Count(), 0) << (logLines.empty() ? "" : logLines.front());
}

TEST_F(CardContentTest, TutorialDecksHoldTheCardsTheirScenesDealFirst) {
    // An id is repeated once for each copy the scene deals. This test compares only the numbers of
    // copies, not their order; an empty list leaves just the deck size to check.
    const std::pair<const char*, std::vector<int>> tutorials[] = {
        {"Guide1Scene", {1001, 1002, 1002}},       {"Guide2Scene", {1001, 1001, 1002, 1002}},
        {"Guide3Scene", {1005, 1005, 1001, 1002}}, {"Guide4Scene", {1002, 1001, 1002}},
        {"Guide5Scene", {1003, 1006, 1001, 1002}}, {"Guide6Scene", {}},
        {"Guide7Scene", {1101, 1003, 1001}},
    };
    for (const auto& [scene, ids] : tutorials) {
        SCOPED_TRACE(scene);
        auto* deck = quill::Resources::Load<DeckCard>(std::string("Deck/InitCardGroup/") + scene);
        ASSERT_NE(deck, nullptr);
        std::map<std::string, int> inDeck, dealt;
        for (const Card* c : deck->deck) {
            ASSERT_NE(c, nullptr);
            ++inDeck[c->id];
        }
        for (int id : ids) ++dealt[std::to_string(id)];
        // Guide1Scene deals 1002 twice, so a deck with a single 1002 fails as 2 against 1.
        // Indexing the map with an absent id yields 0, so a missing card fails the comparison too.
        for (const auto& [id, n] : dealt) EXPECT_LE(n, inDeck[id]) << "card " << id;
        // The opening deal simply stops when the piles run out, so a smaller deck would give a
        // short hand without any error.
        EXPECT_GE(static_cast<int>(deck->deck.size()), 6) << "the opening hand is 6 cards";
    }
    // Checks the decks World1-1-1 to World1-6-1 only for loading. A campaign scene falls back on
    // its preset deck when no cards are carried into it.
    for (int stage = 1; stage <= 6; ++stage)
        EXPECT_NE(quill::Resources::Load<DeckCard>("Deck/InitCardGroup/World1-" + std::to_string(stage) + "-1"), nullptr);
    EXPECT_EQ(quill::ContentDiagnostics::Count(), 0) << (logLines.empty() ? "" : logLines.front());
}

}  // namespace
