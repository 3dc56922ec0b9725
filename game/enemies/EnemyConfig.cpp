/*
 * Loads a scene's enemy setup from content and answers queries on it by index. ReadCommon reads
 * flat integer lists next to parallel lists of prefabs and pools, and reports sizes that do not
 * match and numbers out of range. Reporting does not stop the load, so the getters check their
 * indices again and fall back to defaults. Growth is not stored but worked out from the turn
 * number at each query.
 */
#include "game/enemies/EnemyConfig.h"

#include <set>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "game/board/BoardLayout.h"
#include "game/cards/CardContent.h"
#include "game/enemies/EnemyContent.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/IntentionPool.h"

namespace {
constexpr int kCell = BoardLayout::kMaxContentCoordinate;
// One limit for the trigger ids of enemies, giants and trigger areas, so that an id allowed in one
// list is allowed in the others.
constexpr int kMaxTriggerId = 9999;
constexpr int kMaxGrowth = 10;
}  // namespace

void EnemyConfig::CheckFixValues(const quill::ContentReader& r, const char* key, const std::vector<int>& list) {
    // A record of one field gives every number the same test; negative values are allowed down to
    // -kMaxSteps.
    EnemyContent::CheckRecords(r, key, list, {{"steps added", -EnemyContent::kMaxSteps, EnemyContent::kMaxSteps}});
}

// Defined here, where EnemyGroup.h is included: destroying the unique_ptrs in ownedGroups_ needs
// the complete type, and the header has just a forward declaration.
EnemyConfig::EnemyConfig() = default;
EnemyConfig::~EnemyConfig() = default;

void EnemyConfig::GetCurrGrowUpValue(int turnIndex, float& atkGrowUp, float& healGrowUp) const {
    // An interval of 0 means no growth, and returning here keeps the division below from dividing
    // by zero.
    if (TurnGrowUpInterval == 0) {
        atkGrowUp = 0;
        healGrowUp = 0;
        return;
    }
    // Whole intervals count: with interval 3, turn 7 gives 2 steps, so the default factors yield
    // 0.4 for attack and 0.8 for health, while turn 2 still gives 0.
    const int steps = turnIndex / TurnGrowUpInterval;
    atkGrowUp = AtkTurnGrowUpValue * static_cast<float>(steps);
    healGrowUp = HealTurnGrowUpValue * static_cast<float>(steps);
}

void EnemyConfig::GetInitEnemy(int turnIndex, int index, quill::Template*& prefab, IntentionPool*& pool, int& x,
                               int& y, HexDir& dir, int& triggerId, float& atkGrowUp, float& healGrowUp) const {
    const size_t i = static_cast<size_t>(index);
    const bool inside = index >= 0 && i < InitEnemyPrefabList.size();
    // Every output is set even for a bad index, which gives a null prefab and pool and no growth.
    // A pool list shorter than the prefab list gives a null pool next to a valid index, so a
    // prefab does not guarantee a pool.
    prefab = inside ? InitEnemyPrefabList[i] : nullptr;
    pool = inside && i < InitIntentPoolList.size() ? InitIntentPoolList[i] : nullptr;
    // Each enemy takes four numbers: index 2 reads x at 8, y at 9, direction at 10 and trigger id
    // at 11. ValueAt supplies the default when the list ends early.
    x = inside ? ValueAt(InitPointOverlapList, 4 * i, 0) : 0;
    y = inside ? ValueAt(InitPointOverlapList, 4 * i + 1, 0) : 0;
    dir = inside ? static_cast<HexDir>(ValueAt(InitPointOverlapList, 4 * i + 2, 3)) : HexDir::LeftDown;
    triggerId = inside ? ValueAt(InitPointOverlapList, 4 * i + 3, 0) : 0;
    atkGrowUp = healGrowUp = 0;
    if (inside) GetCurrGrowUpValue(turnIndex, atkGrowUp, healGrowUp);
}

