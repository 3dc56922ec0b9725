// The building panels of the HUD: the treasure chest, the card fair (buy and remove) and the
// smithy (preview and upgrade), their shared selection highlight and the deck viewer opened
// from them. Every choice goes to the round loop; the panels only show what it answers.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/Decisions.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Debuger.h"
#include "game/ui/GameUI.h"
#include "game/ui/GameUIParts.h"

using GameUIParts::ComponentAt;
using GameUIParts::ObjectAt;

namespace {
GameBridge* Bridge() { return GameBridge::instance; }

// Tests the whole chain of parents: a menu whose own flag is on still counts as not showing while
// the panel around it is closed.
bool Showing(const quill::Ref<quill::GameObject>& go) { return go && go->activeInHierarchy(); }

quill::Transform* TransformAt(quill::Transform* root, const char* path) {
    quill::GameObject* go = ObjectAt(root, path);
    return go ? go->transform() : nullptr;
}

// Waits a frame so the grid has placed its new children, then fits the list to them.
quill::Routine FitListHeight(quill::Ref<quill::Transform> content) {
    // The reference is taken by value and tested again after the wait, because the list may be
    // destroyed during that frame. Only the height is changed; the width keeps its present value.
    co_await quill::NextFrame{};
    auto* rect = content ? dynamic_cast<quill::RectTransform*>(content.Get()) : nullptr;
    auto* grid = content ? content->gameObject()->GetComponent<quill::GridLayoutGroup>() : nullptr;
    if (!rect || !grid) co_return;
    rect->SetSizeDelta({rect->sizeDelta().x, grid->preferredHeight()});
}

// A scrolling list starts at its top each time it is filled.
void ScrollToTop(quill::Transform* content) {
    if (auto* rect = dynamic_cast<quill::RectTransform*>(content)) rect->SetAnchoredPosition({0, 0});
}
}  // namespace

// Paths inside a panel start at that panel, not at the canvas. A missing panel leaves its inner
// references empty, and the opening methods test the ones they depend on and return false, so the
// hero does not wait on a panel that cannot show.
void GameUI::FindPanelParts(quill::Transform* root) {
    chestPanel = ObjectAt(root, "ChestPanel");
    if (quill::Transform* chest = chestPanel ? chestPanel->transform() : nullptr) {
        chestCardPanel = TransformAt(chest, "CardPanel");
        chestConfirmBtn = ComponentAt<quill::Button>(chest, "BtnConfirm");
        chestGiveupBtn = ComponentAt<quill::Button>(chest, "BtnGiveup");
        chestToDeckBtn = ComponentAt<quill::Button>(chest, "BtnDeck");
    }
    fairPanel = ObjectAt(root, "FairPanel");
    if (quill::Transform* fair = fairPanel ? fairPanel->transform() : nullptr) {
        l1Menu = ObjectAt(fair, "L1Menu");
        buyCardMenu = ObjectAt(fair, "BuyCardMenu");
        removeCardMenu = ObjectAt(fair, "RemoveCardMenu");
        buyCardPanel = TransformAt(fair, "BuyCardMenu/CardPanel");
        removeCardPanel = TransformAt(fair, "RemoveCardMenu/Scroll View/Viewport/Content");
        buyCardEntryBtn = ComponentAt<quill::Button>(fair, "L1Menu/BtnBuyCardEntry");
        removeCardEntryBtn = ComponentAt<quill::Button>(fair, "L1Menu/BtnRemoveCardEntry");
        closeFairBtn = ComponentAt<quill::Button>(fair, "L1Menu/BtnCloseFair");
        removeCardEntryBtnText = ComponentAt<quill::Text>(fair, "L1Menu/BtnRemoveCardEntry/Text");
        removeCardConfirmBtnText = ComponentAt<quill::Text>(fair, "RemoveCardMenu/BtnConfirm/Text");
        buyCardConfirmBtn = ComponentAt<quill::Button>(fair, "BuyCardMenu/BtnConfirm");
        buyCardBackBtn = ComponentAt<quill::Button>(fair, "BuyCardMenu/BtnBack");
        buyCardToDeckBtn = ComponentAt<quill::Button>(fair, "BuyCardMenu/BtnDeck");
        removeCardConfirmBtn = ComponentAt<quill::Button>(fair, "RemoveCardMenu/BtnConfirm");
        removeCardBackBtn = ComponentAt<quill::Button>(fair, "RemoveCardMenu/BtnBack");
    }
    smithyPanel = ObjectAt(root, "SmithyPanel");
    if (quill::Transform* smithy = smithyPanel ? smithyPanel->transform() : nullptr) {
        previewPanel = ObjectAt(smithy, "PreviewPanel");
        previewTips = ObjectAt(smithy, "Text");
        previewCardPanel = TransformAt(smithy, "PreviewPanel/PreviewCardPanel");
        upgradeCardPanel = TransformAt(smithy, "Scroll View/Viewport/Content");
        upgradeCardToDeckBtn = ComponentAt<quill::Button>(smithy, "BtnDeck");
        upgradeCardConfirmBtn = ComponentAt<quill::Button>(smithy, "BtnConfirm");
        closeSmithyBtn = ComponentAt<quill::Button>(smithy, "BtnCloseSmithy");
        upgradeCardConfirmBtnText = ComponentAt<quill::Text>(smithy, "BtnConfirm/Text");
    }
}

