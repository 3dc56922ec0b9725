#pragma once
// A deck manager over the small shop pools of tests/fixtures/shop: one card per grade beside a
// grade-1 pool of three (rare 1, 3 and 0), and one card (101) with an upgraded form (10101).
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "game/cards/Card.h"
#include "game/cards/CardManager.h"
#include "game/cards/CardTypes.h"
#include "game/foundations/Global.h"
#include "tests/support/EngineTest.h"

namespace shop_test {

class ShopTest : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterCardTypes();
        quill::Paths::SetContentPath(std::string(QUILL_TEST_FIXTURES) + "/shop");
        Global::ResetStageValue();
        Global::SetCurrSceneName(std::string("ShopScene"));  // an empty preset deck
        NewDeck();
    }
    /// A fresh manager with empty piles in place of the current one.
    void NewDeck() {
        if (deck) quill::DestroyImmediate(deck->gameObject());
        auto* go = quill::GameObject::Create("CardManager");
        deck = go->AddComponent<CardManager>();
        deck->Init(0);
    }
    void TearDown() override {
        Global::ResetStageValue();
        Global::SetCurrSceneName(std::nullopt);
        EngineTest::TearDown();
    }

    static Card* Tpl(const std::string& id) {
        // Pool ids start with their grade; the one upgraded form is 10101.
        const std::string path = id.size() == 5 ? "Deck/PoolUpgrade/Grade1/" + id : "Deck/Pool/Grade" + id.substr(0, 1) + "/" + id;
        Card* c = quill::Resources::Load<Card>(path);
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    /// A new instance of the kind, owned (in the deck list) and lying in `pile` when given.
    CardPtr Own(const std::string& id, CardList* pile, int copy = 1) {
        CardPtr c = Card::NewCard(*Tpl(id));
        c->copy = copy;
        deck->oriDrawDeckPile->push_back(c);
        if (pile) pile->push_back(c);
        return c;
    }

    CardManager* deck = nullptr;
};

inline std::vector<std::string> Ids(const CardList& list) {
    std::vector<std::string> out;
    for (const CardPtr& c : list) out.push_back(c ? c->id : "-");
    return out;
}

}  // namespace shop_test
