#pragma once

/// Registers the card assets (Card, HalfAreaAction, DeckCard) and the CardManager component.
void RegisterCardTypes();
