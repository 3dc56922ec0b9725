#pragma once
// Waves at fixed turns, one group after the other; at most one wave per turn, and a wave whose
// turn has passed comes at the next check.
#include "game/enemies/EnemyConfig.h"

class ListEnemyConfig : public EnemyConfig {
public:
    std::vector<int> timingList;  // the turn of each group of groupList

    void ResetInsideData(int turnIndex) override;
    bool HasGroup(int turnIndex) override;
    void GetGroup(int turnIndex, EnemyGroup*& group, int& fixValue, float& atkGrowUp, float& healGrowUp) override;

    const char* TypeName() const override { return "ListEnemyConfig"; }
    bool Deserialize(const quill::ContentReader& r) override;

private:
    int currTimingIndex = 0;
};
