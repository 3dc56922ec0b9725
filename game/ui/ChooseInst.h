#pragma once
// The direction chooser: a panel of six direction buttons and a map of arrows around the hero
// on the board. A press picks a button, sliding moves the pick, releasing confirms it. It is
// opened for one slot at a time and acts only while open.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"

class DirMap;
namespace quill {
class GameObject;
}

class ChooseInst : public quill::Component,
                   public quill::IPointerDownHandler,
                   public quill::IInitializePotentialDragHandler,
                   public quill::IBeginDragHandler,
                   public quill::IDragHandler,
                   public quill::IPointerUpHandler {
public:
    quill::Ref<DirMap> dirMap;
    quill::Ref<quill::GameObject> choosePanel;
    quill::Ref<quill::GameObject> curBtn, lastBtn;
    int curSlotIndex = 0;
    FunctionParams dragCardCallBack;
    std::map<std::string, HexDir> nameToDirDict;

    void Init();
    void StartDirChoose(int slotIndex, FunctionParams callback);
    void FinishDirChoose();
    void FinishDirChoose(HexDir dir);
    /// Closes without a choice; the waiting callback is dropped.
    void Cancel();
    bool IsOpen() const;

    void OnPointerDown(quill::PointerEventData& e) override;
    void OnInitializePotentialDrag(quill::PointerEventData& e) override;
    void OnBeginDrag(quill::PointerEventData&) override {}
    void OnDrag(quill::PointerEventData& e) override;
    void OnPointerUp(quill::PointerEventData& e) override;

    const char* TypeName() const override { return "ChooseInst"; }

protected:
    void Awake() override { Init(); }

private:
    void Select(quill::GameObject* btn);
    static void SetPressed(quill::GameObject* btn, bool pressed);
    quill::GameObject* ButtonUnder(quill::PointerEventData& e) const;
    bool inited_ = false;
};

/// Arrows around the hero that light the direction under the finger.
class DirMap : public quill::Component {
public:
    void DirMapAppear();
    void DirMapDisappear();
    void SelectDir(HexDir dir);
    /// The lit arrow, or None.
    HexDir Selected() const { return selected_; }
    const char* TypeName() const override { return "DirMap"; }

private:
    void PlaceAtHero();
    HexDir selected_ = HexDir::None;
};