void EnemyConfig::GetInitGiant(int turnIndex, int index, quill::Template*& prefab, IntentionPool*& pool, int& x,
                               int& y, HexDir& rotation, HexDir& headType, int& triggerId, float& atkGrowUp,
                               float& healGrowUp) const {
    const size_t i = static_cast<size_t>(index);
    const bool inside = index >= 0 && i < InitGiantPrefabList.size();
    prefab = inside ? InitGiantPrefabList[i] : nullptr;
    pool = inside && i < InitGiantIntentPoolList.size() ? InitGiantIntentPoolList[i] : nullptr;
    // Same scheme with a stride of five: index 1 reads positions 5 to 9. The default head type 18
    // is Left, as for a bad index.
    x = inside ? ValueAt(InitGiantPointOverlapList, 5 * i, 0) : 0;
    y = inside ? ValueAt(InitGiantPointOverlapList, 5 * i + 1, 0) : 0;
    rotation = inside ? static_cast<HexDir>(ValueAt(InitGiantPointOverlapList, 5 * i + 2, 3)) : HexDir::LeftDown;
    headType = inside ? static_cast<HexDir>(ValueAt(InitGiantPointOverlapList, 5 * i + 3, 18)) : HexDir::Left;
    triggerId = inside ? ValueAt(InitGiantPointOverlapList, 5 * i + 4, 0) : 0;
    atkGrowUp = healGrowUp = 0;
    if (inside) GetCurrGrowUpValue(turnIndex, atkGrowUp, healGrowUp);
}

void EnemyConfig::GetTriggerInfo(int index, int& id, int& x, int& y, int& distance) const {
    const size_t at = 4 * static_cast<size_t>(index);
    // The sign is tested first because a negative index becomes a huge size_t. at + 3 asks for a
    // whole record: with 8 numbers, index 1 needs position 7 and passes, index 2 needs 11 and
    // fails. A record with id 0 is treated like a missing one and gets the fixed values below.
    if (index >= 0 && at + 3 < TriggerPointOverlapList.size() && TriggerPointOverlapList[at] != 0) {
        id = TriggerPointOverlapList[at];
        x = TriggerPointOverlapList[at + 1];
        y = TriggerPointOverlapList[at + 2];
        distance = TriggerPointOverlapList[at + 3];
        return;
    }
    id = 0;
    x = 0;
    y = 1;
    distance = 2;
}

std::vector<EnemyGroup*> EnemyConfig::ReadGroups(const quill::ContentReader& r, const char* key) {
    return EnemyContent::ReadInlineList<EnemyGroup>(r, key, ownedGroups_);
}

