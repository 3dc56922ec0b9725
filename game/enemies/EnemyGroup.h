#pragma once
// One wave: its members and the band of steps from the hero where each appears.
#include <vector>

#include "engine/assets/Asset.h"
#include "game/foundations/Enums.h"

class IntentionPool;
namespace quill {
class Template;
}

class EnemyGroup : public quill::Asset {
public:
    GroupFormation formation = GroupFormation::Normal;
    std::vector<quill::Template*> prefabList;
    std::vector<int> createRangeOverlapList;  // two per member: min and max steps from the hero
    std::vector<IntentionPool*> intentPoolList;

    int GetGroupCount() const { return static_cast<int>(prefabList.size()); }
    /// Template, pool and spawn band of member `index`; the band is shifted by `fixValue`.
    void GetGroupData(int index, int fixValue, quill::Template*& prefab, IntentionPool*& pool, int& min,
                      int& max) const;

    const char* TypeName() const override { return "EnemyGroup"; }
    bool Deserialize(const quill::ContentReader& r) override;
};
