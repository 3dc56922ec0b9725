/*
 * Keeps the card objects on screen in step with the deck. Each hand or slot update clears what was
 * there and builds it anew from the list it is given, or keeps the list for later while the
 * interface is not shown. A card played on a slot goes through PlaceCardInSlot, waits in the
 * chooser if the slot has no direction, and reaches GameBridge in CommitToSlot, after which the
 * hand is rebuilt. Picks and tap selections can start only while IsPlanning holds, and the hero's
 * round undoes those still in progress.
 */
#include "game/ui/CardUIManager.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/CardManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/Global.h"
#include "game/ui/CardUI.h"
#include "game/ui/ChooseInst.h"
#include "game/ui/GameUI.h"
#include "game/ui/KeyWordDescribe.h"
#include "game/ui/Onscreen.h"
#include "game/ui/SlotUI.h"

namespace {
// Depth-first, hidden objects included: the placeholder and the chooser's panel start hidden.
quill::Transform* FindUnder(quill::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    for (quill::Transform* c : root->children()) {
        if (c->gameObject()->name() == name) return c;
        if (quill::Transform* t = FindUnder(c, name)) return t;
    }
    return nullptr;
}
quill::Transform* Named(const char* name) {
    // The engine's own lookup comes first; if it finds nothing, everything below Canvas is walked,
    // which also reaches hidden objects.
    if (quill::GameObject* go = quill::GameObject::Find(name)) return go->transform();
    quill::GameObject* canvas = quill::GameObject::Find("Canvas");
    return canvas ? FindUnder(canvas->transform(), name) : nullptr;
}
// Tells cards from other children of a row, such as the placeholder. An object for which IsAlive
// is false takes no index and no place.
bool IsCardObject(quill::Transform* t) {
    return t && quill::IsAlive(t->gameObject()) && t->gameObject()->GetComponent<CardUI>();
}
}  // namespace

void CardUIManager::Awake() { instance = this; }

// The shared pointer is cleared only if it still names this object, since a later instance may
// have replaced it in Awake. The bridge's handlers capture a bare `this`, so they must not outlive
// it.
void CardUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (GameBridge* bridge = GameBridge::instance) {
        bridge->onPlayerBegin.RemoveOwner(this);
        bridge->evenPlayerBeginEnter.RemoveOwner(this);
    }
}

void CardUIManager::Start() {
    FindParts();
    if (GameBridge* bridge = GameBridge::instance) {
        bridge->onPlayerBegin.Add([this](const ParamList&) { OnHeroRoundStarts(); }, this);
        // The hand is the player's from the moment the cards are drawn until the action button.
        bridge->evenPlayerBeginEnter.Add([this](const ParamList&) { planning_ = true; }, this);
    }
}

