/*
 * Reads a wave from content and hands out its members one by one. The lists run side by side:
 * member i owns prefabList[i], intentPoolList[i] and the two numbers at 2i and 2i+1 of the range
 * list.
 */
#include "game/enemies/EnemyGroup.h"

#include "engine/assets/Resources.h"
#include "game/cards/CardContent.h"
#include "game/enemies/EnemyContent.h"
#include "game/enemies/IntentionPool.h"

// With ranges {1, 3, 2, 5} and a fixValue of 2, member 1 gets 4 to 7. An index outside the lists
// yields null pointers and a band of fixValue to fixValue, so callers must check prefab and pool.
void EnemyGroup::GetGroupData(int index, int fixValue, quill::Template*& prefab, IntentionPool*& pool, int& min,
                              int& max) const {
    const size_t i = static_cast<size_t>(index);
    prefab = index >= 0 && i < prefabList.size() ? prefabList[i] : nullptr;
    pool = index >= 0 && i < intentPoolList.size() ? intentPoolList[i] : nullptr;
    min = fixValue + (index >= 0 && 2 * i < createRangeOverlapList.size() ? createRangeOverlapList[2 * i] : 0);
    max = fixValue + (index >= 0 && 2 * i + 1 < createRangeOverlapList.size() ? createRangeOverlapList[2 * i + 1] : 0);
}

// Succeeds only if no problem was added since the count taken here. Lists of the wrong length are
// reported but still stored.
bool EnemyGroup::Deserialize(const quill::ContentReader& r) {
    const int before = r.context()->problems;
    CardContent::ReportUnknownFields(r, {"type", "name", "formation", "prefabList", "createRangeOverlapList", "intentPoolList"},
                                     "a field of an enemy group");
    formation = static_cast<GroupFormation>(
        r.GetEnum("formation", static_cast<int>(formation), {{"Normal", 0}, {"Hex", 1}, {"Disperse", 2}}));
    prefabList = EnemyContent::ReadRefList<quill::Template>(r, "prefabList");
    createRangeOverlapList = r.GetIntList("createRangeOverlapList");
    intentPoolList = EnemyContent::ReadRefList<IntentionPool>(r, "intentPoolList");
    if (createRangeOverlapList.size() != 2 * prefabList.size())
        r.Problem("createRangeOverlapList", std::to_string(createRangeOverlapList.size()) + " numbers",
                  "two numbers (min, max) per member of prefabList");
    // The limits apply to the numbers as written, before any fixValue shifts them.
    EnemyContent::CheckRecords(r, "createRangeOverlapList", createRangeOverlapList,
                               {{"the least steps from the hero", 0, EnemyContent::kMaxSteps},
                                {"the most steps from the hero", 0, EnemyContent::kMaxSteps}});
    if (intentPoolList.size() != prefabList.size())
        r.Problem("intentPoolList", std::to_string(intentPoolList.size()) + " pools", "one pool per member of prefabList");
    return r.context()->problems == before;
}
