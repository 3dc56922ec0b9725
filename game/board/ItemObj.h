#pragma once
// Something lying on a cell or carried by a unit: gold coins or a card.
#include <memory>
#include <string>
#include <utility>

class Card;

class ItemObj {
public:
    ItemObj() = default;
    ItemObj(std::string type, std::shared_ptr<Card> card, float amount)
        : objType(std::move(type)), obj(std::move(card)), value(amount) {}

    /// "Gold" or "Card".
    std::string objType;
    /// The card of a "Card" item.
    std::shared_ptr<Card> obj;
    /// The coins of a "Gold" item (a whole number).
    float value = 0;

    static std::shared_ptr<ItemObj> Gold(float coins) {
        return std::make_shared<ItemObj>("Gold", nullptr, coins);
    }
    static std::shared_ptr<ItemObj> CardItem(std::shared_ptr<Card> card) {
        return std::make_shared<ItemObj>("Card", std::move(card), 0.0f);
    }
};
