/*
 * Loads a preset deck from content, resolving each listed path to a card template. A deck that is
 * not a list fails the load, while a single bad entry is only reported.
 */
#include "game/cards/DeckCard.h"

#include <set>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "game/cards/Card.h"
#include "game/cards/CardContent.h"

DeckCard::DeckCard() { name = "预设卡组1"; }

bool DeckCard::Deserialize(const quill::ContentReader& r) {
    static const std::set<std::string> known = {"type", "name", "id", "deck"};
    CardContent::ReportUnknownFields(r, known, "a field of a preset deck");
    id = r.GetInt("id", id);
    if (r.Has("deck") && !r.IsArray("deck")) {
        r.Problem("deck", r.Shown("deck"), "a list of card resource paths");
        return false;
    }
    // A card that does not load is reported and left out; the rest of the deck still plays.
    deck.clear();
    for (const quill::ContentReader& e : r.Children("deck")) {
        const bool isText = e.IsString();
        std::string path = e.AsString();
        if (e.IsNull() || (isText && path.empty())) {
            // Kept as a null entry without a report; GetNewCard skips it when the deck is copied.
            deck.push_back(nullptr);  // an empty entry
            continue;
        }
        // An asset of another type becomes null in the cast, so it is reported like a path that
        // does not load.
        Card* card = isText ? dynamic_cast<Card*>(quill::Resources::LoadAsset(path)) : nullptr;
        if (!card) {
            r.Problem(e.where().c_str(), e.Shown(), "the resource path of a card that loads");
            continue;
        }
        deck.push_back(card);
    }
    return true;
}
