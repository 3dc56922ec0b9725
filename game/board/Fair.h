#pragma once
// The card fair: the hero that ends its round here may buy this visit's cards and pay to have
// cards removed from the deck. The removal price climbs with each paid removal.
#include "game/board/BaseHexBuild.h"
#include "game/cards/IShopBuild.h"

class Fair : public BaseHexBuild, public IShopBuild {
public:
    int currRemoveCost = kFirstCost;
    /// The cards on sale at the current visit.
    CardList currSaleCard;

    void Init(DrawingPin* thePin) override;
    int RemoveCost() const { return currRemoveCost; }
    /// After a paid removal: 1 → 3 → 5 → 7 → 9, then it stays.
    void OnRemoveCard();

    int GetCurrCost() const override { return RemoveCost(); }
    void OnPaidUse() override { OnRemoveCard(); }
    const CardList* GetSaleCards() const override { return &currSaleCard; }

    const char* TypeName() const override { return "Fair"; }

protected:
    void UseByHero() override;
};
