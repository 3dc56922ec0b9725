/*
 * Sets the price back to the first cost on Init and passes the current one to the bridge when
 * used.
 */
#include "game/board/Smithy.h"

#include "game/flow/GameBridge.h"

void Smithy::Init(DrawingPin* thePin) {
    BaseHexBuild::Init(thePin);
    currUpgradeCost = kFirstCost;
}

void Smithy::OnUpgradeCard() { currUpgradeCost = NextCost(currUpgradeCost); }

void Smithy::UseByHero() {
    // With no bridge to open the smithy, the use ends here.
    if (GameBridge* bridge = GameBridge::instance) bridge->OpenSmithy(currUpgradeCost);
    else FinishNow();
}
