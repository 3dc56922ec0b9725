#pragma once
// An enemy's loot table. One asset is shared by every enemy that names it, and its counters
// are reset once per scene, so the maxima hold for all of them together.
#include <memory>

#include "engine/assets/Asset.h"

class Card;
class DeckCard;

class AwardCreator : public quill::Asset {
public:
    float goldPersent = 0.25f;
    int goldMaxCount = 12;  // -1: no limit
    int goldAwardMin = 1;
    int goldAwardMax = 3;
    bool fullCardAward = false;
    DeckCard* cardAwardGroup = nullptr;
    float cardPersent = 0.5f;
    int cardMaxCount = -1;

    void ResetInsideData();
    /// Gold for one enemy; 0 for none.
    int CreateGold(int turnIndex, int min);
    /// A card for one enemy (a fresh instance, not yet in any pile), or none.
    std::shared_ptr<Card> CreateCard(int turnIndex);

    int CreatedGold() const { return createdGold; }
    int CreatedCard() const { return createdCard; }

    const char* TypeName() const override { return "AwardCreator"; }
    bool Deserialize(const quill::ContentReader& r) override;

private:
    int createdGold = 0;
    int createdCard = 0;
};
