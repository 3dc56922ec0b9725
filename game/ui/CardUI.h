#pragma once
// One card on screen. It draws the card's face (full in the hand and in panels, a half-height
// row in a slot) and, in the hand, takes press, hold, drag and release.
//
// Anyone who shows a card builds it with CardUI::Build: the face works without the battle's
// managers (menus, building panels, the deck viewer).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "game/cards/Card.h"

namespace quill {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace quill

class CardUI : public quill::Component,
               public quill::IPointerDownHandler,
               public quill::IPointerUpHandler,
               public quill::IBeginDragHandler,
               public quill::IDragHandler,
               public quill::IEndDragHandler {
public:
    /// The face template and the sizes of its two forms, in reference pixels.
    static constexpr const char* kTemplate = "Prefabs/Card/Card";
    static constexpr quill::Vector2 kFullSize{208, 300};
    static constexpr quill::Vector2 kHalfSize{360, 60};

    /// Builds a full face of `card` under `parent`, scaled by `scale` (1 is the hand's size).
    /// Null when the template cannot load. The face takes no pointer input unless
    /// `blocksRaycasts`; a panel card (`inUI`) reports taps to the HUD instead of dragging.
    static CardUI* Build(const CardPtr& card, quill::Transform* parent, float scale = 1, bool inUI = true,
                         bool blocksRaycasts = false);
    /// The same for a template card (a pool browser's entry); the face does not own it.
    static CardUI* Build(const Card* tpl, quill::Transform* parent, float scale = 1);

    /// Where a tap on a panel card goes (the HUD's building panels set it).
    static inline std::function<void(CardUI&)> panelCardTapped;

    CardPtr card;

    // Parts of the full face.
    quill::Ref<quill::GameObject> full, nameBg, fullMainMana, areaDescrZone, mainPlaceHolder, priceUI;
    quill::Ref<quill::Text> cardName, priceText;
    quill::Ref<quill::Transform> fullMainZone;
    quill::Ref<quill::Text> hexIcon;
    // Parts of the half face.
    quill::Ref<quill::GameObject> halfMainZone, halfBg, halfMainMana, additionManaCostUi;

    bool aniIsInDrag = false;
    bool isAboveSlot = false;
    quill::Ref<quill::Transform> slotAnchor;
    quill::Vector3 cardPosGoingTo{};
    int handIndex = -1;
    bool IsInUI = false;
    bool IsInSmithy = false;

    // Hold timer: 0 = pressed in the hand, 1 = hovering over a slot.
    float dealt = 0;
    int holdType = 0;
    static constexpr float holdDuration = 0.25f;

    void Init();
    void SetCard(const CardPtr& c) { card = c; }
    void ChangeToFull();
    void ChangeToHalf();
    void ClearFullAttribute();
    void ShowPriceUI(bool show);
    void ShowAdditionMana(bool show);
    /// Shows the spacer of hand position `position` (see CardUIManager's hand layout).
    void DynamicAttPosition(int position);
    void ReturnToHand();
    /// The card is chosen by a tap and waits for a slot.
    void SetTapSelected(bool on);
    bool IsTapSelected() const { return tapSelected_; }
    quill::RectTransform* rect() const;

    /// Number of attribute rows the full face shows (tests and layout).
    int FullRowCount() const;

    void OnPointerDown(quill::PointerEventData& e) override;
    void OnPointerUp(quill::PointerEventData& e) override;
    void OnBeginDrag(quill::PointerEventData& e) override;
    void OnDrag(quill::PointerEventData& e) override;
    void OnEndDrag(quill::PointerEventData& e) override;

    const char* TypeName() const override { return "CardUI"; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend class CardUIManager;
    void StartHoldTimer(int type);
    void StopHoldTimer();
    quill::Routine HoldTimer();
    void FillFullRows();
    void FillFullRowsInOrder();
    void FitRowsToFace();
    void FillHalfRows();
    void SetManaBadge(quill::GameObject* badge);
    quill::GameObject* AddRow();
    bool IsPickedByMe() const;

    bool inited_ = false;
    bool holdRunning_ = false;
    bool tipOpen_ = false;
    bool tapSelected_ = false;
    bool leftHandBand_ = false;
    int pointerId_ = -1;
    quill::RoutineHandle holdCor_;
    quill::Ref<quill::CanvasGroup> group_;
};
