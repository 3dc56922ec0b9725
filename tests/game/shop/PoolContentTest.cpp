// The shipped card pools: what the offers, the fair's prices and the smithy rely on.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Files.h"
#include "game/cards/Card.h"
#include "game/GameTypes.h"
#include "tests/support/EngineTest.h"

namespace {

using PoolContentTest = quill::test::EngineTest;

TEST_F(PoolContentTest, EveryPoolCardIsOfferableAndHasItsUpgradedFormBesideIt) {
    RegisterGameTypes();  // the cards name their methods and states
    quill::Paths::SetContentPath(QUILL_CONTENT_DIR);
    // Indexed by grade; the first entry only fills the place of grade 0, which the loop does not
    // visit.
    const int price[] = {0, 3, 5, 7, 9};
    for (int grade = 1; grade <= 4; ++grade) {
        const std::string g = std::to_string(grade);
        const auto pool = quill::Resources::LoadAll<Card>("Deck/Pool/Grade" + g);
        const auto upgrades = quill::Resources::LoadAll<Card>("Deck/PoolUpgrade/Grade" + g);
        // An empty pool would let the loop below pass without checking a single card.
        EXPECT_FALSE(pool.empty()) << g;
        // The pool browser pages a pool beside its upgrades, one for one.
        EXPECT_EQ(pool.size(), upgrades.size()) << g;
        for (const Card* c : pool) {
            SCOPED_TRACE(c->path);
            EXPECT_EQ(c->grade, grade);
            EXPECT_EQ(c->price, price[grade]);
            EXPECT_GT(c->rare, 0) << "a weight of 0 is never offered";
            EXPECT_FALSE(c->IsUpgrade);
            // Fatal, because the lines below read through this pointer.
            ASSERT_NE(c->Upgrade, nullptr) << "the smithy could not take it";
            const Card* up = c->Upgrade;
            EXPECT_EQ(up->path, "Deck/PoolUpgrade/Grade" + g + "/" + up->id);
            // The upgraded id is the plain one plus 10000, so 101 becomes 10101. A pool id must
            // therefore be a number.
            EXPECT_EQ(up->id, std::to_string(std::stoi(c->id) + 10000));
            EXPECT_EQ(up->name, c->name + "+");
            EXPECT_TRUE(up->IsUpgrade);
            // The link must hold both ways: the upgraded form leads back to this same card.
            EXPECT_EQ(up->Downgrade, c);
            EXPECT_EQ(up->grade, grade);
            // An upgrade may change the card's numbers but not how it behaves in the piles, so
            // these flags must match.
            EXPECT_EQ(up->isTemp, c->isTemp);
            EXPECT_EQ(up->isAbandon, c->isAbandon);
            EXPECT_EQ(up->IsGhost, c->IsGhost);
            EXPECT_EQ(up->stateHold, c->stateHold);
            EXPECT_EQ(up->twinspell, c->twinspell);
        }
    }
    // Counts log lines naming a path under Deck/; one failed file in either folder is enough to
    // fail here.
    EXPECT_EQ(CountLog("Deck/"), 0) << "every pool file loads";
}

}  // namespace
