// Card objects of the building panels and the deck viewer, as the HUD asks for them.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GameUI.h"

quill::GameObject* GameUI::MakePanelCard(const CardPtr& card, quill::Transform* row, bool showPrice, bool inSmithy,
                                         bool selectable) {
    if (!card || !row) return nullptr;
    quill::GameObject* go = quill::GameObject::Create("Card", row);
    auto* rect = go->AddComponent<quill::RectTransform>();
    rect->SetSizeDelta({200, 290});
    go->AddComponent<quill::Image>()->SetColor({0.85f, 0.8f, 0.7f, 1});
    quill::GameObject* label = quill::GameObject::Create("Text", go->transform());
    label->AddComponent<quill::RectTransform>()->SetSizeDelta({200, 290});
    auto* text = label->AddComponent<quill::Text>();
    text->SetFontSize(36);
    text->SetRaycastTarget(false);
    text->SetText(showPrice ? card->name + "\n" + std::to_string(card->price) : card->name);
    if (selectable) {
        auto* button = go->AddComponent<quill::Button>();
        quill::Ref<quill::GameObject> self = go;
        button->onClick.Add([this, self, card, inSmithy] {
            SelectingACard(self.Get(), card);
            if (inSmithy) SmithShowUpgradePreview(card);
        }, this);
    }
    return go;
}

void GameUI::OpenDeckViewer(const CardList* /*cards*/) {
    if (!deckPanelGo) return;
    deckPanelGo->SetActive(true);
    if (auto* back = deckPanelGo->transform()->Find("BtnBack"))
        if (auto* button = back->gameObject()->GetComponent<quill::Button>()) {
            button->onClick.RemoveOwner(this);
            button->onClick.Add([this] { CloseDeckViewer(); }, this);
        }
}

void GameUI::CloseDeckViewer() {
    if (deckPanelGo) deckPanelGo->SetActive(false);
    if (selectHighlight) selectHighlight->SetActive(false);
    if (goPanel) {
        goPanel->SetActive(true);
        goPanel = nullptr;
    }
}
