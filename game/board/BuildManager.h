#pragma once
// Places the scene's buildings on their cells, creates treasures during play and remembers
// which building the hero used last.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"

class BaseHex;
class BaseHexBuild;
class BuildingConfig;
class DrawingPin;
class Treasure;
namespace quill {
class Template;
class Transform;
}  // namespace quill

class BuildManager : public quill::Component {
public:
    static inline BuildManager* instance = nullptr;

    quill::Ref<quill::Transform> BuildParent;
    /// The buildings other than treasures, by kind name; one per kind.
    std::map<std::string, quill::Ref<BaseHexBuild>> buildDict;
    /// Every treasure made in this scene; a hidden one is used again.
    std::vector<quill::Ref<BaseHexBuild>> treasureList;
    std::vector<quill::Ref<DrawingPin>> treasurePinList;
    quill::Ref<BaseHexBuild> currBuildScr;
    BuildingConfig* currBuildConfig = nullptr;

    /// Battle start: finds "Objs", starts the tables empty, loads the scene's configuration
    /// ("BuildConfig/" + the scene name, with "-" and the difficulty in the campaign).
    void Init();
    /// Places the fixed buildings of the configuration.
    void InitBuild();
    /// Maybe creates a treasure near the hero at the start of a turn.
    void CreatTurnTreasure(int turnIndex);
    /// The registered building of a kind name, or none.
    BaseHexBuild* GetBuildScr(const std::string& targetName) const;

    /// The configuration key of a scene: the name, or "<name>-<difficulty>" for a campaign one.
    static std::string ConfigKey(const std::string& sceneName, int difficulty);

    const char* TypeName() const override { return "BuildManager"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Puts the building of that kind on the cell (a treasure: a hidden one or a new one) and
    /// returns the treasure; none for other kinds, and none when nothing could be placed.
    Treasure* SetBuild(const std::string& targetName, const quill::Template* thePrefab, BaseHex* theBase,
                       quill::Quaternion rotation);
    BaseHexBuild* CreateTargetBuild(const std::string& targetName, const quill::Template* thePrefab);
    Treasure* CreateTargetTreasure(const std::string& targetName, const quill::Template* thePrefab);
    /// A copy of the template under the buildings' parent with its pin; none when the template
    /// has no building on it.
    BaseHexBuild* CreateBuilding(const std::string& targetName, const quill::Template* thePrefab, DrawingPin*& pin);
    void PickUpTreasure();
};
