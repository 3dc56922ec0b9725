// The game's own card content: every card and preset deck loads cleanly, upgraded forms pair
// with their bases, and each tutorial deck holds the cards its scene deals first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/assets/ContentReader.h"
#include "engine/platform/Files.h"
#include "game/cards/DeckCard.h"
#include "tests/game/cards/CardTestSupport.h"

using namespace cards_test;

namespace {

class CardContentTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        quill::Paths::SetContentPath(QUILL_CONTENT_DIR);
    }
};

TEST_F(CardContentTest, EveryCardLoadsAndUpgradedFormsPairWithTheirBase) {
    const std::pair<const char*, const char*> folders[] = {{"Deck/Basic", "Deck/BasicUpgrade"},
                                                           {"Deck/Pool/Grade1", "Deck/PoolUpgrade/Grade1"}};
    for (auto [baseFolder, upFolder] : folders) {
        SCOPED_TRACE(baseFolder);
        std::vector<Card*> bases = quill::Resources::LoadAll<Card>(baseFolder);
        std::vector<Card*> ups = quill::Resources::LoadAll<Card>(upFolder);
        EXPECT_FALSE(bases.empty());
        EXPECT_EQ(bases.size(), ups.size());
        for (Card* base : bases) {
            SCOPED_TRACE(base->path);
            ASSERT_NE(base->Upgrade, nullptr);
            const Card* up = base->Upgrade;
            EXPECT_NE(std::find(ups.begin(), ups.end(), up), ups.end());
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

TEST_F(CardContentTest, TutorialDecksHoldTheCardsTheirScenesDealFirst) {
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
        for (const auto& [id, n] : dealt) EXPECT_LE(n, inDeck[id]) << "card " << id;
        EXPECT_GE(static_cast<int>(deck->deck.size()), 6) << "the opening hand is 6 cards";
    }
    for (int stage = 1; stage <= 6; ++stage)
        EXPECT_NE(quill::Resources::Load<DeckCard>("Deck/InitCardGroup/World1-" + std::to_string(stage) + "-1"), nullptr);
    EXPECT_EQ(quill::ContentDiagnostics::Count(), 0) << (logLines.empty() ? "" : logLines.front());
}

}  // namespace
