/*
 * Handles one card slot of the planning phase: its stack background, its direction buttons and the
 * pointer events that put cards in or take the top one out. Init finds the parts by path, and each
 * use checks for a missing one. A press takes one of two courses, kept in tapPress_ and
 * isSlotPickingTime until OnPointerUp ends it: placing the card selected by tap, or lifting the
 * top card and removing it on release. Placement goes through CardUIManager and removal through
 * GameBridge, while fixedChildCount is the row count the visuals follow.
 */
#include "game/ui/SlotUI.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/ui/CardIcons.h"
#include "game/ui/CardUI.h"
#include "game/ui/CardUIManager.h"

namespace {
quill::GameObject* Child(quill::Transform* root, const char* path) {
    quill::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
template <class T>
T* At(quill::Transform* root, const char* path) {
    quill::GameObject* go = Child(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void SlotUI::Deserialize(const quill::ContentReader& r) { slotIndex = r.GetInt("slotIndex", slotIndex); }

void SlotUI::Awake() { Init(); }

void SlotUI::OnDestroy() {}

void SlotUI::Init() {
    // Keeps a repeated call from adding the button handlers twice and from reading anchorBase
    // again.
    if (inited_) return;
    inited_ = true;
    quill::Transform* t = transform();
    if (quill::GameObject* p = Child(t, "SlotPanel")) slotPanel = p->transform();
    if (quill::GameObject* a = Child(t, "Img/DropAnchor")) dropAnchor = a->transform();
    // The layout places the first card; the stack grows up from there.
    if (dropAnchor) anchorBase = dropAnchor->localPosition().y;
    slotBG = Child(t, "Img/Bg");
    additionManaUI = Child(t, "Img/Bg/AdditionManaCost");
    hint = Child(t, "Img/Hint");
    highlight = At<quill::Image>(t, "Img/Highlight");
    chooseDirBtn = At<quill::Button>(t, "ChooseDirBtn");
    reDirBtn = At<quill::Button>(t, "ReDirBtn");
    chooseDirTips = Child(t, "ChooseDirBtn/Tips");
    dirImg = At<quill::Text>(t, "ChooseDirBtn/DirImg");
    reDirImg = At<quill::Text>(t, "ReDirBtn/DirImg");
    if (chooseDirBtn) chooseDirBtn->onClick.Add([this] { OnDirButton(); }, this);
    if (reDirBtn) reDirBtn->onClick.Add([this] { OnDirButton(); }, this);
    Highlight(false);
}

void SlotUI::OnDirButton() {
    CardUIManager* m = CardUIManager::instance;
    // A direction can be chosen only while the round type is PlayerBegin and the manager is still
    // planning; otherwise the click does nothing.
    if (Global::RoundType != RoundType::PlayerBegin || !m || !m->IsPlanning()) return;
    m->ChooseSlotDir(slotIndex, FunctionParams{});
}

int SlotUI::RowCount() const { return fixedChildCount; }

void SlotUI::SetSlotBtnsState() {
    if (chooseDirBtn) chooseDirBtn->gameObject()->SetActive(true);
    if (reDirBtn) reDirBtn->gameObject()->SetActive(false);
}

// The two buttons are never on together: a count of 0 or 1 shows chooseDirBtn, 2 or more shows
// reDirBtn.
void SlotUI::ShowButtonsForCount(int count) {
    if (chooseDirBtn) chooseDirBtn->gameObject()->SetActive(count <= 1);
    if (reDirBtn) reDirBtn->gameObject()->SetActive(count > 1);
}

void SlotUI::SetSlotBgPosition() {
    // The background grows upwards with the stack, from the first card's place.
    const int n = fixedChildCount;
    if (auto* rt = slotBG ? slotBG->GetComponent<quill::RectTransform>() : nullptr) {
        // An empty slot keeps the size of a single row.
        const int rows = std::max(1, n);
        rt->SetSizeDelta({rt->sizeDelta().x, slotMoveUpOffest * rows + 16});
        // The centre rises by half of the added height so the bottom edge stays put. With three
        // rows the height is three steps plus 16 and the centre sits one step above anchorBase.
        rt->SetAnchoredPosition({rt->anchoredPosition().x, anchorBase + slotMoveUpOffest * (rows - 1) / 2});
    }
    if (additionManaUI) additionManaUI->SetActive(n >= 1);
    if (hint) hint->SetActive(n == 0);
}

// Puts both buttons back to the state without a direction; UpdateChooseDirBtnDir is the
// counterpart, and the two keep isGotDir in line with what is shown.
void SlotUI::ResetChooseDirBtn() {
    if (dirImg) dirImg->gameObject()->SetActive(false);
    if (reDirImg) reDirImg->SetText("");
    if (chooseDirTips) chooseDirTips->SetActive(true);
    if (chooseDirBtn)
        if (auto* img = chooseDirBtn->gameObject()->GetComponent<quill::Image>()) img->SetColor({0.29f, 0.35f, 0.47f, 1});
    isGotDir = false;
}

void SlotUI::UpdateChooseDirBtnDir(HexDir dir) {
    const UiIcon icon = CardIcons::Direction(dir);
    if (chooseDirBtn)
        if (auto* img = chooseDirBtn->gameObject()->GetComponent<quill::Image>()) img->SetColor({0.78f, 0.56f, 0.16f, 1});
    if (chooseDirTips) chooseDirTips->SetActive(false);
    if (dirImg) {
        dirImg->gameObject()->SetActive(true);
        dirImg->SetText(icon.glyph);
    }
    if (reDirImg) reDirImg->SetText(icon.glyph);
    isGotDir = true;
}

void SlotUI::Highlight(bool on) {
    if (highlight) highlight->gameObject()->SetActive(on);
}

void SlotUI::OnPointerEnter(quill::PointerEventData& e) {
    CardUIManager* m = CardUIManager::instance;
    CardUI* picked = m ? m->PickedCard() : nullptr;
    // Only a card being dragged may claim the slot, and not while the slot is showing its own top
    // card.
    if (!picked || !e.dragging || isSlotPickingTime) return;
    if (e.pointerDrag && e.pointerDrag->name() == "TouchPad") return;
    // The picked card itself records that it is over a slot and which anchor belongs to it;
    // OnPointerExit takes the flag back.
    picked->isAboveSlot = true;
    picked->slotAnchor = dropAnchor;
    Highlight(true);
}

void SlotUI::OnPointerExit(quill::PointerEventData& e) {
    Highlight(false);
    CardUIManager* m = CardUIManager::instance;
    CardUI* picked = m ? m->PickedCard() : nullptr;
    if (!picked || !e.dragging) return;
    picked->isAboveSlot = false;
}

void SlotUI::OnDrop(quill::PointerEventData& e) {
    // Comes before the checks, so the highlight goes out even when the drop is refused.
    Highlight(false);
    CardUIManager* m = CardUIManager::instance;
    if (!m || isSlotPickingTime) return;
    if (e.pointerDrag && e.pointerDrag->name() == "TouchPad") return;
    CardUI* dropped = m->PickedCard();
    // The object being dragged must be the picked card itself; a drop of anything else is ignored.
    if (!dropped || e.pointerDrag.Get() != dropped->gameObject()) return;
    m->PlaceCardInSlot(slotIndex, dropped);
}

void SlotUI::OnPointerDown(quill::PointerEventData& e) {
    CardUIManager* m = CardUIManager::instance;
    if (!m || !m->IsPlanning()) return;
    // Decided at the press and kept for the release: with a card selected by tap, this press
    // places that card and doesn't lift the top one.
    tapPress_ = m->TapSelected() != nullptr;
    if (tapPress_ || fixedChildCount < 1 || !slotPanel) return;
    // Show the top card in full above the stack while the slot is held.
    quill::Transform* row = slotPanel.Get();
    CardUI* top = nullptr;
    // Walks from the last child, the top of the stack, downwards, passing over destroyed objects
    // still listed in the row and children without a CardUI.
    for (int i = row->childCount() - 1; i >= 0 && !top; --i)
        if (quill::IsAlive(row->GetChild(i)->gameObject())) top = row->GetChild(i)->gameObject()->GetComponent<CardUI>();
    if (!top) return;
    isSlotPickingTime = true;
    pointerTempPos = e.position;
    pickCard = top;
    top->ClearFullAttribute();
    top->ChangeToFull();
    // Without an anchor the card is shown 125 above the row's origin.
    const quill::Vector3 a = dropAnchor ? dropAnchor->localPosition() : quill::Vector3{};
    top->transform()->SetLocalPosition({a.x, a.y + 125, 0});
}

void SlotUI::OnPointerUp(quill::PointerEventData&) {
    CardUIManager* m = CardUIManager::instance;
    if (tapPress_) {
        tapPress_ = false;
        // The selection is looked up again, since it may have been dropped between press and
        // release.
        if (m && m->TapSelected()) m->PlaceCardInSlot(slotIndex, m->TapSelected());
        return;
    }
    if (!isSlotPickingTime) return;
    // Cleared before any of the returns below, or the slot would go on refusing hovers and drops.
    isSlotPickingTime = false;
    CardManager* deck = CardManager::instance;
    // The hero's round began while the slot was held: the card stays, shown as it was.
    if (!m || !m->IsPlanning()) {
        // Redraws the slot from the deck's own list and direction, which puts the lifted card back
        // in its place.
        if (m && deck && slotIndex < static_cast<int>(deck->opeartionSlots.size()))
            m->UpdateOperationSlotUI(slotIndex, deck->opeartionSlots[slotIndex], deck->expHexDir[slotIndex]);
        return;
    }
    if (CardUI* shown = pickCard.Get(); shown && quill::IsAlive(shown->gameObject())) quill::Destroy(shown->gameObject());
    pickCard = nullptr;
    // The count is lowered here, along with the destroyed card object, and never goes below 0.
    fixedChildCount = std::max(0, fixedChildCount - 1);
    GameBridge* bridge = GameBridge::instance;
    if (!deck || !bridge || slotIndex < 0 || slotIndex >= static_cast<int>(deck->opeartionSlots.size())) return;
    // The size is cast before subtracting, so an empty slot gives -1 and nothing is removed. With
    // three cards the index is 2, the top one.
    const int last = static_cast<int>(deck->opeartionSlots[slotIndex].size()) - 1;
    if (last >= 0) bridge->RemoveCardFormOperationSlot(slotIndex, last);
}
