// The card lookups of ScriptHelper. Cards are compared by id text wherever the deck is searched.
#include <algorithm>

#include "game/cards/Card.h"
#include "game/foundations/ScriptHelper.h"

bool ScriptHelper::ContainsCard(const std::vector<std::shared_ptr<Card>>& list, const Card* oriCard) {
    if (!oriCard) return false;
    return std::any_of(list.begin(), list.end(), [oriCard](const CardPtr& c) { return c && c->id == oriCard->id; });
}

std::shared_ptr<Card> ScriptHelper::GetCopy(const std::vector<std::shared_ptr<Card>>& list, const Card* oriCard) {
    if (!oriCard) return nullptr;
    CardPtr best;
    for (const CardPtr& c : list)
        if (c && c->id == oriCard->id && (!best || c->copy >= best->copy)) best = c;
    return best;
}

void ScriptHelper::RemoveCopy(std::vector<std::shared_ptr<Card>>& list, const Card* oriCard) {
    CardPtr found = GetCopy(list, oriCard);
    if (!found) return;
    // The very instance GetCopy chose: the last of the highest copies.
    for (auto it = list.end(); it != list.begin();) {
        --it;
        if (*it == found) {
            list.erase(it);
            return;
        }
    }
}