// ShowHandPile and UpdateOperationSlotUI call this too, because either may be reached before
// Start. The flag is set before the search, so a missing part is logged once and not looked for
// again.
void CardUIManager::FindParts() {
    if (found_) return;
    found_ = true;
    bottomArea = Named("BottomArea");
    hand = Named("Hand");
    // The placeholder waits hidden, where a search of the active objects cannot see it.
    if (bottomArea) placeholderer = bottomArea->Find("HandPlaceholder");
    picking = Named("Picking");
    topArea = Named("TopArea");
    if (quill::Transform* c = Named("Choose")) choose = c->gameObject()->GetComponent<ChooseInst>();
    if (quill::Transform* s = Named("Slot0")) slot0 = s->gameObject()->GetComponent<SlotUI>();
    if (quill::Transform* s = Named("Slot1")) slot1 = s->gameObject()->GetComponent<SlotUI>();
    if (slot1) slot1->slotIndex = 1;
    // A layout without one of these still plays; the player is only missing that part.
    const std::pair<const char*, bool> parts[] = {{"Canvas/BottomArea/Hand", static_cast<bool>(hand)},
                                                  {"Canvas/Picking", static_cast<bool>(picking)},
                                                  {"Canvas/BottomArea/HandPlaceholder", static_cast<bool>(placeholderer)},
                                                  {"Canvas/Choose", static_cast<bool>(choose)},
                                                  {"Canvas/BottomArea/Slot0", static_cast<bool>(slot0)},
                                                  {"Canvas/BottomArea/Slot1", static_cast<bool>(slot1)}};
    for (const auto& [path, present] : parts)
        if (!present) Debuger::LogError(std::string("界面缺少: ") + path);
    if (placeholderer) placeholderer->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Hand

void CardUIManager::BuildWaitingFaces() {
    if (handWaiting_) {
        // Dropped before the call, because ShowHandPile sets it again if the interface is still
        // not shown.
        handWaiting_ = false;
        ShowHandPile(std::exchange(waitingHand_, {}));
    }
    for (int slot = 0; slot < 2; ++slot) {
        if (!slotWaiting_[slot]) continue;
        slotWaiting_[slot] = false;
        // Only the faces: the slot's buttons and direction already show its state.
        const CardList cards = std::exchange(waitingSlot_[slot], {});
        // These cards were already counted when they came in without faces. Clearing first resets
        // the count and the drop point, so a slot of three ends at three, not six.
        SlotCardInstanceClear(slot);
        for (const CardPtr& c : cards) InstantiateASlotCard(slot, c, HexDir::None);
    }
}

// The old objects go in either case. While faces are off only the latest list is kept: a second
// call replaces the first.
void CardUIManager::ShowHandPile(const CardList& cards) {
    FindParts();
    DestroyAllHandCards();
    if (!Onscreen::Shown()) {
        handWaiting_ = true;
        waitingHand_ = cards;
        return;
    }
    for (const CardPtr& c : cards)
        if (c) InstantiateAHandCard(c);
    LayoutHand();
}

CardUI* CardUIManager::InstantiateAHandCard(const CardPtr& card) {
    if (!hand) return nullptr;
    CardUI* ui = CardUI::Build(card, hand.Get(), 1, false, true);
    if (!ui) return nullptr;
    fixHandInstCount += 1;
    return ui;
}

// A carried card may hang under `picking`, where the loop over the hand's children would miss it,
// so it is handled first. Ending its pick also clears isPickingSth, which would otherwise block
// the next BeginPick.
void CardUIManager::DestroyAllHandCards() {
    // A carried card goes too: it would otherwise stay on screen as a second copy.
    if (CardUI* carried = picked_.Get()) {
        EndPick(carried);
        DeactivePlaceHolder();
        if (quill::IsAlive(carried->gameObject())) quill::Destroy(carried->gameObject());
    }
    if (hand)
        for (quill::Transform* t : std::vector<quill::Transform*>(hand->children()))
            if (IsCardObject(t)) quill::Destroy(t->gameObject());
    tapSelected_ = nullptr;
    fixHandInstCount = 0;
}

// Counts cards only, so this is not a sibling index: with children card, placeholder, card, the
// last has index 1. A card moved under `picking` gives -1.
int CardUIManager::HandIndexOf(const CardUI* card) const {
    if (!hand || !card) return -1;
    int i = 0;
    for (quill::Transform* t : hand->children()) {
        if (!IsCardObject(t)) continue;
        if (t == card->transform()) return i;
        ++i;
    }
    return -1;
}

// Only the last kRowCards items form the front row. With seven, items 0 and 1 go to the back row
// and 2 to 6 to the front; with five or fewer the back row is empty.
void CardUIManager::LayoutHand() {
    if (!hand) return;
    ++handLayouts_;
    // The placeholder keeps a carried card's place, so it counts as a card here.
    std::vector<quill::Transform*> items;
    for (quill::Transform* t : hand->children())
        if (IsCardObject(t) || (t == placeholderer.Get() && t->gameObject()->activeSelf())) items.push_back(t);
    const int n = static_cast<int>(items.size());
    const int front = std::min(n, kRowCards);
    const int back = n - front;
    auto* handRect = hand->gameObject()->GetComponent<quill::RectTransform>();
    const float bottom = handRect ? -handRect->size().y / 2 : -240;
    const float frontY = bottom + CardUI::kFullSize.y / 2 + 12;
    const float pitch = CardUI::kFullSize.x + kCardGap;
    auto place = [&](int i, int inRow, int rowCount, float y) {
        // Centres the row on x = 0: five cards sit at -2, -1, 0, 1 and 2 pitches, two cards at
        // -0.5 and 0.5.
        const float x = (inRow - (rowCount - 1) / 2.f) * pitch;
        quill::Transform* t = items[i];
        float rise = 0;
        if (auto* ui = t->gameObject()->GetComponent<CardUI>(); ui && ui->IsTapSelected()) rise = kTapRise;
        t->SetLocalPosition({x, y + rise, 0});
        t->SetLocalScale({1, 1, 1});
    };
    for (int i = 0; i < back; ++i) place(i, i, back, frontY + kBackRowRise);
    for (int i = back; i < n; ++i) place(i, i - back, front, frontY);
}

// ---------------------------------------------------------------------------------------------
// Panels

CardUI* CardUIManager::InstantiateACard(const CardPtr& card, quill::Transform* parent, bool showPrice, bool inUI,
                                        bool inSmithy, bool blocksRaycasts) {
    CardUI* ui = CardUI::Build(card, parent, 1, inUI, blocksRaycasts);
    if (!ui) return nullptr;
    ui->ShowPriceUI(showPrice);
    ui->IsInSmithy = inSmithy;
    return ui;
}

// ---------------------------------------------------------------------------------------------
// Slots

SlotUI* CardUIManager::Slot(int slot) const {
    if (slot != 0 && slot != 1) {
        Debuger::LogError("卡槽序号错误: " + std::to_string(slot));
        return nullptr;
    }
    return slot == 0 ? slot0.Get() : slot1.Get();
}

// Each added card raises dropAnchor and the count, so both are reset along with the objects.
// Otherwise the next cards would start too high and the first could get the extra-mana mark.
void CardUIManager::SlotCardInstanceClear(int slot) {
    SlotUI* s = Slot(slot);
    if (!s) return;
    if (s->slotPanel)
        for (quill::Transform* t : std::vector<quill::Transform*>(s->slotPanel->children()))
            if (IsCardObject(t)) quill::Destroy(t->gameObject());
    // The card shown while the slot is held sits outside the row.
    if (CardUI* shown = s->pickCard.Get(); shown && quill::IsAlive(shown->gameObject())) quill::Destroy(shown->gameObject());
    s->pickCard = nullptr;
    s->isSlotPickingTime = false;
    if (s->dropAnchor) {
        const quill::Vector3 p = s->dropAnchor->localPosition();
        s->dropAnchor->SetLocalPosition({p.x, s->anchorBase, p.z});
    }
    s->fixedChildCount = 0;
}

void CardUIManager::InstantiateASlotCard(int slot, const CardPtr& card, HexDir /*dir*/) {
    SlotUI* s = Slot(slot);
    if (!s || !s->slotPanel || !card) return;
    // Read before the count goes up: of three cards the first gets false and the other two true,
    // unless HideManaSign is set.
    const bool extraMana = !HideManaSign && s->fixedChildCount >= 1;
    // Without faces the slot still counts its cards and raises its drop point for each.
    CardUI* ui = nullptr;
    if (Onscreen::Shown()) {
        ui = CardUI::Build(card, s->slotPanel.Get(), 1, false, false);
        if (!ui) return;
    }
    s->fixedChildCount += 1;
    if (ui) ui->ChangeToHalf();
    // The card takes the anchor's position first and the anchor moves afterwards, so the first
    // card lies at the base, the second one step up and the third two.
    if (s->dropAnchor) {
        if (ui) ui->transform()->SetPosition(s->dropAnchor->position());
        const quill::Vector3 p = s->dropAnchor->localPosition();
        s->dropAnchor->SetLocalPosition({p.x, p.y + SlotUI::slotMoveUpOffest, p.z});
    }
    if (ui) ui->ShowAdditionMana(extraMana);
}

void CardUIManager::InstantiateASlotDir(int slot, HexDir dir) {
    SlotUI* s = Slot(slot);
    if (!s) return;
    if (dir == HexDir::None) s->ResetChooseDirBtn();
    else s->UpdateChooseDirBtnDir(dir);
}

void CardUIManager::SetSlotBtnsState(int slot) {
    if (SlotUI* s = Slot(slot)) s->SetSlotBtnsState();
}

void CardUIManager::SetSlotBGPosition(int slot) {
    if (SlotUI* s = Slot(slot)) s->SetSlotBgPosition();
}

void CardUIManager::ResetAllSlotDir() {
    for (int i = 0; i < 2; ++i)
        if (SlotUI* s = Slot(i)) s->ResetChooseDirBtn();
}

// Clearing comes before adding, because InstantiateASlotCard continues from the current count and
// anchor. The direction is applied before isGotDir is read, so the buttons follow the state after
// that change.
void CardUIManager::UpdateOperationSlotUI(int slot, const CardList& cards, HexDir resetDir) {
    FindParts();
    SlotUI* s = Slot(slot);
    if (!s) return;
    SlotCardInstanceClear(slot);
    InstantiateASlotDir(slot, resetDir);
    if (!Onscreen::Shown()) {
        // Slot has already turned away any index but 0 and 1, so these two-element arrays stay in
        // range. The loop below still runs, to keep the count and drop point right until the faces
        // are built.
        slotWaiting_[slot] = true;
        waitingSlot_[slot] = cards;
    }
    for (const CardPtr& c : cards) InstantiateASlotCard(slot, c, resetDir);
    if (s->isGotDir) s->ShowButtonsForCount(static_cast<int>(cards.size()));
    else s->SetSlotBtnsState();
    s->SetSlotBgPosition();
}

void CardUIManager::ChooseSlotDir(int slot, FunctionParams completion) {
    if (!Slot(slot)) return;
    if (!choose) return;  // named once when the layout was read
    choose->StartDirChoose(slot, std::move(completion));
}

// The parent is set first because the sibling index is taken among the hand's children. A negative
// index, such as the -1 of HandIndexOf, becomes 0.
void CardUIManager::ActivePlaceHolder(int index) {
    if (!placeholderer || !hand) return;
    placeholderer->SetParent(hand.Get(), false);
    placeholderer->gameObject()->SetActive(true);
    placeholderer->SetSiblingIndex(std::max(0, index));
}

void CardUIManager::DeactivePlaceHolder() {
    if (!placeholderer) return;
    placeholderer->gameObject()->SetActive(false);
    if (bottomArea && placeholderer->parent() == hand.Get()) placeholderer->SetParent(bottomArea.Get(), false);
}

// ---------------------------------------------------------------------------------------------
// Keyword tips

KeyWordDescribe* CardUIManager::keyWord() const { return keyWord_.Get(); }

void CardUIManager::OpenKeyWordDescr(quill::RectTransform* cardRect, const CardPtr& card) {
    // The panel is made on first use and then reused for later cards.
    if (!keyWord_) {
        const auto* tpl = quill::Resources::Load<quill::Template>("Prefabs/Card/WordsTipsPanel");
        quill::Transform* parent = topArea ? topArea.Get() : (hand ? hand->root() : nullptr);
        if (!tpl || !parent) return;
        quill::GameObject* go = quill::Instantiate(tpl, parent);
        std::string n = go->name();
        if (auto at = n.find("(Clone)"); at != std::string::npos) n.erase(at);
        go->SetName(n);
        go->transform()->SetSiblingIndex(1);
        keyWord_ = go->GetComponent<KeyWordDescribe>();
        if (!keyWord_) return;
    }
    keyWord_->SetKeyWord(cardRect, card);
}

void CardUIManager::CloseKeyWordDescr() {
    if (keyWord_) keyWord_->Close();
}

// ---------------------------------------------------------------------------------------------
// The one pick-up

bool CardUIManager::IsPlanning() const {
    // planning_ is true from evenPlayerBeginEnter until OnHeroRoundStarts. The round type must
    // agree as well, and an active bottom mask blocks the player; with no GameUI or no mask that
    // last test passes.
    if (!planning_ || Global::RoundType != RoundType::PlayerBegin) return false;
    GameUI* ui = GameUI::instance;
    return !(ui && ui->controlMaskBottom && ui->controlMaskBottom->activeInHierarchy());
}

// Takes one card at a time, and only one that is in the hand, so panel and slot cards are refused.
// Another card's tap selection is dropped; the picked card keeps its own.
bool CardUIManager::BeginPick(CardUI* card, int pointerId) {
    if (!card || isPickingSth || !IsPlanning() || HandIndexOf(card) < 0) return false;
    if (tapSelected_ && tapSelected_.Get() != card) ToggleTapSelection(tapSelected_.Get());
    picked_ = card;
    pickPointer_ = pointerId;
    isPickingSth = true;
    return true;
}

// Does nothing unless this card is the one picked, so a late or repeated call cannot end another
// card's pick. The object itself is not moved.
void CardUIManager::EndPick(CardUI* card) {
    if (!card || picked_.Get() != card) return;
    picked_ = nullptr;
    pickPointer_ = -1;
    isPickingSth = false;
}

CardUI* CardUIManager::PickedCard() const { return picked_.Get(); }

void CardUIManager::MoveToPicking(CardUI* card) {
    if (!card) return;
    // Copied while the card is still under its old parent; afterwards its local position would be
    // relative to the new one.
    if (placeholderer) placeholderer->SetLocalPosition(card->transform()->localPosition());
    quill::Transform* to = picking ? picking.Get() : (hand ? hand->parent() : nullptr);
    if (to) card->transform()->SetParent(to, true);
}

void CardUIManager::PutBackInHand(CardUI* card, int index) {
    if (!card || !hand || !quill::IsAlive(card->gameObject())) return;
    card->transform()->SetParent(hand.Get(), true);
    int count = 0;
    for (quill::Transform* t : hand->children())
        if (IsCardObject(t)) ++count;
    // The count includes the card itself, so the last place is count - 1. With four cards, index 9
    // becomes 3; the loop meets only three others, 0 to 2, and leaves the card where SetParent put
    // it.
    const int at = std::clamp(index, 0, std::max(0, count - 1));
    // Sibling indices count every child; place it just before the card now at `at`.
    int seen = 0;
    for (quill::Transform* t : std::vector<quill::Transform*>(hand->children())) {
        if (!IsCardObject(t) || t == card->transform()) continue;
        if (seen++ == at) {
            card->transform()->SetSiblingIndex(t->GetSiblingIndex());
            break;
        }
    }
    LayoutHand();
}

void CardUIManager::Forget(CardUI* card) {
    EndPick(card);
    if (tapSelected_.Get() == card) tapSelected_ = nullptr;
}

// With A selected, tapping A clears it and tapping B moves the selection to B. Outside planning
// the old selection is still cleared but no new one is made, which OnHeroRoundStarts relies on.
void CardUIManager::ToggleTapSelection(CardUI* card) {
    if (!card) return;
    CardUI* old = tapSelected_.Get();
    if (old) {
        tapSelected_ = nullptr;
        old->SetTapSelected(false);
    }
    if (old == card || !IsPlanning()) return;
    tapSelected_ = card;
    card->SetTapSelected(true);
}

CardUI* CardUIManager::TapSelected() const { return tapSelected_.Get(); }

void CardUIManager::PlaceCardInSlot(int slot, CardUI* cardUI) {
    SlotUI* s = Slot(slot);
    if (!s || !cardUI || !cardUI->card || !IsPlanning()) return;
    const std::string& id = cardUI->card->id;
    int parsed = 0;
    // The whole id must be a number: "12" gives 12, while an empty id, "12a" or a value too large
    // for int is logged and the card is not placed.
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), parsed);
    if (ec != std::errc{} || end != id.data() + id.size()) {
        Debuger::LogError("卡牌编号不是整数: " + id);
        return;
    }
    s->card = cardUI->gameObject();
    s->cardUI = cardUI;
    s->cardId = parsed;
    if (tapSelected_.Get() == cardUI) ToggleTapSelection(cardUI);
    EndPick(cardUI);
    // The card itself is kept, not its hand index: the hand may change before the choice.
    CardPtr card = cardUI->card;
    if (s->isGotDir) {
        CommitToSlot(slot, card);
        return;
    }
    // The choice comes later, when this manager may be gone, so the callback holds a Ref and
    // checks it.
    quill::Ref<CardUIManager> self(this);
    ChooseSlotDir(slot, FunctionParams{[self, slot, card](const ParamList&) {
        if (CardUIManager* m = self.Get()) m->CommitToSlot(slot, card);
    }});
}

