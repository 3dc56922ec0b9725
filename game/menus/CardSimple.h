#pragma once
// One entry of the card pool grid: a card's face in browsing size.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "game/foundations/Enums.h"

class Card;

class CardSimple : public quill::Component {
public:
    /// Shows the card; the tables give the action icons and the grade's name plate.
    void SetCardData(const Card& card, const std::map<ActionType, std::string>& actionSpDic,
                     const std::map<int, std::string>& gradeSpDic);
    /// The id of the card shown; empty before the first.
    const std::string& cardId() const { return cardId_; }

    const char* TypeName() const override { return "CardSimple"; }

private:
    std::string cardId_;
};
