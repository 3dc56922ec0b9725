/*
 * Shows a card in a grid cell, building the face on the first call and refilling it afterwards.
 */
#include "game/menus/CardSimple.h"

#include "engine/assets/ContentReader.h"
#include "game/cards/Card.h"
#include "game/ui/CardUI.h"

void CardSimple::SetCardData(const Card& card) {
    cardId_ = card.id;
    if (!face_) {
        face_ = CardUI::Build(&card, transform(), faceScale);
        return;
    }
    // The empty deleter means this pointer never frees the card.
    face_->SetCard(CardPtr(const_cast<Card*>(&card), [](Card*) {}));
    face_->ChangeToFull();
}

void CardSimple::Deserialize(const quill::ContentReader& r) { faceScale = r.GetFloat("faceScale", faceScale); }