void GameUI::ConnectPanelButtons() {
    // Each button acts only while its own menu shows: a second tap that lands while the menu
    // closes, or after, does nothing.
    auto on = [this](const quill::Ref<quill::Button>& button, quill::Ref<quill::GameObject> menu, std::function<void()> fn) {
        if (!button) return;
        // The menu reference is copied into the listener now, so FindPanelParts must have run
        // before; a menu found later would not reach it, and the button would stay dead.
        button->onClick.Add([menu, fn = std::move(fn)] {
            if (Showing(menu)) fn();
        }, this);
    };
    on(chestConfirmBtn, chestPanel, [this] { ChestConfirm(); });
    on(chestGiveupBtn, chestPanel, [this] { FinishTreasure(); });
    on(chestToDeckBtn, chestPanel, [this] { OpenDeckFromPanel(chestPanel.Get()); });
    on(buyCardEntryBtn, l1Menu, [this] { SelectSaleCard(); });
    on(removeCardEntryBtn, l1Menu, [this] { SelectRemoveCard(); });
    on(closeFairBtn, l1Menu, [this] { FinishFair(); });
    on(buyCardConfirmBtn, buyCardMenu, [this] { BuyConfirm(); });
    on(buyCardBackBtn, buyCardMenu, [this] { BuyBack(); });
    // The buy menu guards the tap, but the object put away is the whole fair. The buy menu keeps
    // its own active flag and so is showing again as soon as `fairPanel` is.
    on(buyCardToDeckBtn, buyCardMenu, [this] { OpenDeckFromPanel(fairPanel.Get()); });
    on(removeCardConfirmBtn, removeCardMenu, [this] { RemoveConfirm(); });
    on(removeCardBackBtn, removeCardMenu, [this] { RemoveBack(); });
    on(upgradeCardToDeckBtn, smithyPanel, [this] { OpenDeckFromPanel(smithyPanel.Get()); });
    on(upgradeCardConfirmBtn, smithyPanel, [this] { UpgradeConfirm(); });
    on(closeSmithyBtn, smithyPanel, [this] { FinishSmithy(); });
}

// ---------------------------------------------------------------------------------------------
// Selection

namespace {
// Reparents only when needed but sets the sibling index on every call, unlike HighlightHome, which
// leaves a highlight already under the panel in its present order.
void ParentHighlight(quill::GameObject* highlight, quill::GameObject* under, int siblingIndex) {
    if (!highlight || !under) return;
    if (highlight->transform()->parent() != under->transform()) highlight->transform()->SetParent(under->transform());
    highlight->transform()->SetSiblingIndex(siblingIndex);
}
}  // namespace

