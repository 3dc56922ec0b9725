/*
 * Opens the treasure through the bridge, or finishes at once without one; finishing gives up the
 * cell and hides the object.
 */
#include "game/board/Treasure.h"

#include "engine/core/GameObject.h"
#include "game/flow/GameBridge.h"
#include "game/ui/DrawingPin.h"

void Treasure::SetStandHex(BaseHex* hex) {
    BaseHexBuild::SetStandHex(hex);
    // Brings back the pin that OnFinishBuild closed, for a reused treasure.
    if (DrawingPin* p = pin.Get()) p->SetActive(true);
}

void Treasure::UseByHero() {
    if (GameBridge* bridge = GameBridge::instance) bridge->OpenTreasure();
    else FinishNow();
}

void Treasure::OnFinishBuild() {
    BaseHexBuild::OnFinishBuild();
    LeaveStandHex();
    gameObject()->SetActive(false);
    if (DrawingPin* p = pin.Get()) p->Close();
    // Called last, so the listener finds the cell already left and the object inactive.
    pickUPCallBack();
}
