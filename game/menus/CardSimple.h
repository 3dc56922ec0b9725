#pragma once
// One entry of the card pool grid: the battle's own card face, built once and shown again for
// whichever card the page puts here.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Card;
class CardUI;

class CardSimple : public quill::Component {
public:
    /// Scale of the face inside the grid cell.
    float faceScale = 1.05f;

    /// Shows the template card (pool assets outlive the menu; the face only borrows it).
    void SetCardData(const Card& card);
    CardUI* face() const { return face_.Get(); }
    /// The id of the card shown; empty before the first.
    const std::string& cardId() const { return cardId_; }

    const char* TypeName() const override { return "CardSimple"; }
    void Deserialize(const quill::ContentReader& r) override;

private:
    quill::Ref<CardUI> face_;
    std::string cardId_;
};