void GameUI::ClearSelection() {
    panelSelectingGO = nullptr;
    panelSelecting = nullptr;
}

void GameUI::HideHighlight() {
    if (selectHighlight) selectHighlight->SetActive(false);
}

void GameUI::HighlightHome(quill::GameObject* panel) {
    if (!selectHighlight || !panel) return;
    if (selectHighlight->transform()->parent() != panel->transform()) ParentHighlight(selectHighlight.Get(), panel, 1);
}

// Empties a row before it is refilled. `highlightHome` must lie outside the row, or the highlight
// would be destroyed with the cards; one highlight serves all the panels, so losing it would end
// selection everywhere.
void GameUI::ClearPanelCards(quill::Transform* row, quill::GameObject* highlightHome) {
    if (!row) return;
    // The highlight may sit inside one of these cards: keep it out of their destruction.
    if (selectHighlight && selectHighlight->transform()->IsChildOf(row)) HighlightHome(highlightHome);
    for (quill::Transform* card : row->children()) quill::Destroy(card->gameObject());
}

// Records the choice that the confirm buttons act on later and moves the highlight to it. A dead
// object, an empty card or a missing highlight leaves the earlier selection as it was.
void GameUI::SelectingACard(quill::GameObject* cardObject, const CardPtr& card) {
    if (!quill::IsAlive(cardObject) || !card || !selectHighlight) return;
    panelSelectingGO = cardObject;
    panelSelecting = card;
    selectHighlight->SetActive(true);
    quill::Transform* hl = selectHighlight->transform();
    auto insideCard = [&] {
        // The parent is set first because the local values after it are relative to the card. They
        // wipe whatever offset, turn or scale the last place left behind. As a child of the card,
        // the highlight moves with it when the list scrolls.
        hl->SetParent(cardObject->transform(), false);
        hl->SetLocalPosition({0, 0, 0});
        hl->SetLocalRotation(quill::Quaternion::identity());
        hl->SetLocalScale({1, 1, 1});
        hl->SetAsFirstSibling();
    };
    if (Showing(fairPanel)) {
        // Cards on sale do not scroll, so the highlight stays a child of the menu and is only
        // moved over the card. That also keeps it clear of the card's destruction after a
        // purchase.
        if (!Showing(removeCardMenu)) {
            ParentHighlight(selectHighlight.Get(), buyCardMenu.Get(), 1);
            hl->SetPosition(cardObject->transform()->position());
        } else {
            insideCard();
        }
    } else if (Showing(smithyPanel)) {
        insideCard();
    } else {
        // The chest case: ShowTreasureCard has already brought the highlight under the chest
        // panel, so only its position changes.
        hl->SetPosition(cardObject->transform()->position());
    }
}

// ---------------------------------------------------------------------------------------------
// Treasure chest

bool GameUI::ShowTreasureCard(const CardList& cards) {
    // Both references are tested before anything changes, so a false answer leaves the HUD
    // untouched.
    if (!chestPanel || !chestCardPanel) return false;
    chestPanel->SetActive(true);
    HideHighlight();
    HighlightHome(chestPanel.Get());
    // The selection is dropped before the old cards go, so a confirm cannot act on a card from an
    // earlier chest.
    ClearSelection();
    ClearPanelCards(chestCardPanel.Get(), chestPanel.Get());
    chestOffer = cards;
    for (const CardPtr& card : cards) MakePanelCard(card, chestCardPanel.Get(), false, false);
    // Raised after the cards are in place, so a listener finds the panel active and `chestOffer`
    // filled.
    onBuildPanelOpened();
    return true;
}

// Confirming closes the chest in either case: with a selection the card is handed over first,
// without one a line is logged and the chest closes as if given up.
void GameUI::ChestConfirm() {
    if (panelSelecting) AddCardFormTreasure(panelSelecting);
    else Debuger::Log("还没选卡");
    FinishTreasure();
}

