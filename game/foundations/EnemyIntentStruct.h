#pragma once
#include "game/foundations/Enums.h"

/// One entry of an enemy's displayed intention.
struct EnemyIntentStruct {
    ActionType type{};
    HexDir dir = HexDir::None;
    float value1 = 0;
};
