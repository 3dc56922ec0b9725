#pragma once
// Where the hero starts in a scene, and which way it faces.
#include "engine/assets/Asset.h"
#include "game/foundations/Enums.h"

class PlayerConfig : public quill::Asset {
public:
    int x = 0;
    int y = 0;
    HexDir theDir = HexDir::Up;

    const char* TypeName() const override { return "PlayerConfig"; }
    bool Deserialize(const quill::ContentReader& r) override;
};