// Everything is checked again, since time may have passed in the chooser: planning may be over or
// the card may have left the hand, and then nothing is played. The bridge takes a position in
// HandPile, so it is looked up at this moment.
void CardUIManager::CommitToSlot(int slot, const CardPtr& card) {
    CardManager* deck = CardManager::instance;
    GameBridge* bridge = GameBridge::instance;
    if (!deck || !bridge || !IsPlanning()) return;
    auto it = std::find(deck->HandPile.begin(), deck->HandPile.end(), card);
    if (it == deck->HandPile.end()) return;
    const int index = static_cast<int>(it - deck->HandPile.begin());
    bridge->DragHandCardIntoOperationSlot(slot, index, false);
    ShowHandPile(deck->HandPile);
}

// planning_ goes off first, so nothing called from here can start a new pick or selection.
// Cancelling the chooser drops its callback, and with it the play that was waiting for a
// direction.
void CardUIManager::OnHeroRoundStarts() {
    planning_ = false;
    if (choose && choose->IsOpen()) choose->Cancel();
    if (CardUI* carried = picked_.Get()) {
        carried->StopHoldTimer();
        carried->ReturnToHand();
        EndPick(carried);
    }
    if (CardUI* sel = tapSelected_.Get()) ToggleTapSelection(sel);
    CloseKeyWordDescr();
}