// Shared by the confirm button, the give-up button and CloseBuildPanels. The selection and the
// offer are cleared before the panel hides, so nothing of this chest is left for the next one.
void GameUI::FinishTreasure() {
    Decisions::Note("close");
    ClearSelection();
    chestOffer.clear();
    if (chestPanel) chestPanel->SetActive(false);
    HideHighlight();
    // Comes last, so the panel is already hidden and the selection empty when the round loop takes
    // over again.
    if (GameBridge* b = Bridge()) b->FinishInBuild();
}

// These four pass the card on and return the round loop's answer, with false also standing for no
// bridge. The buy, remove and upgrade confirms take false as a refusal and leave their panel as it
// is.
bool GameUI::AddCardFormTreasure(const CardPtr& card) { return Bridge() && Bridge()->AddCardFormTreasure(card); }
bool GameUI::AddCardFormFair(const CardPtr& card) { return Bridge() && Bridge()->AddCardFormFair(card); }
bool GameUI::RemoveCardFormFair(const CardPtr& card) { return Bridge() && Bridge()->RemoveCardFormFair(card); }
bool GameUI::UpgradeCardFormSmithy(const CardPtr& card) { return Bridge() && Bridge()->UpgradeCardFormSmithy(card); }

// ---------------------------------------------------------------------------------------------
// Card fair

bool GameUI::OpenFair() {
    // All three menus are required, because the fair moves between them by switching one off and
    // another on.
    if (!fairPanel || !l1Menu || !buyCardMenu || !removeCardMenu) return false;
    fairPanel->SetActive(true);
    HighlightHome(fairPanel.Get());
    HideHighlight();
    ClearSelection();
    l1Menu->SetActive(true);
    buyCardMenu->SetActive(false);
    removeCardMenu->SetActive(false);
    // Moves the gold display into the fair without changing its number, so the player sees it
    // beside the prices. FinishFair takes it back.
    UpdateGoldCount(-1, 1);
    onBuildPanelOpened();
    return true;
}

// The same cost appears on the entry button and on the confirm button, so both change together. A
// cost of 50 puts (金币:50) in smaller type on the second line of each.
void GameUI::UpdateCurrFairGoldCost(int gold) {
    const std::string g = std::to_string(gold);
    if (removeCardEntryBtnText) removeCardEntryBtnText->SetText("移除一张卡\n<size=40>(金币:" + g + ")</size>");
    if (removeCardConfirmBtnText) removeCardConfirmBtnText->SetText("移除\n<size=25>(金币:" + g + ")</size>");
}

// The menu is switched on before the round loop is told, so it is already showing if the cards
// arrive during that call.
void GameUI::SelectSaleCard() {
    if (l1Menu) l1Menu->SetActive(false);
    if (buyCardMenu) buyCardMenu->SetActive(true);
    if (GameBridge* b = Bridge()) b->SelectSalePanel();
    HighlightHome(buyCardMenu.Get());
}

// The one list built with `showPrice` set. The highlight and the selection are reset first because
// they may refer to cards about to be destroyed.
void GameUI::ShowFairSaleCard(const CardList& cards) {
    HideHighlight();
    ClearSelection();
    ClearPanelCards(buyCardPanel.Get(), buyCardMenu.Get());
    for (const CardPtr& card : cards) MakePanelCard(card, buyCardPanel.Get(), true, false);
}

void GameUI::BuyConfirm() {
    // Read before the call, so the object destroyed below is the one the player had selected.
    quill::GameObject* bought = panelSelectingGO.Get();
    if (!AddCardFormFair(panelSelecting)) {
        Debuger::Log("还没选卡");
        return;
    }
    Debuger::Log("选了一张卡");
    // The card leaves the offer; the selection stays, so the same card may be bought again.
    if (selectHighlight && bought && selectHighlight->transform()->IsChildOf(bought->transform()))
        HighlightHome(buyCardMenu.Get());
    if (bought) quill::Destroy(bought);
    HideHighlight();
}

