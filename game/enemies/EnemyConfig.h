#pragma once
// A scene's enemies: who stands where at the start, the standby trigger areas, the groups that
// come as waves in later turns, and how stats grow with the turn count. The variants decide
// when a wave comes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/foundations/Enums.h"

class EnemyGroup;
class IntentionPool;
namespace quill {
class Template;
}

class EnemyConfig : public quill::Asset {
public:
    EnemyConfig();
    ~EnemyConfig() override;

    std::string Describe;
    uint8_t TurnGrowUpInterval = 3;
    float AtkTurnGrowUpValue = 0.2f;
    float HealTurnGrowUpValue = 0.4f;
    std::vector<int> InitPointOverlapList;  // x, y, direction, trigger id per initial enemy
    std::vector<quill::Template*> InitEnemyPrefabList;
    std::vector<IntentionPool*> InitIntentPoolList;
    std::vector<int> InitGiantPointOverlapList;  // x, y, rotation, head type, trigger id per giant
    std::vector<quill::Template*> InitGiantPrefabList;
    std::vector<IntentionPool*> InitGiantIntentPoolList;
    std::vector<int> TriggerPointOverlapList;  // id, x, y, distance per trigger
    std::vector<EnemyGroup*> groupList;
    std::vector<int> fixValueList;

    virtual void ResetInsideData(int turnIndex) = 0;
    virtual bool HasGroup(int turnIndex) = 0;
    virtual void GetGroup(int turnIndex, EnemyGroup*& group, int& fixValue, float& atkGrowUp, float& healGrowUp) = 0;

    void GetCurrGrowUpValue(int turnIndex, float& atkGrowUp, float& healGrowUp) const;
    int GetInitEnemyCount() const { return static_cast<int>(InitEnemyPrefabList.size()); }
    void GetInitEnemy(int turnIndex, int index, quill::Template*& prefab, IntentionPool*& pool, int& x, int& y,
                      HexDir& dir, int& triggerId, float& atkGrowUp, float& healGrowUp) const;
    int GetInitGiantCount() const { return static_cast<int>(InitGiantPrefabList.size()); }
    void GetInitGiant(int turnIndex, int index, quill::Template*& prefab, IntentionPool*& pool, int& x, int& y,
                      HexDir& rotation, HexDir& headType, int& triggerId, float& atkGrowUp, float& healGrowUp) const;
    int GetTriggerCount() const { return static_cast<int>(TriggerPointOverlapList.size() / 4); }
    void GetTriggerInfo(int index, int& id, int& x, int& y, int& distance) const;

protected:
    /// The fields every variant shares; `known` adds the variant's own.
    void ReadCommon(const quill::ContentReader& r, std::initializer_list<const char*> known);
    /// Groups listed under `key`, by path or written inline.
    std::vector<EnemyGroup*> ReadGroups(const quill::ContentReader& r, const char* key);
    /// Reports numbers of a group's added steps out of range.
    static void CheckFixValues(const quill::ContentReader& r, const char* key, const std::vector<int>& list);
    static int ValueAt(const std::vector<int>& list, size_t i, int def) { return i < list.size() ? list[i] : def; }

private:
    std::vector<std::unique_ptr<EnemyGroup>> ownedGroups_;
};
