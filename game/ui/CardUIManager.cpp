#include "game/ui/CardUIManager.h"

void CardUIManager::Awake() { instance = this; }

void CardUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The slot objects and their direction buttons are built with the hand view.
void CardUIManager::InstantiateASlotDir(int /*slot*/, HexDir /*dir*/) {}
