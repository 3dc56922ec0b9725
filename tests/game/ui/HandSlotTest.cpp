// The hand and the operation slots played by pointer alone on a real battle scene: drag and
// tap plans, taking cards back, and the ways a quick or second touch must not break the plan.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/cards/CardManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/ui/CardUI.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/ChooseInst.h"
#include "game/ui/GameUI.h"
#include "game/ui/SlotUI.h"
#include "game/units/PlayerControl.h"
#include "game/enemies/UnitManager.h"
#include "game/board/BaseHex.h"
#include "game/ui/KeyWordDescribe.h"
#include "game/ui/Onscreen.h"
#include "tests/game/ui/BattleUiTestSupport.h"

namespace battle_ui_test {
namespace {

class HandSlot : public BattleUiTest {
protected:
    CardManager* Deck() const { return CardManager::instance; }
    PlayerControl* Hero() const { return UnitManager::instance->GetPlayer(); }
    quill::Vector2 SlotPoint(int i) { return At(i == 0 ? "BottomArea/Slot0" : "BottomArea/Slot1"); }
    quill::Vector2 DirButton(const char* name) { return At(std::string("Choose/ChoosePanel/") + name); }
    /// Runs until the player plans again (the hero's and the enemies' rounds are over).
    bool UntilNextPlanning() {
        const int turn = Global::TurnValue;
        return RunUntil([&] { return Global::TurnValue > turn && Planning(); }, 3000);
    }
};

TEST_F(HandSlot, DragIntoSlotChooseDirectionAndAct) {
    StartBattle();
    const CardPtr card = HandCards().front()->card;
    const size_t handBefore = Deck()->HandPile.size();
    BaseHex* start = Hero()->GetStandHex();

    Drag(At(HandCards().front()->transform()), SlotPoint(0));
    // No direction yet: the chooser asks first, and the card waits in the hand.
    ASSERT_TRUE(ChooserOpen());
    EXPECT_TRUE(SlotCards(0).empty());
    EXPECT_EQ(HandCards().size(), handBefore);

    Tap(DirButton("DirU"));
    EXPECT_FALSE(ChooserOpen());
    ASSERT_EQ(SlotCards(0).size(), 1u);
    EXPECT_EQ(SlotCards(0).front(), card);
    EXPECT_EQ(Deck()->expHexDir[0], HexDir::Up);
    EXPECT_TRUE(Slot(0)->isGotDir);
    EXPECT_EQ(Slot(0)->dirImg->text(), "↑");
    EXPECT_EQ(HandCards().size(), handBefore - 1);
    EXPECT_EQ(Slot(0)->RowCount(), 1);

    Tap("BottomArea/BtnBeginAction");
    ASSERT_TRUE(UntilNextPlanning());
    // The slot's card was played: it left the slot for the discard pile, and the hero moved.
    EXPECT_TRUE(SlotCards(0).empty());
    EXPECT_TRUE(std::find(Deck()->DiscardPile.begin(), Deck()->DiscardPile.end(), card) != Deck()->DiscardPile.end());
    EXPECT_NE(Hero()->GetStandHex(), start);
}


TEST_F(HandSlot, TheHandWaitsForTheCardsToBeDrawn) {
    // The round is the player's before the hero's turn start has drawn the cards.
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("TestStage1"));
    ASSERT_TRUE(RunUntil([] { return Global::RoundType == RoundType::PlayerBegin; }, 600));
    EXPECT_FALSE(Planning());
    Tap("BottomArea/Slot0/ChooseDirBtn");
    EXPECT_FALSE(ChooserOpen());
    ASSERT_TRUE(RunUntil([this] { return Planning(); }, 600));
    EXPECT_FALSE(HandCards().empty());
}

TEST_F(HandSlot, TapsAloneMakeTheSamePlan) {
    StartBattle();
    CardUI* first = HandCards().front();
    const CardPtr card = first->card;
    const float restY = first->transform()->localPosition().y;
    BaseHex* start = Hero()->GetStandHex();

    Tap(At(first->transform()));
    ASSERT_EQ(Hand()->TapSelected(), first);
    EXPECT_GT(first->transform()->localPosition().y, restY);  // raised: it waits for a slot
    Tap(SlotPoint(0));
    ASSERT_TRUE(ChooserOpen());
    Tap(DirButton("DirUR"));
    ASSERT_EQ(SlotCards(0).size(), 1u);
    EXPECT_EQ(SlotCards(0).front(), card);
    EXPECT_EQ(Deck()->expHexDir[0], HexDir::RightUp);
    EXPECT_EQ(Hand()->TapSelected(), nullptr);

    Tap("BottomArea/BtnBeginAction");
    ASSERT_TRUE(UntilNextPlanning());
    EXPECT_TRUE(std::find(Deck()->DiscardPile.begin(), Deck()->DiscardPile.end(), card) != Deck()->DiscardPile.end());
    EXPECT_NE(Hero()->GetStandHex(), start);
}

TEST_F(HandSlot, ATapOnTheSameCardAgainPutsItDown) {
    StartBattle();
    CardUI* first = HandCards().front();
    Tap(At(first->transform()));
    Tap(At(first->transform()));
    EXPECT_EQ(Hand()->TapSelected(), nullptr);
    Tap(SlotPoint(0));
    EXPECT_FALSE(ChooserOpen());
}

TEST_F(HandSlot, StackedCardsCostExtraAndThePressedSlotGivesBackItsTopCard) {
    StartBattle();
    // A direction first, through the slot's own button: later drops go straight in.
    Tap("BottomArea/Slot0/ChooseDirBtn");
    ASSERT_TRUE(ChooserOpen());
    Tap(DirButton("DirD"));
    EXPECT_EQ(Deck()->expHexDir[0], HexDir::Down);
    const int manaBefore = Deck()->currMana;

    const CardPtr a = HandCards()[0]->card;
    Drag(At(HandCards()[0]->transform()), SlotPoint(0));
    const CardPtr b = HandCards()[0]->card;
    Drag(At(HandCards()[0]->transform()), SlotPoint(0));
    ASSERT_EQ(SlotCards(0), (CardList{a, b}));
    EXPECT_FALSE(ChooserOpen());
    // The second card is marked as costing one more, and the slot offers its re-aim button.
    auto rowCards = [this] {
        std::vector<CardUI*> out;
        for (quill::Transform* t : Slot(0)->slotPanel->children())
            if (quill::IsAlive(t->gameObject())) out.push_back(t->gameObject()->GetComponent<CardUI>());
        return out;
    };
    ASSERT_EQ(rowCards().size(), 2u);
    EXPECT_FALSE(rowCards()[0]->additionManaCostUi->activeSelf());
    EXPECT_TRUE(rowCards()[1]->additionManaCostUi->activeSelf());
    EXPECT_TRUE(Slot(0)->reDirBtn->gameObject()->activeSelf());
    EXPECT_FALSE(Slot(0)->chooseDirBtn->gameObject()->activeSelf());

    // Held, the top card shows in full above the stack; let go, it goes back to the hand.
    Down(At(Slot(0)->slotBG->transform()));
    ASSERT_TRUE(Slot(0)->isSlotPickingTime);
    EXPECT_EQ(Slot(0)->pickCard->card, b);
    EXPECT_TRUE(Slot(0)->pickCard->full->activeSelf());
    Up(At(Slot(0)->slotBG->transform()));
    EXPECT_EQ(SlotCards(0), CardList{a});
    EXPECT_EQ(Deck()->HandPile.back(), b);
    EXPECT_EQ(HandCards().back()->card, b);
    EXPECT_EQ(Deck()->currMana, manaBefore - a->CostTop);
    Frames(1);
    EXPECT_EQ(rowCards().size(), 1u);
}

TEST_F(HandSlot, ACardWhoseIdIsNoNumberStaysInTheHand) {
    StartBattle();
    errorsExpected = true;
    Tap("BottomArea/Slot0/ChooseDirBtn");
    Tap(DirButton("DirU"));
    CardUI* odd = HandCards()[0];
    odd->card->id = "10a";
    Drag(At(odd->transform()), SlotPoint(0));
    EXPECT_TRUE(SlotCards(0).empty());
    EXPECT_EQ(CountLog("卡牌编号不是整数: 10a"), 1);
    EXPECT_EQ(HandCards().size(), Deck()->HandPile.size());
    EXPECT_FALSE(Hand()->isPickingSth);
    // A slot number other than 0 or 1 is refused the same way.
    Hand()->InstantiateASlotDir(2, HexDir::Up);
    EXPECT_EQ(CountLog("卡槽序号错误: 2"), 1);
}

TEST_F(HandSlot, AHeldSlotKeepsItsCardWhenTheHerosRoundBegins) {
    StartBattle();
    Tap("BottomArea/Slot0/ChooseDirBtn");
    Tap(DirButton("DirU"));
    const CardPtr card = HandCards()[0]->card;
    Drag(At(HandCards()[0]->transform()), SlotPoint(0));
    const quill::Vector2 held = At(Slot(0)->slotBG->transform());
    Down(held, 0);
    ASSERT_TRUE(Slot(0)->isSlotPickingTime);
    Tap(At("BottomArea/BtnBeginAction"), 1);
    ASSERT_FALSE(Planning());
    Up(held, 0);
    // The card being carried out stays in its slot, and the full face shown while held goes.
    EXPECT_EQ(SlotCards(0), CardList{card});
    Frames(1);
    int shown = 0;
    for (quill::Transform* t : Hand()->picking->children())
        if (quill::IsAlive(t->gameObject()) && t->gameObject()->GetComponent<CardUI>()) ++shown;
    EXPECT_EQ(shown, 0);
    ASSERT_TRUE(UntilNextPlanning());
}

TEST_F(HandSlot, TheFirstTutorialHidesTheExtraManaMark) {
    StartBattle();
    Hand()->HideManaSign = true;
    Tap("BottomArea/Slot0/ChooseDirBtn");
    Tap(DirButton("DirD"));
    Drag(At(HandCards()[0]->transform()), SlotPoint(0));
    Drag(At(HandCards()[0]->transform()), SlotPoint(0));
    ASSERT_EQ(SlotCards(0).size(), 2u);
    int marks = 0;
    for (quill::Transform* t : Slot(0)->slotPanel->children())
        if (auto* ui = t->gameObject()->GetComponent<CardUI>(); ui && quill::IsAlive(t->gameObject()))
            marks += ui->additionManaCostUi->activeSelf();
    EXPECT_EQ(marks, 0);
}

TEST_F(HandSlot, AnotherSlotsDropBeforeTheChoiceTakesNoCardByItsOldPlace) {
    StartBattle();
    ASSERT_GE(HandCards().size(), 3u);
    Tap("BottomArea/Slot1/ChooseDirBtn");
    Tap(DirButton("DirD"));
    // The last card waits for slot 0's direction; meanwhile a card before it leaves the hand.
    const CardPtr waiting = HandCards().back()->card;
    Drag(At(HandCards().back()->transform()), SlotPoint(0));
    ASSERT_TRUE(ChooserOpen());
    const CardPtr other = HandCards().front()->card;
    Drag(At(HandCards().front()->transform()), SlotPoint(1));
    EXPECT_EQ(SlotCards(1), CardList{other});
    Tap(DirButton("DirU"));
    EXPECT_EQ(SlotCards(0), CardList{waiting});
    EXPECT_EQ(HandCards().size(), Deck()->HandPile.size());
}

TEST_F(HandSlot, TheLatestDropOwnsTheOpenChooser) {
    StartBattle();
    const CardPtr a = HandCards()[0]->card;
    const CardPtr b = HandCards()[1]->card;
    Drag(At(HandCards()[0]->transform()), SlotPoint(0));
    ASSERT_TRUE(ChooserOpen());
    Drag(At(HandCards()[1]->transform()), SlotPoint(1));
    ASSERT_TRUE(ChooserOpen());
    Tap(DirButton("DirDL"));
    EXPECT_TRUE(SlotCards(0).empty());
    EXPECT_EQ(SlotCards(1), CardList{b});
    EXPECT_EQ(Deck()->expHexDir[1], HexDir::LeftDown);
    EXPECT_EQ(Deck()->expHexDir[0], HexDir::None);
    EXPECT_TRUE(std::find(Deck()->HandPile.begin(), Deck()->HandPile.end(), a) != Deck()->HandPile.end());
}

TEST_F(HandSlot, AChoiceIsUsedOnceAndTheClosedChooserIgnoresLateTouches) {
    StartBattle();
    Drag(At(HandCards()[0]->transform()), SlotPoint(0));
    const quill::Vector2 up = DirButton("DirU");
    Tap(up);
    ASSERT_EQ(SlotCards(0).size(), 1u);
    const size_t hand = Deck()->HandPile.size();
    // Where the buttons were, and a stale finish: nothing is replayed.
    Tap(up);
    Tap(DirButton("DirD"));
    Hand()->choose->FinishDirChoose(HexDir::Down);
    Hand()->choose->FinishDirChoose();
    EXPECT_EQ(Deck()->expHexDir[0], HexDir::Up);
    EXPECT_EQ(SlotCards(0).size(), 1u);
    EXPECT_EQ(Deck()->HandPile.size(), hand);
}

TEST_F(HandSlot, StartingTheHerosRoundClosesTheChooserWithoutFinishingIt) {
    StartBattle();
    const CardPtr a = HandCards()[0]->card;
    Drag(At(HandCards()[0]->transform()), SlotPoint(0));
    ASSERT_TRUE(ChooserOpen());
    Tap("BottomArea/BtnBeginAction");
    EXPECT_FALSE(ChooserOpen());
    EXPECT_FALSE(Planning());
    // A choice now, or a slot's direction button, changes nothing while the hero acts.
    Hand()->choose->FinishDirChoose(HexDir::Up);
    Tap("BottomArea/Slot0/ChooseDirBtn");
    EXPECT_FALSE(ChooserOpen());
    EXPECT_EQ(Deck()->expHexDir[0], HexDir::None);
    EXPECT_TRUE(SlotCards(0).empty());
    // The dropped card never joins the plan being carried out.
    EXPECT_TRUE(RunUntil([&] { return Global::RoundType != RoundType::PlayerBegin || Planning(); }, 3000));
    EXPECT_TRUE(SlotCards(0).empty());
    EXPECT_EQ(Deck()->expHexDir[0], HexDir::None);
    EXPECT_TRUE(std::find(Deck()->HandPile.begin(), Deck()->HandPile.end(), a) != Deck()->HandPile.end() ||
                std::find(Deck()->DiscardPile.begin(), Deck()->DiscardPile.end(), a) != Deck()->DiscardPile.end());
}

TEST_F(HandSlot, ACardReplacedWhileCarriedEndsItsDragSafely) {
    StartBattle();
    Tap("BottomArea/Slot0/ChooseDirBtn");
    Tap(DirButton("DirU"));
    // Dropped on a slot with a direction: the hand is rebuilt under the finger.
    CardUI* carried = HandCards()[0];
    quill::Ref<CardUI> ref(carried);
    Drag(At(carried->transform()), SlotPoint(0));
    EXPECT_EQ(SlotCards(0).size(), 1u);
    EXPECT_EQ(Hand()->PickedCard(), nullptr);
    EXPECT_FALSE(Hand()->isPickingSth);
    Frames(1);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(CardObjectsInHand(), static_cast<int>(Deck()->HandPile.size()));

    // The hand is rebuilt while a card is carried (a drawn or twin card): no copy stays behind,
    // and the old object's drop finds nothing to put in.
    CardUI* next = HandCards()[0];
    const quill::Vector2 from = At(next->transform());
    Down(from);
    for (int i = 1; i <= 8; ++i) Move(from + (SlotPoint(0) - from) * (i / 8.f));
    GameUI::instance->ShowHandPile(Deck()->HandPile);
    Up(SlotPoint(0));
    Frames(1);
    EXPECT_EQ(SlotCards(0).size(), 1u);
    EXPECT_FALSE(Hand()->isPickingSth);
    EXPECT_EQ(CardObjectsInHand(), static_cast<int>(Deck()->HandPile.size()));
    // And the hand still plays.
    Drag(At(HandCards()[0]->transform()), SlotPoint(0));
    EXPECT_EQ(SlotCards(0).size(), 2u);
}

TEST_F(HandSlot, OnePickUpAtATimeAndNoDropUnderTheBottomMask) {
    StartBattle();
    ASSERT_GE(HandCards().size(), 2u);
    CardUI* a = HandCards()[0];
    CardUI* b = HandCards()[1];
    const quill::Vector3 bAt = b->transform()->position();
    Down(At(a->transform()), 0);
    Down(At(b->transform()), 1);
    EXPECT_EQ(Hand()->PickedCard(), a);
    for (int i = 1; i <= 6; ++i) Move(At(b->transform()) + quill::Vector2{0, -100.f * i}, 1);
    EXPECT_EQ(b->transform()->position().y, bAt.y);
    Up(At(b->transform()), 1);
    Up(At(a->transform()), 0);
    Frames(2);
    EXPECT_EQ(Hand()->PickedCard(), nullptr);
    EXPECT_EQ(CardObjectsInHand(), static_cast<int>(Deck()->HandPile.size()));

    // The mask comes up while a card is carried over a slot: the drop is ignored.
    Tap("BottomArea/Slot0/ChooseDirBtn");
    Tap(DirButton("DirU"));
    CardUI* c = HandCards()[0];
    const quill::Vector2 from = At(c->transform());
    Down(from);
    for (int i = 1; i <= 8; ++i) Move(from + (SlotPoint(0) - from) * (i / 8.f));
    GameUI::instance->SetContrlMaskBottom(true);
    Up(SlotPoint(0));
    EXPECT_TRUE(SlotCards(0).empty());
    EXPECT_EQ(CardObjectsInHand(), static_cast<int>(Deck()->HandPile.size()));
}

TEST_F(HandSlot, AHeldCardShowsItsTipsAndLeavingTheBandClosesThem) {
    StartBattle();
    CardUI* held = nullptr;
    std::string names;
    for (CardUI* c : HandCards()) {
        names += c->card->name + " ";
        if (KeyWordDescribe::KeyWordsOf(*c->card).size() == 1) held = c;
    }
    ASSERT_NE(held, nullptr) << names;
    const char* name = KeyWordDescribe::Name(KeyWordDescribe::KeyWordsOf(*held->card).front());
    const quill::Vector2 p = At(held->transform());
    Down(p);
    Frames(20);
    ASSERT_NE(Hand()->keyWord(), nullptr);
    EXPECT_EQ(Hand()->keyWord()->ShownCount(), 1);
    EXPECT_EQ(Hand()->keyWord()->KeyWordNameList[0]->text(), name);
    Move(p + quill::Vector2{0, -700});
    EXPECT_EQ(Hand()->keyWord()->ShownCount(), 0);
    Up(p + quill::Vector2{0, -700});
}

TEST_F(HandSlot, ASidewaysDragInTheBandStaysAndADragLaysOutNoHand) {
    StartBattle();
    CardUI* a = HandCards()[0];
    const quill::Vector3 rest = a->transform()->position();
    const quill::Vector2 from = At(a->transform());
    Down(from);
    const int layouts = Hand()->handLayouts();
    for (int i = 1; i <= 30; ++i) Move(from + quill::Vector2{8.f * i, 0});
    EXPECT_FALSE(a->aniIsInDrag);
    EXPECT_EQ(Hand()->handLayouts(), layouts);
    for (int i = 1; i <= 30; ++i) Move(from + quill::Vector2{240, -30.f * i});
    EXPECT_TRUE(a->aniIsInDrag);
    EXPECT_EQ(Hand()->handLayouts(), layouts);
    Up(from + quill::Vector2{240, -900});
    Frames(1);
    EXPECT_EQ(HandCards()[0], a);
    EXPECT_NEAR(a->transform()->position().x, rest.x, 0.01f);
    EXPECT_NEAR(a->transform()->position().y, rest.y, 0.01f);
    EXPECT_TRUE(SlotCards(0).empty() && SlotCards(1).empty());
}

// A fast run that draws nothing plans without faces: the slot still counts its cards, and the
// hand and slot rows come back as they stand once faces are turned on again.
TEST_F(HandSlot, WithoutFacesThePlanIsTheSameAndTheFacesComeBack) {
    StartBattle();
    GameBridge* bridge = GameBridge::instance;
    ASSERT_NE(bridge, nullptr);
    Onscreen::SetShown(false);
    bridge->SetSlotDir(0, HexDir::Up);
    bridge->DragHandCardIntoOperationSlot(0, 0, false);
    bridge->DragHandCardIntoOperationSlot(0, 0, false);
    bridge->UpdateHandPile();
    Frames(1);
    ASSERT_EQ(SlotCards(0).size(), 2u);
    auto rowCards = [this] {
        std::vector<CardUI*> out;
        for (quill::Transform* t : Slot(0)->slotPanel->children())
            if (quill::IsAlive(t->gameObject()))
                if (auto* ui = t->gameObject()->GetComponent<CardUI>()) out.push_back(ui);
        return out;
    };
    EXPECT_EQ(CardObjectsInHand(), 0);
    EXPECT_TRUE(rowCards().empty());
    EXPECT_EQ(Slot(0)->RowCount(), 2);
    EXPECT_TRUE(Slot(0)->reDirBtn->gameObject()->activeSelf());
    const float anchorY = Slot(0)->dropAnchor->localPosition().y;
    EXPECT_FLOAT_EQ(anchorY, Slot(0)->anchorBase + 2 * SlotUI::slotMoveUpOffest);

    Onscreen::SetShown(true);
    std::vector<CardPtr> shown;
    for (CardUI* ui : HandCards()) shown.push_back(ui->card);
    EXPECT_EQ(shown, std::vector<CardPtr>(Deck()->HandPile.begin(), Deck()->HandPile.end()));
    const std::vector<CardUI*> row = rowCards();
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0]->card, SlotCards(0)[0]);
    EXPECT_EQ(row[1]->card, SlotCards(0)[1]);
    EXPECT_FALSE(row[0]->additionManaCostUi->activeSelf());
    EXPECT_TRUE(row[1]->additionManaCostUi->activeSelf());
    EXPECT_EQ(Slot(0)->RowCount(), 2);
    EXPECT_TRUE(Slot(0)->isGotDir);
    EXPECT_FLOAT_EQ(Slot(0)->dropAnchor->localPosition().y, anchorY);
}

}  // namespace
}  // namespace battle_ui_test
