/*
 * Decides whether a wave is due on a turn and draws a random group for it. HasGroup records in two
 * flags which kind is due, and GetGroup reads those flags, so both must be called for the same
 * turn and in that order. GetGroup then updates the timing and the wave count that the next
 * HasGroup relies on. ResetInsideData must run before the first check, as it sets up the elite
 * interval.
 */
#include "game/enemies/RandomEnemyConfig.h"

#include <cmath>

#include "engine/assets/ContentReader.h"
#include "engine/platform/Random.h"
#include "game/enemies/EnemyContent.h"

void RandomEnemyConfig::ResetInsideData(int turnIndex) {
    currCount = 0;
    // At turn 0 the last waves lie far back, so the first ones are not held back by an interval.
    lastCreate = lastEliteCreate = turnIndex == 0 ? -100 : turnIndex;
    currEliteInterval = static_cast<float>(InitEliteInterval);
    TimeToElite = TimeToNormal = false;
}

// With the default timings, both lists filled, a reset at turn 0 and a check every turn, normal
// waves come on turns 1 and 4 and an elite one on turn 7. That wave leaves lastCreate at 4, so
// turn 8 brings a normal wave, since 8 - 4 is at least 3.
bool RandomEnemyConfig::HasGroup(int turnIndex) {
    if (groupList.empty() && EliteGroupList.empty()) return false;
    if (MaxCount != -1 && currCount > MaxCount) return false;
    TimeToElite = TimeToNormal = false;
    // The elite timing counts only when there are elite groups: otherwise it would claim every
    // turn from FirstEliteTiming on and no normal wave would come again.
    if (!EliteGroupList.empty() && turnIndex >= FirstEliteTiming &&
        turnIndex - lastEliteCreate >= static_cast<int>(std::ceil(currEliteInterval))) {
        TimeToElite = true;
        return true;
    }
    if (turnIndex >= FirstCreateTiming && turnIndex - lastCreate >= CreateInterval) TimeToNormal = true;
    return TimeToNormal;
}

void RandomEnemyConfig::GetGroup(int turnIndex, EnemyGroup*& group, int& fixValue, float& atkGrowUp,
                                 float& healGrowUp) {
    // Stays null with zero values when no flag is set or the due kind has no groups; the counters
    // then stay as they were.
    group = nullptr;
    fixValue = 0;
    atkGrowUp = healGrowUp = 0;
    if (TimeToElite && !EliteGroupList.empty()) {
        const int i = quill::Random::Range(0, static_cast<int>(EliteGroupList.size()));
        group = EliteGroupList[i];
        fixValue = ValueAt(EliteFixValueList, static_cast<size_t>(i), 0);
        GetCurrGrowUpValue(turnIndex, atkGrowUp, healGrowUp);
        lastEliteCreate = turnIndex;
        ++currCount;
        // The default interval of 9 stays whole after the wave on turn 7, so the next is due on
        // turn 16; that one cuts it to 8.9, which rounds up to 9 again.
        if (turnIndex != FirstEliteTiming) currEliteInterval -= AccelerateEachCreate;
    } else if (TimeToNormal && !groupList.empty()) {
        const int i = quill::Random::Range(0, static_cast<int>(groupList.size()));
        group = groupList[i];
        fixValue = ValueAt(fixValueList, static_cast<size_t>(i), 0);
        GetCurrGrowUpValue(turnIndex, atkGrowUp, healGrowUp);
        ++currCount;
        lastCreate = turnIndex;
    }
}

bool RandomEnemyConfig::Deserialize(const quill::ContentReader& r) {
    const int before = r.context()->problems;
    ReadCommon(r, {"MaxCount", "FirstCreateTiming", "CreateInterval", "FirstEliteTiming", "InitEliteInterval",
                   "AccelerateEachCreate", "MinEliteInterval", "EliteGroupList", "EliteFixValueList"});
    MaxCount = r.GetInt("MaxCount", MaxCount);
    FirstCreateTiming = r.GetInt("FirstCreateTiming", FirstCreateTiming);
    CreateInterval = r.GetInt("CreateInterval", CreateInterval);
    FirstEliteTiming = r.GetInt("FirstEliteTiming", FirstEliteTiming);
    InitEliteInterval = r.GetInt("InitEliteInterval", InitEliteInterval);
    AccelerateEachCreate = r.GetFloat("AccelerateEachCreate", AccelerateEachCreate);
    // Taken off the elite interval at each elite wave, which is then rounded to whole turns.
    EnemyContent::CheckRange(r, "AccelerateEachCreate", AccelerateEachCreate, -EnemyContent::kMaxSteps,
                             EnemyContent::kMaxSteps);
    MinEliteInterval = r.GetInt("MinEliteInterval", MinEliteInterval);
    EliteGroupList = ReadGroups(r, "EliteGroupList");
    EliteFixValueList = r.GetIntList("EliteFixValueList");
    // GetGroup pairs the two lists by index, so they must be equally long.
    if (EliteFixValueList.size() != EliteGroupList.size())
        r.Problem("EliteFixValueList", std::to_string(EliteFixValueList.size()) + " numbers",
                  "one number per group of EliteGroupList");
    CheckFixValues(r, "EliteFixValueList", EliteFixValueList);
    return r.context()->problems == before;
}
