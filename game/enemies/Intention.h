#pragma once
// One thing an enemy may decide to do in a turn: its planned steps in order, and how likely it
// is drawn from its pool.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/actions/Action.h"

class Intention : public quill::Asset {
public:
    Intention() { name = "意图"; }
    int id = 0;
    std::string description = "标准的意图";
    int weight = 1;
    std::vector<Action> actions;

    /// Holds a Move step.
    bool HasMove() const;

    const char* TypeName() const override { return "Intention"; }
    bool Deserialize(const quill::ContentReader& r) override;
};
