#pragma once
// Waves on a rhythm: a normal group every few turns, and elite groups whose interval shrinks
// with every elite wave. An elite wave takes the place of that turn's normal wave.
#include "game/enemies/EnemyConfig.h"

class RandomEnemyConfig : public EnemyConfig {
public:
    int MaxCount = -1;  // -1: no limit; otherwise MaxCount + 1 waves can come
    int FirstCreateTiming = 1;
    int CreateInterval = 3;
    int FirstEliteTiming = 7;
    int InitEliteInterval = 9;
    float AccelerateEachCreate = 0.1f;
    int MinEliteInterval = 3;  // kept with the asset; the timing does not read it
    std::vector<EnemyGroup*> EliteGroupList;
    std::vector<int> EliteFixValueList;

    void ResetInsideData(int turnIndex) override;
    bool HasGroup(int turnIndex) override;
    void GetGroup(int turnIndex, EnemyGroup*& group, int& fixValue, float& atkGrowUp, float& healGrowUp) override;

    float CurrEliteInterval() const { return currEliteInterval; }

    const char* TypeName() const override { return "RandomEnemyConfig"; }
    bool Deserialize(const quill::ContentReader& r) override;

private:
    int currCount = 0;
    int lastCreate = 0;
    int lastEliteCreate = 0;
    float currEliteInterval = 0;
    bool TimeToElite = false;
    bool TimeToNormal = false;
};
