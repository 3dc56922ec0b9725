// Card objects of the building panels and the deck viewer, as the HUD asks for them.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/CardUI.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/DeckPanel.h"
#include "game/ui/GameUI.h"

quill::GameObject* GameUI::MakePanelCard(const CardPtr& card, quill::Transform* row, bool showPrice, bool inSmithy,
                                         bool selectable) {
    CardUIManager* cards = CardUIManager::instance;
    if (!card || !row || !cards) return nullptr;
    CardUI* ui = cards->InstantiateACard(card, row, showPrice, /*inUI=*/true, inSmithy, /*blocksRaycasts=*/selectable);
    return ui ? ui->gameObject() : nullptr;
}

void GameUI::OnPanelCardTapped(CardUI& card) {
    // Only the cards on offer in an open building panel are chosen; the deck viewer shows
    // panel cards too, and a tap there must not become the chest's or the fair's choice.
    quill::Transform* t = card.transform();
    bool onOffer = false;
    for (const quill::Ref<quill::Transform>& row : {chestCardPanel, buyCardPanel, removeCardPanel, upgradeCardPanel})
        if (row && t->parent() == row.Get() && row->gameObject()->activeInHierarchy()) onOffer = true;
    if (!onOffer) return;
    SelectingACard(card.gameObject(), card.card);
    if (card.IsInSmithy) SmithShowUpgradePreview(card.card);
}

void GameUI::OpenDeckViewer(const CardList* cards) {
    auto* viewer = deckPanelGo ? deckPanelGo->GetComponent<DeckPanel>() : nullptr;
    if (!viewer) return;
    static const CardList none;
    viewer->Open(cards ? *cards : none, Function{[this] { CloseDeckViewer(); }});
}

void GameUI::CloseDeckViewer() {
    // The viewer hides itself after its back callback.
    if (selectHighlight) selectHighlight->SetActive(false);
    if (goPanel) {
        goPanel->SetActive(true);
        goPanel = nullptr;
    }
}
