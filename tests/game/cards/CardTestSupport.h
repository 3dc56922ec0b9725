#pragma once
// Shared set-up for the deck tests: card types registered, stage statics cleared, a deck
// manager whose relays are recorded instead of reaching a battle interface.
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/cards/CardTypes.h"
#include "game/cards/Card.h"
#include "game/cards/CardManager.h"
#include "game/foundations/Global.h"
#include "tests/support/EngineTest.h"

namespace cards_test {

struct SlotView {
    int index;
    size_t count;
    int mana;
    HexDir dir;
};

class CardTest : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterCardTypes();
        Global::ResetStageValue();
        Global::SetCurrSceneName(std::nullopt);
    }
    void TearDown() override {
        Global::ResetStageValue();  // the carried deck points into assets about to be unloaded
        Global::SetCurrSceneName(std::nullopt);
        EngineTest::TearDown();
    }

    static Card* Tpl(const std::string& path) {
        Card* c = quill::Resources::Load<Card>(path);
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    static CardPtr Make(const std::string& path) { return Card::NewCard(*Tpl(path)); }

    /// A manager on its own object, slots made, relays recorded; the hero's mana is `heroMana`.
    CardManager* NewManager() {
        auto* go = quill::GameObject::Create("CardManager");
        CardManager* cm = go->AddComponent<CardManager>();
        Hook(cm);
        return cm;
    }
    void Hook(CardManager* cm) {
        cm->relays.GetHeroMana = [this] { return heroMana; };
        cm->relays.UpdateOperationSlotUI = [this](int i, const CardList& slot, int mana, HexDir dir) {
            slotViews.push_back({i, slot.size(), mana, dir});
        };
        cm->relays.UpdateHandPile = [this] { ++handViews; };
        cm->relays.UpdataDiscardPile = [this] { ++discardViews; };
    }
    /// A manager with empty piles and slots, as after Init on a scene without a deck.
    CardManager* EmptyManager() {
        CardManager* cm = NewManager();
        Global::SetCurrSceneName("CardsEmptyScene");
        cm->Init(0);
        logLines.clear();
        return cm;
    }

    int heroMana = 2;
    std::vector<SlotView> slotViews;
    int handViews = 0;
    int discardViews = 0;
};

inline std::vector<std::string> Ids(const CardList& list) {
    std::vector<std::string> out;
    for (const CardPtr& c : list) out.push_back(c ? c->id : "-");
    return out;
}

}  // namespace cards_test