void EnemyConfig::ReadCommon(const quill::ContentReader& r, std::initializer_list<const char*> known) {
    std::set<std::string> names = {"type",
                                   "name",
                                   "Describe",
                                   "TurnGrowUpInterval",
                                   "AtkTurnGrowUpValue",
                                   "HealTurnGrowUpValue",
                                   "InitPointOverlapList",
                                   "InitEnemyPrefabList",
                                   "InitIntentPoolList",
                                   "InitGiantPointOverlapList",
                                   "InitGiantPrefabList",
                                   "InitGiantIntentPoolList",
                                   "TriggerPointOverlapList",
                                   "groupList",
                                   "fixValueList"};
    // A variant has to pass its own field names, or they are reported as unknown.
    for (const char* k : known) names.insert(k);
    CardContent::ReportUnknownFields(r, names, "a field of an enemy configuration");
    Describe = r.GetString("Describe", Describe);
    const int interval = r.GetInt("TurnGrowUpInterval", TurnGrowUpInterval);
    // Checked as an int before narrowing: 256 would wrap to 0 in a uint8_t and switch growth off.
    // A bad value leaves the old interval in place.
    if (interval < 0 || interval > 255) r.Problem("TurnGrowUpInterval", std::to_string(interval), "0 to 255");
    else TurnGrowUpInterval = static_cast<uint8_t>(interval);
    AtkTurnGrowUpValue = r.GetFloat("AtkTurnGrowUpValue", AtkTurnGrowUpValue);
    HealTurnGrowUpValue = r.GetFloat("HealTurnGrowUpValue", HealTurnGrowUpValue);
    // Growth multiplies attack and health every step of a long run: it stays a plain factor.
    EnemyContent::CheckRange(r, "AtkTurnGrowUpValue", AtkTurnGrowUpValue, 0, kMaxGrowth);
    EnemyContent::CheckRange(r, "HealTurnGrowUpValue", HealTurnGrowUpValue, 0, kMaxGrowth);

    InitPointOverlapList = r.GetIntList("InitPointOverlapList");
    InitEnemyPrefabList = EnemyContent::ReadRefList<quill::Template>(r, "InitEnemyPrefabList");
    InitIntentPoolList = EnemyContent::ReadRefList<IntentionPool>(r, "InitIntentPoolList");
    // The lists are parallel, so two enemies need exactly eight numbers and two pools. After a
    // mismatch the lists stay as read.
    if (InitPointOverlapList.size() != 4 * InitEnemyPrefabList.size())
        r.Problem("InitPointOverlapList", std::to_string(InitPointOverlapList.size()) + " numbers",
                  "four numbers (x, y, direction, trigger id) per entry of InitEnemyPrefabList");
    // The range 1 to 6 matters because GetInitEnemy casts the number straight to HexDir.
    EnemyContent::CheckRecords(r, "InitPointOverlapList", InitPointOverlapList,
                               {{"x", -kCell, kCell}, {"y", -kCell, kCell}, {"a board direction", 1, 6},
                                {"a trigger id", 0, kMaxTriggerId}});
    if (InitIntentPoolList.size() != InitEnemyPrefabList.size())
        r.Problem("InitIntentPoolList", std::to_string(InitIntentPoolList.size()) + " pools",
                  "one pool per entry of InitEnemyPrefabList");

    InitGiantPointOverlapList = r.GetIntList("InitGiantPointOverlapList");
    InitGiantPrefabList = EnemyContent::ReadRefList<quill::Template>(r, "InitGiantPrefabList");
    InitGiantIntentPoolList = EnemyContent::ReadRefList<IntentionPool>(r, "InitGiantIntentPoolList");
    if (InitGiantPointOverlapList.size() != 5 * InitGiantPrefabList.size())
        r.Problem("InitGiantPointOverlapList", std::to_string(InitGiantPointOverlapList.size()) + " numbers",
                  "five numbers (x, y, rotation, head type, trigger id) per entry of InitGiantPrefabList");
    EnemyContent::CheckRecords(r, "InitGiantPointOverlapList", InitGiantPointOverlapList,
                               {{"x", -kCell, kCell}, {"y", -kCell, kCell}, {"a rotation", 1, 6},
                                {"a head type (18 Left, 19 Right)", 18, 19}, {"a trigger id", 0, kMaxTriggerId}});
    if (InitGiantIntentPoolList.size() != InitGiantPrefabList.size())
        r.Problem("InitGiantIntentPoolList", std::to_string(InitGiantIntentPoolList.size()) + " pools",
                  "one pool per entry of InitGiantPrefabList");

    TriggerPointOverlapList = r.GetIntList("TriggerPointOverlapList");
    // No prefab list sets the length here, so the check can ask just for whole records.
    if (TriggerPointOverlapList.size() % 4 != 0)
        r.Problem("TriggerPointOverlapList", std::to_string(TriggerPointOverlapList.size()) + " numbers",
                  "four numbers (id, x, y, distance) per trigger");
    EnemyContent::CheckRecords(r, "TriggerPointOverlapList", TriggerPointOverlapList,
                               {{"a trigger id", 0, kMaxTriggerId}, {"x", -kCell, kCell}, {"y", -kCell, kCell},
                                {"a distance", 0, EnemyContent::kMaxSteps}});
    groupList = ReadGroups(r, "groupList");
    fixValueList = r.GetIntList("fixValueList");
    if (fixValueList.size() != groupList.size())
        r.Problem("fixValueList", std::to_string(fixValueList.size()) + " numbers", "one number per group of groupList");
    CheckFixValues(r, "fixValueList", fixValueList);
}
