// The deck side of treasures, fairs and smithies: random offers from the graded pools, and the
// cards that a pick, a purchase, a removal or an upgrade adds to or takes from the piles.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/platform/Random.h"
#include "game/cards/CardManager.h"
#include "game/foundations/ScriptHelper.h"

namespace {
bool RemoveInstance(CardList& list, const Card* card) {
    auto it = std::find_if(list.begin(), list.end(), [card](const CardPtr& c) { return c.get() == card; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Offers hold the pool templates themselves. The asset cache owns them, so the list only
// points at them and never frees one.
CardPtr TemplateEntry(Card* tpl) { return CardPtr(CardPtr{}, tpl); }

std::string PoolFolder(int grade) { return "Deck/Pool/Grade" + std::to_string(grade >= 2 && grade <= 4 ? grade : 1); }
}  // namespace

int CardManager::GradeOfRoll(int type, int roll) const {
    int g1 = 0, g2 = 0, g3 = 0;
    if (type == 0) {
        g1 = treasureGrade1Percent;
        g2 = treasureGrade2Percent;
        g3 = treasureGrade3Percent;
    } else if (type == 1) {
        g1 = fairGrade1Percent;
        g2 = fairGrade2Percent;
        g3 = fairGrade3Percent;
    } else {
        return 1;
    }
    if (roll > g3) return 4;
    if (roll > g2) return 3;
    if (roll > g1) return 2;
    return 1;
}

int CardManager::GetRandomGrade(int type) {
    // The fair's shares add up to 90, so its roll stops there.
    if (type == 0) return GradeOfRoll(0, quill::Random::Range(1, treasureGrade4Percent + 1));
    if (type == 1) return GradeOfRoll(1, quill::Random::Range(1, fairGrade4Percent + 1));
    return 1;
}

CardList& CardManager::GetRandomCard(int count, int type) {
    TempList.clear();
    for (int i = 0; i < count; ++i) {
        std::vector<Card*> candidates;
        int totalRare = 0;
        for (Card* c : quill::Resources::LoadAll<Card>(PoolFolder(GetRandomGrade(type)))) {
            // Never a kind the player owns, never a kind twice in one offer.
            if (ScriptHelper::ContainsCard(*oriDrawDeckPile, c) || ScriptHelper::ContainsCard(TempList, c)) continue;
            candidates.push_back(c);
            totalRare += c->rare;
        }
        if (candidates.empty() || totalRare <= 0) continue;  // a smaller offer, not a failure
        int b = quill::Random::Range(1, totalRare + 1);
        for (Card* c : candidates) {
            b -= c->rare;
            if (b <= 0) {
                TempList.push_back(TemplateEntry(c));
                break;
            }
        }
    }
    return TempList;
}

void CardManager::AddCardFormTreasure(Card* theCard) {
    CardPtr card = GetNewCard(theCard, true);
    if (!card) return;
    oriDrawDeckPile->push_back(card);
    DrawDeckPile.push_back(card);  // the bottom: drawn after every card above it
}

bool CardManager::AddCardFormFair(Card* theCard) {
    if (!theCard) return false;
    AddCardFormTreasure(theCard);
    return true;
}

bool CardManager::RemoveCardFormFair(const CardPtr& theCard) {
    if (!theCard) return false;
    CardPtr keep = theCard;  // the caller's reference may sit in one of the lists below
    if (!ScriptHelper::ContainsCard(*oriDrawDeckPile, keep.get())) return false;
    ScriptHelper::RemoveCopy(*oriDrawDeckPile, keep.get());
    for (CardList* pile : {&DrawDeckPile, &DiscardPile, &HandPile}) {
        if (ScriptHelper::ContainsCard(*pile, keep.get())) {
            ScriptHelper::RemoveCopy(*pile, keep.get());
            return true;
        }
    }
    for (CardList& slot : opeartionSlots) {
        if (ScriptHelper::ContainsCard(slot, keep.get())) {
            ScriptHelper::RemoveCopy(slot, keep.get());
            return true;
        }
    }
    return true;  // held by a state: it has left the deck list only
}

bool CardManager::UpgradeCard(const CardPtr& theCard) {
    if (!theCard) return false;
    CardPtr keep = theCard;
    CardPtr found = ScriptHelper::GetCopy(*oriDrawDeckPile, keep.get());
    if (!found || !found->Upgrade) return false;
    CardPtr upgraded = GetNewCard(found->Upgrade, true);
    // The deck list swaps its highest copy of the kind, the piles the very card chosen: both are
    // of the same kind, so every list keeps its count of each kind.
    ScriptHelper::RemoveCopy(*oriDrawDeckPile, found.get());
    oriDrawDeckPile->push_back(upgraded);
    for (CardList* pile : {&DrawDeckPile, &DiscardPile, &HandPile})
        if (RemoveInstance(*pile, keep.get())) pile->push_back(upgraded);
    for (CardList& slot : opeartionSlots)
        if (RemoveInstance(slot, keep.get())) slot.push_back(upgraded);
    return true;
}

CardList& CardManager::GetCanUpgrade() {
    TempList.clear();
    for (const CardPtr& c : *oriDrawDeckPile)
        if (c && c->Upgrade) TempList.push_back(c);
    return TempList;
}
