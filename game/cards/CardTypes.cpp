/*
 * Ties each card type name to its C++ class in the engine's registry: three as assets, the deck
 * manager as a scene component.
 */
#include "game/cards/CardTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/cards/Card.h"
#include "game/cards/CardManager.h"
#include "game/cards/DeckCard.h"
#include "game/cards/HalfAreaAction.h"

void RegisterCardTypes() {
    auto& reg = quill::TypeRegistry::Instance();
    reg.RegisterAsset<Card>("Card");
    reg.RegisterAsset<HalfAreaAction>("HalfAreaAction");
    reg.RegisterAsset<DeckCard>("DeckCard");
    reg.RegisterComponent<CardManager>("CardManager");
}
