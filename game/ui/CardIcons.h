#pragma once
// The pictures of the card interface. We draw icons as a coloured badge with one glyph, so a
// face reads at phone size without sprite art; every table hands out one of these.
#include <string>

#include "engine/core/Math.h"
#include "game/foundations/Enums.h"

namespace quill {
class GameObject;
}

struct UiIcon {
    std::string glyph;
    quill::Color color = quill::Color::white();
    bool IsEmpty() const { return glyph.empty(); }
};

namespace CardIcons {
/// Action type to icon; Push and PickUp have none.
UiIcon Action(ActionType type);
/// Direction to its arrow; directions without a picture give an empty icon.
UiIcon Direction(HexDir dir);
/// The name-plate colour of card grade 1..4 (other grades read as 1).
quill::Color GradeColor(int grade);
/// Area-shape badges.
UiIcon Fan3();
UiIcon Line3();
UiIcon TriLine3();
/// Paints an icon object: its Image takes the colour, its child "Glyph" the glyph.
void Apply(quill::GameObject* iconObject, const UiIcon& icon);
}  // namespace CardIcons
