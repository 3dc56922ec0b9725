#pragma once
// One operation slot on screen: takes a dropped (or tapped) hand card, asks for a direction
// when it has none yet, shows its cards stacked, and gives back its top card when pressed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/foundations/Enums.h"

class CardUI;
namespace quill {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace quill

class SlotUI : public quill::Component,
               public quill::IDropHandler,
               public quill::IPointerEnterHandler,
               public quill::IPointerExitHandler,
               public quill::IPointerDownHandler,
               public quill::IPointerUpHandler {
public:
    int slotIndex = 0;

    quill::Ref<quill::Transform> slotPanel, dropAnchor;
    quill::Ref<quill::GameObject> slotBG, additionManaUI, chooseDirTips, hint;
    quill::Ref<quill::Button> chooseDirBtn, reDirBtn;
    quill::Ref<quill::Text> dirImg, reDirImg;
    quill::Ref<quill::Image> highlight;

    // The card last dragged over or dropped on the slot.
    quill::Ref<quill::GameObject> card;
    quill::Ref<CardUI> cardUI;
    int cardId = 0;

    quill::Ref<CardUI> pickCard;
    quill::Vector2 pointerTempPos{};
    bool isSlotPickingTime = false;
    bool isGotDir = false;
    int fixedChildCount = 0;
    static constexpr float slotMoveUpOffest = 65;
    /// Local height of the first card's place (-65 unless the layout says otherwise).
    float anchorBase = -65;

    void Init();
    void SetSlotBtnsState();
    void SetSlotBgPosition();
    void ResetChooseDirBtn();
    void UpdateChooseDirBtnDir(HexDir dir);
    /// Shows the alternative button when the slot holds more than one card.
    void ShowButtonsForCount(int count);
    /// The slot's cards, front to back, as objects in the row.
    int RowCount() const;

    void OnDrop(quill::PointerEventData& e) override;
    void OnPointerEnter(quill::PointerEventData& e) override;
    void OnPointerExit(quill::PointerEventData& e) override;
    void OnPointerDown(quill::PointerEventData& e) override;
    void OnPointerUp(quill::PointerEventData& e) override;

    const char* TypeName() const override { return "SlotUI"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnDirButton();
    void Highlight(bool on);
    bool inited_ = false;
    bool tapPress_ = false;
};
