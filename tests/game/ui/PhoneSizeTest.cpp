// What a phone needs of the hand, the slots, the chooser, the tips and the deck viewer: no text
// under 36 reference pixels, and every touch target at least 144 on its short side.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardManager.h"
#include "game/ui/CardUI.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/DeckPanel.h"
#include "game/ui/GameUI.h"
#include "tests/game/ui/BattleUiTestSupport.h"

namespace battle_ui_test {
namespace {

class PhoneSize : public BattleUiTest {
protected:
    quill::Transform* CanvasRoot() { return quill::GameObject::Find("Canvas")->transform(); }
    void EachText(quill::Transform* root, const std::function<void(quill::Text*)>& fn) {
        for (quill::Text* t : root->gameObject()->GetComponentsInChildren<quill::Text>(true)) fn(t);
    }
    static quill::Vector2 Size(quill::Transform* t) {
        return t->gameObject()->GetComponent<quill::RectTransform>()->size();
    }
};

TEST_F(PhoneSize, TextIsAtLeast36AndTargetsAtLeast144) {
    StartBattle();
    CardManager* deck = CardManager::instance;
    while (deck->HandPile.size() < 10 && !deck->DrawDeckPile.empty()) deck->DrawCard();
    GameUI::instance->ShowHandPile(deck->HandPile);
    Hand()->OpenKeyWordDescr(HandCards()[0]->rect(), HandCards()[0]->card);
    quill::Transform* viewer = CanvasRoot()->Find("DeckPanel");
    viewer->gameObject()->GetComponent<DeckPanel>()->Open(*deck->oriDrawDeckPile, Function{});
    Tap("BottomArea/Slot0/ChooseDirBtn");
    quill::Canvas::ForceUpdateCanvases();

    int texts = 0;
    for (const char* root : {"BottomArea/Hand", "BottomArea/Slot0", "BottomArea/Slot1", "Choose", "DeckPanel",
                             "TopArea/WordsTipsPanel"}) {
        quill::Transform* t = CanvasRoot()->Find(root);
        ASSERT_NE(t, nullptr) << root;
        EachText(t, [&](quill::Text* text) {
            ++texts;
            EXPECT_GE(text->fontSize(), 36) << root << ": " << text->gameObject()->name() << " " << text->text();
        });
    }
    EXPECT_GT(texts, 100);

    for (const char* target : {"BottomArea/Slot0", "BottomArea/Slot1", "BottomArea/Slot0/ChooseDirBtn",
                               "BottomArea/Slot0/ReDirBtn", "Choose/ChoosePanel/DirU", "Choose/ChoosePanel/DirUL",
                               "Choose/ChoosePanel/DirUR", "Choose/ChoosePanel/DirD", "Choose/ChoosePanel/DirDL",
                               "Choose/ChoosePanel/DirDR"}) {
        const quill::Vector2 s = Size(CanvasRoot()->Find(target));
        EXPECT_GE(std::min(s.x, s.y), 144) << target;
    }
    // Hand cards: the front row shows whole cards side by side; the raised back row shows a
    // strip of each card above the front row.
    std::vector<CardUI*> cards = HandCards();
    ASSERT_EQ(cards.size(), 10u);
    const float pitch = cards[6]->transform()->localPosition().x - cards[5]->transform()->localPosition().x;
    const float strip = cards[0]->transform()->localPosition().y - cards[9]->transform()->localPosition().y;
    EXPECT_GE(pitch, 144);
    EXPECT_GE(strip, 144);
    for (CardUI* c : cards) EXPECT_LE(std::abs(c->transform()->localPosition().x) + CardUI::kFullSize.x / 2, 540) << c->card->name;
}

}  // namespace
}  // namespace battle_ui_test
