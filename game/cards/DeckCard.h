#pragma once
// A preset deck: the card templates a scene starts with when no deck is carried in.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

class Card;

class DeckCard : public quill::Asset {
public:
    DeckCard();
    int id = 0;
    std::vector<Card*> deck;  // null entries are allowed and skipped

    const char* TypeName() const override { return "DeckCard"; }
    bool Deserialize(const quill::ContentReader& r) override;
};
