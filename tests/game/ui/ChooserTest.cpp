// The direction chooser under the finger: press, slide and release over its buttons.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/cards/CardManager.h"
#include "game/ui/CardUI.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/ChooseInst.h"
#include "tests/game/ui/BattleUiTestSupport.h"

namespace battle_ui_test {
namespace {

// Checks how a press, slide and release on the chooser's six buttons become a slot's direction.
// Each test opens the chooser through a slot, by its direction button or by a dropped card, then
// reads CardManager's expHexDir for that slot. Btn turns a button name into a screen point, Slide
// strings such points into one gesture, and Scale reads a button's size afterwards. A battle has
// to be started first, since the chooser and the slots belong to its scene.
class Chooser : public BattleUiTest {
protected:
    quill::Vector2 Btn(const char* name) { return At(std::string("Choose/ChoosePanel/") + name); }
    float Scale(const char* name) {
        return Hand()->choose->choosePanel->transform()->Find(name)->localScale().x;
    }
    /// Presses on the first button, slides over the others in order, releases on the last.
    void Slide(std::initializer_list<const char*> names) {
        auto it = names.begin();
        Down(Btn(*it));
        // Four steps per pair, at 1/4, 2/4, 3/4 and the full distance, so the finger lands exactly
        // on each button's point. With a single name the loop does not run, and the press and
        // release share one button.
        for (++it; it != names.end(); ++it)
            for (int i = 1; i <= 4; ++i) Move(Btn(*(it - 1)) + (Btn(*it) - Btn(*(it - 1))) * (i / 4.f));
        Up(Btn(*(names.end() - 1)));
    }
};

TEST_F(Chooser, OnlyTheLastButtonTouchedCountsAndEveryOtherReturnsToNormal) {
    StartBattle();
    struct Case {
        std::initializer_list<const char*> path;
        HexDir dir;
    } cases[] = {
        {{"DirU", "DirUR"}, HexDir::RightUp},
        {{"DirDL", "DirD", "DirDR"}, HexDir::RightDown},
        {{"DirUL"}, HexDir::LeftUp},
    };
    for (const Case& c : cases) {
        Tap("BottomArea/Slot0/ChooseDirBtn");
        ASSERT_TRUE(ChooserOpen());
        // The arrows around the hero light what is under the finger.
        Down(Btn(*c.path.begin()));
        ASSERT_NE(Hand()->choose->dirMap.Get(), nullptr);
        EXPECT_TRUE(Hand()->choose->dirMap->gameObject()->activeSelf());
        // This release already settles a direction and closes the chooser, so the slot's button is
        // tapped again before the slide.
        Up(Btn(*c.path.begin()));
        Tap("BottomArea/Slot0/ChooseDirBtn");
        Slide(c.path);
        EXPECT_FALSE(ChooserOpen());
        EXPECT_EQ(CardManager::instance->expHexDir[0], c.dir);
        for (const char* n : {"DirU", "DirUL", "DirUR", "DirD", "DirDL", "DirDR"}) EXPECT_EQ(Scale(n), 1.f) << n;
    }
}

TEST_F(Chooser, AReleaseAwayFromTheButtonsRepeatsThePreviousChoice) {
    StartBattle();
    // Before any button was touched, such a release leaves the chooser open.
    Tap("BottomArea/Slot1/ChooseDirBtn");
    Tap("Choose/ChoosePanel/Bg");
    EXPECT_TRUE(ChooserOpen());
    Tap(Btn("DirD"));
    EXPECT_EQ(CardManager::instance->expHexDir[1], HexDir::Down);

    Tap("BottomArea/Slot0/ChooseDirBtn");
    Tap("Choose/ChoosePanel/Bg");
    EXPECT_FALSE(ChooserOpen());
    // Slot 0 was never given a direction, so Down can only come from the choice made for slot 1:
    // the slots share the remembered choice.
    EXPECT_EQ(CardManager::instance->expHexDir[0], HexDir::Down);
}

TEST_F(Chooser, TheDroppedCardEntersOnlyAfterTheDirectionIsStored) {
    StartBattle();
    HexDir dirWhenAdded = HexDir::None;
    // The callback reads the direction at the moment the card enters; had the card gone in first,
    // it would still see None.
    CardManager::instance->onAddCardToSlot.Add(
        [&](const ParamList&) { dirWhenAdded = CardManager::instance->expHexDir[0]; }, this);
    Drag(At(HandCards()[0]->transform()), At("BottomArea/Slot0"));
    Tap(Btn("DirDR"));
    EXPECT_EQ(dirWhenAdded, HexDir::RightDown);
    // The callback holds a reference to a local variable, so it has to go before the test returns.
    CardManager::instance->onAddCardToSlot.RemoveOwner(this);
}

}  // namespace
}  // namespace battle_ui_test
