#pragma once
// What the round loop needs of a fair or a smithy standing in the scene: the price of the next
// removal or upgrade, the step of that price after a paid use, and, for a fair, the cards on
// sale at this visit. The buildings implement it beside their building behaviour; the round
// loop finds them under their kind name ("Fair", "Smithy") in the building manager.
#include "game/foundations/Global.h"

class IShopBuild {
public:
    virtual ~IShopBuild() = default;
    /// A fair's `RemoveCost`, a smithy's `UpgradeCost`.
    virtual int GetCurrCost() const = 0;
    /// After a paid use: a fair's `OnRemoveCard`, a smithy's `OnUpgradeCard` (see NextCost).
    virtual void OnPaidUse() = 0;
    /// A fair's `currSaleCard`; none for a smithy.
    virtual const CardList* GetSaleCards() const { return nullptr; }

    /// The price a fresh fair or smithy asks.
    static constexpr int kFirstCost = Global::removeGold1;
    /// The price after `cost` was paid: 1 → 3 → 5 → 7 → 9; every other value stays.
    static int NextCost(int cost);
};
