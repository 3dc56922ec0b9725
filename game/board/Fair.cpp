/*
 * Takes over the deck's offer at each hero visit and opens the fair at a removal price kept
 * between visits.
 */
#include "game/board/Fair.h"

#include "game/flow/GameBridge.h"

void Fair::Init(DrawingPin* thePin) {
    BaseHexBuild::Init(thePin);
    currSaleCard.clear();
    currRemoveCost = kFirstCost;
}

void Fair::OnRemoveCard() { currRemoveCost = NextCost(currRemoveCost); }

void Fair::UseByHero() {
    GameBridge* bridge = GameBridge::instance;
    if (!bridge) {
        FinishNow();
        return;
    }
    // Cleared first, so a null offer leaves none of the last visit's cards on sale.
    currSaleCard.clear();
    // The offer is the deck's scratch list: copied here, then emptied.
    if (CardList* offer = bridge->GetFairCardList()) {
        currSaleCard = *offer;
        offer->clear();
    }
    bridge->OpenFair(currRemoveCost);
}
