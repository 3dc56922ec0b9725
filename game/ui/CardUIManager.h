#pragma once
// Builds the card objects of the hand, the slots and the building panels, and owns the one
// pick-up of a hand card at a time: by drag (press, carry, drop on a slot) or by taps (tap a
// card, then a slot). Every rule goes to GameBridge; this only shows what the deck reports.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cards/Card.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"

class CardUI;
class ChooseInst;
class KeyWordDescribe;
class SlotUI;
namespace quill {
class GameObject;
class RectTransform;
class Transform;
}  // namespace quill

class CardUIManager : public quill::Component {
public:
    static inline CardUIManager* instance = nullptr;

    /// When true the extra-mana mark is never shown on stacked slot cards.
    bool HideManaSign = false;
    int fixHandInstCount = 0;
    bool isPickingSth = false;

    // Found by name when the scene starts.
    quill::Ref<quill::Transform> bottomArea, hand, placeholderer, picking, topArea;
    quill::Ref<ChooseInst> choose;
    quill::Ref<SlotUI> slot0, slot1;

    /// Hand card positions: one row of up to kRowCards; a larger hand puts its first cards in
    /// a raised back row that shows their upper part.
    static constexpr int kRowCards = 5;
    static constexpr float kCardGap = 8;
    static constexpr float kBackRowRise = 160;
    static constexpr float kTapRise = 40;

    /// While the interface is not shown (see Onscreen) the hand and slot rows get no faces:
    /// the last ones asked for wait, and this builds them.
    void BuildWaitingFaces();

    // Hand.
    void ShowHandPile(const CardList& cards);
    CardUI* InstantiateAHandCard(const CardPtr& card);
    void DestroyAllHandCards();
    /// Places the hand's cards; only the hand changing does this, never a pointer move.
    void LayoutHand();
    int HandIndexOf(const CardUI* card) const;
    /// Times the hand was laid out (a drag must not add to it).
    int handLayouts() const { return handLayouts_; }

    // Panels.
    CardUI* InstantiateACard(const CardPtr& card, quill::Transform* parent, bool showPrice, bool inUI, bool inSmithy,
                             bool blocksRaycasts);

    // Slots.
    void SlotCardInstanceClear(int slot);
    void InstantiateASlotCard(int slot, const CardPtr& card, HexDir dir);
    void InstantiateASlotDir(int slot, HexDir dir);
    void SetSlotBtnsState(int slot);
    void SetSlotBGPosition(int slot);
    void ResetAllSlotDir();
    void UpdateOperationSlotUI(int slot, const CardList& cards, HexDir resetDir);
    SlotUI* Slot(int slot) const;
    /// Opens the direction chooser for the slot; `completion` runs once after the choice.
    void ChooseSlotDir(int slot, FunctionParams completion);
    void ActivePlaceHolder(int index);
    void DeactivePlaceHolder();

    // Keyword tips.
    void OpenKeyWordDescr(quill::RectTransform* cardRect, const CardPtr& card);
    void CloseKeyWordDescr();
    KeyWordDescribe* keyWord() const;

    // The one pick-up.
    bool BeginPick(CardUI* card, int pointerId);
    void EndPick(CardUI* card);
    CardUI* PickedCard() const;
    void MoveToPicking(CardUI* card);
    void PutBackInHand(CardUI* card, int index);
    /// A hand card object going away.
    void Forget(CardUI* card);
    void ToggleTapSelection(CardUI* card);
    CardUI* TapSelected() const;
    /// A hand card put on a slot (dropped or tapped there): into the slot now when it has a
    /// direction, else after the direction is chosen.
    void PlaceCardInSlot(int slot, CardUI* card);
    /// Whether the player may touch the hand and slots now.
    bool IsPlanning() const;

    const char* TypeName() const override { return "CardUIManager"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindParts();
    void CommitToSlot(int slot, const CardPtr& card);
    void OnHeroRoundStarts();
    // What was last asked to be shown while faces were off.
    bool handWaiting_ = false;
    CardList waitingHand_;
    bool slotWaiting_[2] = {false, false};
    CardList waitingSlot_[2];
    bool found_ = false;
    bool planning_ = false;
    int pickPointer_ = -1;
    int handLayouts_ = 0;
    quill::Ref<CardUI> picked_, tapSelected_;
    quill::Ref<KeyWordDescribe> keyWord_;
};
