#pragma once
// One action printed on a card: what it does, over which shape, how far and how strong.
#include "engine/assets/Asset.h"
#include "game/foundations/Enums.h"

class ActionMethod;
class ActionShow;
class StandardState;

class HalfAreaAction : public quill::Asset {
public:
    ActionType acType = ActionType::Melee;
    ZoneType zoneType = ZoneType::None;
    float value1 = 0;
    float value2 = 0;
    int Distance = 0;
    ActionMethod* method = nullptr;
    ActionShow* acShow = nullptr;
    StandardState* state = nullptr;

    const char* TypeName() const override { return "HalfAreaAction"; }
    bool Deserialize(const quill::ContentReader& r) override;
};