void GameUI::BuyBack() {
    HideHighlight();
    if (l1Menu) l1Menu->SetActive(true);
    if (buyCardMenu) buyCardMenu->SetActive(false);
}

// Mirrors SelectSaleCard for the removal list, whose cards arrive through FairOwnCardList.
void GameUI::SelectRemoveCard() {
    if (l1Menu) l1Menu->SetActive(false);
    if (removeCardMenu) removeCardMenu->SetActive(true);
    if (GameBridge* b = Bridge()) b->SelectRemovePanel();
}

void GameUI::FairOwnCardList(const CardList& cards) {
    HideHighlight();
    ScrollToTop(removeCardPanel.Get());
    ClearSelection();
    ClearPanelCards(removeCardPanel.Get(), fairPanel.Get());
    for (const CardPtr& card : cards) MakePanelCard(card, removeCardPanel.Get(), false, false);
    // The height is fitted a frame later, since the grid has not placed the new cards yet. The
    // coroutine gets the reference itself, which it can test again after the wait.
    if (removeCardPanel) StartCoroutine(FitListHeight(removeCardPanel));
}

// The round loop decides first; on a refusal the card, the highlight and the selection stay, so
// the player can try again or choose another. In this list the highlight sits inside the selected
// card, so it has to move out before the card is destroyed.
void GameUI::RemoveConfirm() {
    quill::GameObject* removed = panelSelectingGO.Get();
    if (!RemoveCardFormFair(panelSelecting)) {
        Debuger::Log("还没选卡");
        return;
    }
    if (selectHighlight && removed && selectHighlight->transform()->IsChildOf(removed->transform()))
        HighlightHome(fairPanel.Get());
    Debuger::Log("选了一张卡");
    // The removed card is gone from the deck: a second confirm must not reach it.
    ClearSelection();
    if (removed) quill::Destroy(removed);
    HideHighlight();
}

// Brings the highlight back to the fair panel because it may still sit inside a card of the
// removal list, which is cleared at the next fill.
void GameUI::RemoveBack() {
    HighlightHome(fairPanel.Get());
    HideHighlight();
    ClearSelection();
    if (l1Menu) l1Menu->SetActive(true);
    if (removeCardMenu) removeCardMenu->SetActive(false);
}

void GameUI::FinishFair() {
    Decisions::Note("close");
    HighlightHome(fairPanel.Get());
    HideHighlight();
    ClearSelection();
    if (fairPanel) fairPanel->SetActive(false);
    // The gold display is a child of the fair by now and would stay hidden with it, so it goes
    // back to the top bar; -1 keeps the number.
    UpdateGoldCount(-1, 0);
    if (GameBridge* b = Bridge()) b->FinishInBuild();
}

// ---------------------------------------------------------------------------------------------
// Smithy

bool GameUI::OpenSmithy() {
    if (!smithyPanel || !upgradeCardPanel) return false;
    HighlightHome(smithyPanel.Get());
    smithyPanel->SetActive(true);
    // The hint and the preview share the smithy in turn: opening shows the hint, choosing a card
    // swaps in the preview, and a finished upgrade swaps back.
    if (previewTips) previewTips->SetActive(true);
    if (previewPanel) previewPanel->SetActive(false);
    GameBridge* b = Bridge();
    if (CardList* upgradable = b ? b->GetCanUpgrade() : nullptr) {
        const CardList cards = *upgradable;  // the deck's scratch list changes with the next query
        SmithyCanUpgradeCardList(cards);
    }
    UpdateGoldCount(-1, 2);
    onBuildPanelOpened();
    return true;
}

