#pragma once
// The smithy: the hero that ends its round here may pay to upgrade cards. The price climbs with
// each paid upgrade.
#include "game/board/BaseHexBuild.h"
#include "game/cards/IShopBuild.h"

class Smithy : public BaseHexBuild, public IShopBuild {
public:
    int currUpgradeCost = kFirstCost;

    void Init(DrawingPin* thePin) override;
    int UpgradeCost() const { return currUpgradeCost; }
    /// After a paid upgrade: 1 → 3 → 5 → 7 → 9, then it stays.
    void OnUpgradeCard();

    int GetCurrCost() const override { return UpgradeCost(); }
    void OnPaidUse() override { OnUpgradeCard(); }

    const char* TypeName() const override { return "Smithy"; }

protected:
    void UseByHero() override;
};
