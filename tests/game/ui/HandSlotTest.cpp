// The hand and the operation slots played by pointer alone on a real battle scene: drag and
// tap plans, taking cards back, and the ways a quick or second touch must not break the plan.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/cards/CardManager.h"
#include "game/foundations/Global.h"
#include "game/ui/CardUI.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/ChooseInst.h"
#include "game/ui/GameUI.h"
#include "game/ui/SlotUI.h"
#include "game/units/PlayerControl.h"
#include "game/enemies/UnitManager.h"
#include "game/board/BaseHex.h"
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

}  // namespace
}  // namespace battle_ui_test
