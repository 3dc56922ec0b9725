/*
 * Hands out groups in list order at their set turns. HasGroup tests the current entry, and
 * GetGroup takes it and moves on, so GetGroup belongs once after each HasGroup that returned true.
 */
#include "game/enemies/ListEnemyConfig.h"

#include "engine/assets/ContentReader.h"
#include "game/foundations/Debuger.h"

void ListEnemyConfig::ResetInsideData(int) { currTimingIndex = 0; }

bool ListEnemyConfig::HasGroup(int turnIndex) {
    if (groupList.empty()) {
        Debuger::LogError("group列表中没有敌人 : " + name);
        return false;
    }
    // With timingList 2, 5 and a check each turn, turn 2 passes, turns 3 and 4 fail once the first
    // group is taken, and turn 5 passes.
    return currTimingIndex < static_cast<int>(timingList.size()) && turnIndex >= timingList[currTimingIndex];
}

void ListEnemyConfig::GetGroup(int turnIndex, EnemyGroup*& group, int& fixValue, float& atkGrowUp,
                               float& healGrowUp) {
    const size_t i = static_cast<size_t>(currTimingIndex);
    group = i < groupList.size() ? groupList[i] : nullptr;
    fixValue = ValueAt(fixValueList, i, 0);
    GetCurrGrowUpValue(turnIndex, atkGrowUp, healGrowUp);
    ++currTimingIndex;
}

bool ListEnemyConfig::Deserialize(const quill::ContentReader& r) {
    const int before = r.context()->problems;
    ReadCommon(r, {"timingList"});
    timingList = r.GetIntList("timingList");
    if (timingList.size() > groupList.size())
        r.Problem("timingList", std::to_string(timingList.size()) + " turns", "at most one turn per group of groupList");
    return r.context()->problems == before;
}
