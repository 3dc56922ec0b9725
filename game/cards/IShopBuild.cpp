/*
 * Steps the price of a removal or upgrade along a fixed ladder.
 */
#include "game/cards/IShopBuild.h"

int IShopBuild::NextCost(int cost) {
    // Removal and upgrade climb the same ladder.
    static_assert(Global::removeGold1 == Global::upgradeGold1 && Global::removeGold2 == Global::upgradeGold2 &&
                  Global::removeGold3 == Global::upgradeGold3 && Global::removeGold4 == Global::upgradeGold4 &&
                  Global::removeGold5 == Global::upgradeGold5);
    switch (cost) {
        case Global::removeGold1: return Global::removeGold2;
        case Global::removeGold2: return Global::removeGold3;
        case Global::removeGold3: return Global::removeGold4;
        case Global::removeGold4: return Global::removeGold5;
        // The top price ends here and repeats, as does any value off the ladder.
        default: return cost;
    }
}
