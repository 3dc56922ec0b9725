#pragma once
// Builds the card objects of the hand, the slots and the building panels and keeps the icon
// tables. The round loop reaches it for the slot direction buttons and the first tutorial's
// mana mark.
#include "engine/core/Component.h"
#include "game/foundations/Enums.h"

class CardUIManager : public quill::Component {
public:
    static inline CardUIManager* instance = nullptr;

    /// When true the extra-mana mark is never shown on stacked slot cards.
    bool HideManaSign = false;
    int fixHandInstCount = 0;
    bool isPickingSth = false;

    /// Shows `dir` on the slot's direction button.
    void InstantiateASlotDir(int slot, HexDir dir);

    const char* TypeName() const override { return "CardUIManager"; }

protected:
    void Awake() override;
    void OnDestroy() override;
};
