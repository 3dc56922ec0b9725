/*
 * Turns card actions, directions, grades and area shapes into a glyph with a colour, and paints
 * such a pair onto interface objects. The lookups are plain switches that keep no state, so they
 * can be called at any time. A value without a picture gives a default UiIcon, whose glyph is
 * empty and whose colour is white. Apply is the one function here that touches scene objects.
 */
#include "game/ui/CardIcons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Channels run from 0 to 255 and are scaled to 0..1 with full opacity; Rgb(240, 200, 80) gives
// about 0.94, 0.78, 0.31.
constexpr quill::Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }
}  // namespace

namespace CardIcons {

UiIcon Action(ActionType type) {
    switch (type) {
        case ActionType::Idle: return {"待", Rgb(110, 118, 134)};
        case ActionType::Melee: return {"攻", Rgb(196, 64, 52)};
        case ActionType::Shoot: return {"射", Rgb(214, 128, 40)};
        case ActionType::Defense: return {"盾", Rgb(52, 110, 200)};
        case ActionType::Heal: return {"治", Rgb(52, 160, 84)};
        case ActionType::Move: return {"移", Rgb(38, 150, 160)};
        case ActionType::CastState: return {"!", Rgb(150, 80, 190)};
        case ActionType::Push:
        case ActionType::PickUp: break;
    }
    // Push and PickUp break out of the switch to here, as does a value outside the enum.
    return {};
}

UiIcon Direction(HexDir dir) {
    const quill::Color c = Rgb(240, 200, 80);
    switch (dir) {
        case HexDir::LeftUp: return {"↖", c};
        case HexDir::Up: return {"↑", c};
        case HexDir::RightUp: return {"↗", c};
        case HexDir::LeftDown: return {"↙", c};
        case HexDir::Down: return {"↓", c};
        case HexDir::RightDown: return {"↘", c};
        case HexDir::Left: return {"←", c};
        case HexDir::Right: return {"→", c};
        case HexDir::X: return {"叉", c};
        case HexDir::Y: return {"Y", c};
        case HexDir::XY: return {"米", c};
        case HexDir::TriUp: return {"上", c};
        case HexDir::TriDown: return {"下", c};
        case HexDir::Full: return {"全", c};
        case HexDir::None:
        case HexDir::Hold: break;
    }
    return {};
}

quill::Color GradeColor(int grade) {
    switch (grade) {
        case 2: return Rgb(46, 120, 92);
        case 3: return Rgb(60, 92, 170);
        case 4: return Rgb(150, 96, 30);
        default: return Rgb(93, 107, 128);
    }
}

UiIcon Fan3() { return {"扇形", Rgb(122, 79, 179)}; }
UiIcon Line3() { return {"直线", Rgb(122, 79, 179)}; }
UiIcon TriLine3() { return {"三线", Rgb(122, 79, 179)}; }

// An empty icon is painted too: the image turns white and the old glyph is cleared, so nothing of
// an earlier icon stays behind.
void Apply(quill::GameObject* iconObject, const UiIcon& icon) {
    if (!iconObject) return;
    if (auto* img = iconObject->GetComponent<quill::Image>()) img->SetColor(icon.color);
    quill::Transform* g = iconObject->transform()->Find("Glyph");
    // Without a "Glyph" child the text is looked for on the object itself.
    if (!g) g = iconObject->transform();
    if (auto* t = g->gameObject()->GetComponent<quill::Text>()) t->SetText(icon.glyph);
}

}  // namespace CardIcons
