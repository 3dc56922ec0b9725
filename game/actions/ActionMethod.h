#pragma once
// Base of the method assets that carry actions out on the board (attack, heal, defense, skill).
// One asset is shared by every card and intention that names it.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

class BaseHex;

/// Cells an action reached, in the order of its shape; an entry may be empty where the shape
/// wanted a cell the board does not have.
using HexList = std::vector<BaseHex*>;

class ActionMethod : public quill::Asset {
public:
    int id = 10001;
    std::string Description;

    const char* TypeName() const override { return "ActionMethod"; }
    bool Deserialize(const quill::ContentReader& r) override;
};
