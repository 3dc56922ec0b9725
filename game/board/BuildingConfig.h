#pragma once
// A scene's buildings: the fixed ones placed at battle start, the treasure records drawn during
// play, when treasures may appear, and the template of each building kind.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/foundations/Enums.h"

namespace quill {
class Template;
}

class BuildingConfig : public quill::Asset {
public:
    /// Treasure limit; -1 (the default, and every scene's value) means none.
    int MaxCount = -1;
    int FirstCreateTiming = 1;
    int CreateInterval = 3;
    /// Fixed buildings, four numbers each: kind, x, y, facing direction.
    std::vector<int> InitBuildingTypePointOverlapList;
    /// Treasure records, four numbers each: kind, minimum and maximum distance from the hero,
    /// several at once (non-zero = yes).
    std::vector<int> RandomTreasureOverlapList;
    /// The building template of each kind, at the kind's number; null where it did not load.
    std::vector<const quill::Template*> prefabList;

    void ResetInsideData();
    int GetInitBuildingCount() const;
    /// Record `index`; without a template for its kind: an empty name, no template, (0, 0) and
    /// LeftDown.
    void GetInitBuilding(int index, std::string& theType, const quill::Template*& thePrefab, int& x, int& y,
                         HexDir& dir) const;
    bool HasTreasure(int turnIndex) const;
    /// A random treasure record. Without records: an empty name and nothing else; with a kind
    /// that has no template: only its name.
    void GetTreasure(int turnIndex, std::string& theType, const quill::Template*& thePrefab, int& min, int& max,
                     bool& allowMultiple) const;
    void SetTreasurePickUp(int turnIndex);
    int LastPickUpTreasure() const { return lastPickUpTreasure; }

    /// The name of a building kind: its enumeration name ("Fair"), or the number for a value
    /// that names no kind.
    static std::string KindName(int kind);

    const char* TypeName() const override { return "BuildingConfig"; }
    bool Deserialize(const quill::ContentReader& r) override;

private:
    const quill::Template* PrefabOf(int kind) const;

    int currCount = 0;
    int lastCreate = -100;
    int lastPickUpTreasure = -100;
};
