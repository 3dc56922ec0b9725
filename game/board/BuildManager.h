#pragma once
// Places the scene's buildings on their cells, creates treasures during play and remembers
// which building the hero used last.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BaseHexBuild;
class BuildingConfig;
namespace quill {
class Transform;
}

class BuildManager : public quill::Component {
public:
    static inline BuildManager* instance = nullptr;

    quill::Ref<quill::Transform> BuildParent;
    std::map<std::string, BaseHexBuild*> buildDict;
    std::vector<BaseHexBuild*> treasureList;
    BaseHexBuild* currBuildScr = nullptr;
    BuildingConfig* currBuildConfig = nullptr;

    /// Battle start: finds "Objs" and starts the tables empty.
    void Init();
    /// Places the fixed buildings of the scene's configuration.
    void InitBuild();
    /// Maybe creates a treasure at the start of a turn.
    void CreatTurnTreasure(int turnIndex);
    /// The building registered under a kind name, or none.
    BaseHexBuild* GetBuildScr(const std::string& targetName) const;

    const char* TypeName() const override { return "BuildManager"; }

protected:
    void Awake() override;
    void OnDestroy() override;
};
