#include "game/menus/CardSimple.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/Card.h"
#include "game/cards/HalfAreaAction.h"
#include "game/foundations/TextFormat.h"

namespace {
const char* ActionName(ActionType t) {
    switch (t) {
        case ActionType::Melee: return "近战";
        case ActionType::Shoot: return "远程";
        case ActionType::Heal: return "治疗";
        case ActionType::Defense: return "护盾";
        case ActionType::Move: return "移动";
        case ActionType::Idle: return "待机";
        case ActionType::Push: return "推动";
        case ActionType::CastState: return "施放";
        case ActionType::PickUp: return "拾取";
    }
    return "";
}

template <class T>
T* Part(quill::Transform* root, const char* path) {
    quill::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void CardSimple::SetCardData(const Card& card, const std::map<ActionType, std::string>& actionSpDic,
                             const std::map<int, std::string>& gradeSpDic) {
    cardId_ = card.id;
    quill::Transform* root = transform();
    if (auto* plate = Part<quill::Image>(root, "Plate")) {
        auto it = gradeSpDic.find(card.grade);
        plate->SetSprite(it != gradeSpDic.end() ? it->second : std::string());
    }
    if (auto* name = Part<quill::Text>(root, "Name")) name->SetText(card.name);
    if (auto* cost = Part<quill::Text>(root, "CostBg/Cost")) cost->SetText(std::to_string(card.CostTop));
    if (auto* badge = Part<quill::Text>(root, "Upgraded")) badge->gameObject()->SetActive(card.IsUpgrade);
    std::string lines;
    std::string icon;
    if (card.topHalfList)
        for (const HalfAreaAction* a : *card.topHalfList) {
            if (!a) continue;
            if (icon.empty())
                if (auto it = actionSpDic.find(a->acType); it != actionSpDic.end()) icon = it->second;
            if (!lines.empty()) lines += "\n";
            lines += ActionName(a->acType);
            // Shown values round up, as the battle shows them.
            if (a->value1 != 0) lines += " " + std::to_string(static_cast<int>(std::ceil(a->value1)));
            if (a->Distance > 1) lines += TextFormat::FormatArgs(" <size=22>距离{0}</size>", a->Distance);
        }
    if (auto* text = Part<quill::Text>(root, "Actions")) text->SetText(lines);
    if (auto* image = Part<quill::Image>(root, "Icon")) {
        image->SetSprite(icon);
        image->gameObject()->SetActive(!icon.empty());
    }
}
