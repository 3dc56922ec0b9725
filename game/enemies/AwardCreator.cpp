/*
 * Rolls loot for enemies under caps that are shared through two running counters. Each roll checks
 * its cap first, then its chance, and then picks an amount or a card and adds it to the counter.
 * Until ResetInsideData sets the counters back to zero, whatever was handed out keeps counting
 * against the maxima.
 */
#include "game/enemies/AwardCreator.h"

#include <vector>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Random.h"
#include "game/cards/Card.h"
#include "game/cards/CardContent.h"
#include "game/cards/DeckCard.h"

void AwardCreator::ResetInsideData() {
    createdGold = 0;
    createdCard = 0;
}

int AwardCreator::CreateGold(int, int min) {
    if (goldMaxCount != -1 && createdGold >= goldMaxCount) return 0;
    if (quill::Random::value() >= goldPersent) return 0;
    // Range leaves out its upper bound, hence the + 1: with min 0 and the default 1 to 3 the call
    // is Range(1, 4) and gives 1, 2 or 3.
    int amount = quill::Random::Range(min + goldAwardMin, min + goldAwardMax + 1);
    if (goldMaxCount == -1 || createdGold + amount < goldMaxCount) {
        createdGold += amount;
    } else {
        // The last award is cut to what is left: with 11 of 12 gold given, a roll of 3 pays 1.
        amount = goldMaxCount - createdGold;
        createdGold = goldMaxCount;
    }
    return amount;
}

std::shared_ptr<Card> AwardCreator::CreateCard(int) {
    if (cardMaxCount != -1 && createdCard >= cardMaxCount) return nullptr;
    if (quill::Random::value() >= cardPersent) return nullptr;
    const Card* chosen = nullptr;
    if (fullCardAward) {
        std::vector<Card*> all = quill::Resources::LoadAll<Card>("Deck/PoolAward");
        if (!all.empty()) chosen = all[quill::Random::Range(0, static_cast<int>(all.size()))];
    } else if (cardAwardGroup && !cardAwardGroup->deck.empty()) {
        chosen = cardAwardGroup->deck[quill::Random::Range(0, static_cast<int>(cardAwardGroup->deck.size()))];
    }
    if (!chosen) return nullptr;
    // Counted after the pick, so an empty folder or deck does not use up cardMaxCount.
    ++createdCard;
    return Card::NewCard(*chosen);
}

bool AwardCreator::Deserialize(const quill::ContentReader& r) {
    // Comparing with the earlier count keeps problems already in the context from failing this
    // asset.
    const int before = r.context()->problems;
    CardContent::ReportUnknownFields(r,
                                     {"type", "name", "goldPersent", "goldMaxCount", "goldAwardMin", "goldAwardMax",
                                      "fullCardAward", "cardAwardGroup", "cardPersent", "cardMaxCount"},
                                     "a field of an award rule");
    goldPersent = r.GetFloat("goldPersent", goldPersent);
    goldMaxCount = r.GetInt("goldMaxCount", goldMaxCount);
    goldAwardMin = r.GetInt("goldAwardMin", goldAwardMin);
    goldAwardMax = r.GetInt("goldAwardMax", goldAwardMax);
    if (goldAwardMax < goldAwardMin) r.Problem("goldAwardMax", std::to_string(goldAwardMax), "at least goldAwardMin");
    fullCardAward = r.GetBool("fullCardAward", fullCardAward);
    if (r.Has("cardAwardGroup")) cardAwardGroup = r.GetAsset<DeckCard>("cardAwardGroup");
    cardPersent = r.GetFloat("cardPersent", cardPersent);
    cardMaxCount = r.GetInt("cardMaxCount", cardMaxCount);
    return r.context()->problems == before;
}
