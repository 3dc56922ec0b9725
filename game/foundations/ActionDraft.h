#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "game/foundations/Enums.h"

class BaseHex;

/// One planned step of an enemy's action search: where the plan stands and faces so far.
struct ActionDraft {
    int32_t stepIndex = 0;
    quill::Ref<BaseHex> standBaseHex;
    HexDir faceDir = HexDir::None;
};