// The same steps as FairOwnCardList, but the cards are made with `inSmithy` set, which no other
// list does.
void GameUI::SmithyCanUpgradeCardList(const CardList& cards) {
    HideHighlight();
    ScrollToTop(upgradeCardPanel.Get());
    ClearSelection();
    ClearPanelCards(upgradeCardPanel.Get(), smithyPanel.Get());
    for (const CardPtr& card : cards) MakePanelCard(card, upgradeCardPanel.Get(), false, true);
    if (upgradeCardPanel) StartCoroutine(FitListHeight(upgradeCardPanel));
}

// A cost of 80 gives 升级 with (金币:80) in smaller type on the line below.
void GameUI::UpdateCurrSmithyGoldCost(int gold) {
    if (upgradeCardConfirmBtnText)
        upgradeCardConfirmBtnText->SetText("升级\n<size=25>(金币:" + std::to_string(gold) + ")</size>");
}

// Shows the chosen card followed by its upgraded form. Both are made not selectable, so a tap on
// the preview cannot replace the choice made in the list. A card with no upgrade is shown alone.
void GameUI::SmithShowUpgradePreview(const CardPtr& card) {
    if (!card) return;
    if (previewTips) previewTips->SetActive(false);
    if (previewPanel) previewPanel->SetActive(true);
    ClearPanelCards(previewCardPanel.Get(), smithyPanel.Get());
    if (!previewCardPanel) return;
    MakePanelCard(card, previewCardPanel.Get(), false, false, /*selectable=*/false);
    // The upgrade is a template: shown, never owned or put in a pile.
    if (Card* upgraded = card->Upgrade) MakePanelCard(CardPtr(CardPtr{}, upgraded), previewCardPanel.Get(), false, false, false);
}

void GameUI::UpgradeConfirm() {
    quill::GameObject* upgraded = panelSelectingGO.Get();
    if (!UpgradeCardFormSmithy(panelSelecting)) {
        Debuger::Log("还没选卡");
        return;
    }
    // Must come before the Destroy below, because in the smithy the highlight sits inside the
    // selected card.
    HighlightHome(smithyPanel.Get());
    Debuger::Log("选了一张卡");
    // The selected card was replaced by its upgrade: a second confirm must not reach it.
    ClearSelection();
    if (upgraded) quill::Destroy(upgraded);
    HideHighlight();
    if (previewPanel) previewPanel->SetActive(false);
    if (previewTips) previewTips->SetActive(true);
}

// Closes in the same order as the fair: the highlight goes home, the selection is dropped, the
// panel hides, the gold display returns to the top bar and the round loop is told last.
void GameUI::FinishSmithy() {
    Decisions::Note("close");
    HighlightHome(smithyPanel.Get());
    ClearSelection();
    if (smithyPanel) smithyPanel->SetActive(false);
    HideHighlight();
    UpdateGoldCount(-1, 0);
    if (GameBridge* b = Bridge()) b->FinishInBuild();
}

// A panel put away by OpenDeckFromPanel is inactive, so the answer is empty while the deck viewer
// covers it.
std::string GameUI::OpenBuildPanel() const {
    if (Showing(chestPanel)) return "chest";
    if (Showing(fairPanel)) return "fair";
    if (Showing(smithyPanel)) return "smithy";
    return {};
}

// Goes through the Finish methods instead of just hiding the panel, so the gold display and the
// round loop are dealt with as on a normal leave. At most one panel is closed per call.
bool GameUI::CloseBuildPanels() {
    if (Showing(chestPanel)) FinishTreasure();
    else if (Showing(fairPanel)) FinishFair();
    else if (Showing(smithyPanel)) FinishSmithy();
    else return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Deck viewer from a panel

void GameUI::OpenDeckFromPanel(quill::GameObject* panel) {
    // `goPanel` is stored before the panel is hidden so that the viewer knows where to return. The
    // panel is only deactivated, not finished: its cards stay in place and the round loop is not
    // told that the visit ended.
    goPanel = panel;
    HideHighlight();
    if (panel) panel->SetActive(false);
    GameBridge* b = Bridge();
    OpenDeckViewer(b ? b->GetDeck() : nullptr);
}
