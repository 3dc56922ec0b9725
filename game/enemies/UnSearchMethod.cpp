/*
 * Plans a copy of every action in the intention, in order, and returns the starting cell because
 * no move is worked out. A null intention leaves the plan empty.
 */
#include "game/enemies/UnSearchMethod.h"

#include "game/enemies/Intention.h"

BaseHex* UnSearchMethod::SearchActionDraft(PlannedActions& actoinList, const std::vector<BaseHex*>&,
                                           const Intention* currIntent, BaseHex* standBase, BaseHex*, int, HexDir oriDir,
                                           int) {
    actoinList.clear();
    SetDraft(0, standBase, oriDir);
    if (!currIntent) return standBase;
    for (const Action& a : currIntent->actions) {
        auto planned = std::make_shared<Action>(a);
        // Set after copying, because the copy has no direction.
        planned->dir = oriDir;
        actoinList.push_back(std::move(planned));
    }
    return standBase;
}
