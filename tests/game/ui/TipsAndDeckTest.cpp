// Keyword tips beside a held card, and the deck viewer's reused entries.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardManager.h"
#include "game/cards/HalfAreaAction.h"
#include "game/ui/CardUI.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/DeckPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/KeyWordDescribe.h"
#include "game/ui/MovePanelBtnTemp.h"
#include "game/units/StandardState.h"
#include "tests/game/ui/BattleUiTestSupport.h"

namespace battle_ui_test {
namespace {

using KW = KeyWordDescribe::KeyWord;

// Tests the keyword tips and the panels that show cards outside the hand. The first test builds
// cards in memory and compares the keyword list derived from their flags and actions. The others
// run in a started battle: they open tips beside cards on either side, open the deck viewer twice
// with different lists, and tap a card in the chest panel. Actions and states are passed to cards
// as raw pointers, so each test keeps the owning objects alive while the card is in use.
TEST(KeyWords, FollowTheCardsFlagsThenItsActions) {
    auto act = [](ActionType t, float v2 = 0) {
        auto a = std::make_shared<HalfAreaAction>();
        a->acType = t;
        a->value2 = v2;
        return a;
    };
    Card twin;
    struct Case {
        const char* what;
        // The flags come in the order temp, ghost, abandon, twinspell, then the actions, then the
        // keywords expected from them. A push is told apart by value2: 10 gives Push, 11 gives
        // PushBack and 12 gives nothing.
        bool temp, ghost, abandon, twinspell;
        std::vector<std::shared_ptr<HalfAreaAction>> acts;
        std::vector<KW> want;
    } cases[] = {
        {"temp, ghost, then defense", true, true, false, false, {act(ActionType::Defense)}, {KW::Temp, KW::Ghost, KW::Defense}},
        {"pull", false, false, false, false, {act(ActionType::Push, 11)}, {KW::PushBack}},
        {"push", false, false, false, false, {act(ActionType::Push, 10)}, {KW::Push}},
        {"other push values have none", false, false, false, false, {act(ActionType::Push, 12)}, {}},
        {"twin first, repeats kept", false, false, true, true, {act(ActionType::PickUp), act(ActionType::PickUp)},
         {KW::TwinSpell, KW::Abandon, KW::PickUp, KW::PickUp}},
    };
    for (const Case& c : cases) {
        Card card;
        card.isTemp = c.temp;
        card.IsGhost = c.ghost;
        card.isAbandon = c.abandon;
        card.twinspell = c.twinspell;
        card.twinCard = c.twinspell ? &twin : nullptr;
        card.topHalfList = std::make_shared<HalfAreaActionList>();
        // The half area list holds raw pointers; the shared pointers in the case own the actions
        // and outlive the card.
        for (auto& a : c.acts) card.topHalfList->push_back(a.get());
        // Whole vectors are compared, so order and repeats count as well as content.
        EXPECT_EQ(KeyWordDescribe::KeyWordsOf(card), c.want) << c.what;
    }
}

class TipsAndDeck : public BattleUiTest {};

TEST_F(TipsAndDeck, TipsOpenOnTheSideWithRoomAndListCastStates) {
    StartBattle();
    auto card = std::make_shared<Card>();
    card->isTemp = true;
    StandardState poison;
    // The tip splits this text at the colon: the part before it becomes the name, the rest the
    // description.
    poison.Describe = "中毒:每轮开始受到1点伤害";
    HalfAreaAction cast;
    cast.acType = ActionType::CastState;
    cast.state = &poison;
    card->topHalfList = std::make_shared<HalfAreaActionList>(HalfAreaActionList{&cast});

    quill::Transform* hand = Hand()->hand.Get();
    CardUI* left = CardUI::Build(card, hand);
    // The two cards sit at mirrored places, 300 to either side of the hand's origin, so the tips
    // have to open in opposite directions at equal distances.
    left->transform()->SetLocalPosition({-300, 0, 0});
    CardUI* right = CardUI::Build(card, hand);
    right->transform()->SetLocalPosition({300, 0, 0});

    Hand()->OpenKeyWordDescr(left->rect(), card);
    KeyWordDescribe* tips = Hand()->keyWord();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->gameObject()->name(), "WordsTipsPanel");
    // One tip comes from the temp flag and one from the state that the action casts.
    EXPECT_EQ(tips->ShownCount(), 2);
    EXPECT_EQ(tips->KeyWordNameList[0]->text(), "临时");
    EXPECT_EQ(tips->KeyWordNameList[1]->text(), "中毒");
    EXPECT_EQ(tips->KeyWordDescrList[1]->text(), "每轮开始受到1点伤害");
    const float toRight = tips->transform()->position().x - left->transform()->position().x;
    Hand()->CloseKeyWordDescr();
    EXPECT_EQ(tips->ShownCount(), 0);
    Hand()->OpenKeyWordDescr(right->rect(), card);
    const float toLeft = tips->transform()->position().x - right->transform()->position().x;
    EXPECT_GT(toRight, 0);
    EXPECT_LT(toLeft, 0);
    EXPECT_NEAR(toRight, -toLeft, 0.5f);
    // The frames give the tips time to reach full opacity before alpha is read.
    Frames(20);
    EXPECT_FLOAT_EQ(tips->CG->alpha(), 1);
}

TEST_F(TipsAndDeck, TheDeckViewerReusesItsEntries) {
    StartBattle();
    quill::Transform* panelAt = quill::GameObject::Find("Canvas")->transform()->Find("DeckPanel");
    ASSERT_NE(panelAt, nullptr);
    quill::GameObject* panelGo = panelAt->gameObject();
    DeckPanel* panel = panelGo->GetComponent<DeckPanel>();
    ASSERT_NE(panel, nullptr);
    const CardList& deck = *CardManager::instance->oriDrawDeckPile;
    ASSERT_FALSE(deck.empty());
    CardList twenty, twelve;
    // The remainder lets a deck of fewer than 20 cards fill the list by repeating; it needs the
    // deck not to be empty, as asserted above.
    for (int i = 0; i < 20; ++i) twenty.push_back(deck[i % deck.size()]);
    // Starting one card further on gives the reused entries different cards to show wherever the
    // deck's neighbouring cards differ.
    for (int i = 0; i < 12; ++i) twelve.push_back(deck[(i + 1) % deck.size()]);
    twelve.insert(twelve.begin() + 3, nullptr);  // a missing card is skipped

    int backs = 0;
    panel->Open(twenty, Function{[&] { ++backs; }});
    EXPECT_EQ(panel->ShownCount(), 20);
    Frames(2);
    // The list is as tall as the grid needs: five rows of four.
    EXPECT_GE(panel->contentRect->sizeDelta().y, 5 * 300.f);
    // The back button runs the callback given to Open once, hides the panel and brings the shown
    // count to zero.
    Tap("DeckPanel/BtnBack");
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(panelGo->activeSelf());
    EXPECT_EQ(panel->ShownCount(), 0);

    panel->Open(twelve, Function{});
    EXPECT_EQ(panel->ShownCount(), 12);
    // The 20 entries from the first opening are kept although 12 are now shown.
    EXPECT_EQ(panel->cardSimpleList.size(), 20u);
    EXPECT_EQ(panel->cardSimpleList[0]->card, twelve[0]);
    // The null at index 3 takes up no entry, so the entry there shows the card from index 4.
    EXPECT_EQ(panel->cardSimpleList[3]->card, twelve[4]);
}

TEST_F(TipsAndDeck, AChestCardTapSelectsItInTheHudAndAMoveButtonShiftsItsPanel) {
    StartBattle();
    quill::Transform* canvas = quill::GameObject::Find("Canvas")->transform();
    const CardPtr card = CardManager::instance->HandPile.front();
    ASSERT_TRUE(GameUI::instance->ShowTreasureCard(CardList{card}));
    quill::Transform* row = canvas->Find("ChestPanel/CardPanel");
    CardUI* face = nullptr;
    // Children already destroyed may still be listed, hence the IsAlive check.
    for (quill::Transform* t : row->children())
        if (auto* ui = t->gameObject()->GetComponent<CardUI>(); ui && quill::IsAlive(t->gameObject())) face = ui;
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->IsInUI);
    Tap(At(face->transform()));
    EXPECT_EQ(GameUI::instance->panelSelecting, card);
    EXPECT_EQ(GameUI::instance->panelSelectingGO.Get(), face->gameObject());
    // The hand is untouched by a panel card.
    EXPECT_EQ(Hand()->PickedCard(), nullptr);
    // Taps in the chest panel go to GameUI's selection, so both of the hand's own selections must
    // stay empty.
    EXPECT_EQ(Hand()->TapSelected(), nullptr);

    quill::GameObject* btn = quill::GameObject::Create("BtnMove", canvas);
    auto* mover = btn->AddComponent<MovePanelBtnTemp>();
    mover->panel = face->transform();
    mover->mSpeed = -120;
    const float x = face->transform()->position().x;
    // One call shifts the panel by the whole of mSpeed in world x, with no frame in between: -120
    // moves it 120 to the left.
    mover->MoveIt();
    EXPECT_FLOAT_EQ(face->transform()->position().x, x - 120);
}

}  // namespace
}  // namespace battle_ui_test
