#pragma once
// Keeps a ring distance from the hero: stays where it already stands in reach, else heads for
// the cheapest cell of the ring, else falls back on a second strategy.
#include "game/enemies/MovementMethod.h"

class SatelliteMethod : public MovementMethod {
public:
    MovementMethod* SecondScan = nullptr;
    ZoneType checkType = ZoneType::Line;

    std::vector<BaseHex*> ScanRoute(BaseHex* standBase, BaseHex* targetBase, MoveType moveType,
                                    const ParamList& paramsList) override;
    /// The enemy already stands `step` away in the way its shape needs.
    bool CheckStandIn(BaseHex* standHex, BaseHex* targetBase, int step);
    /// For line shapes, keeps the cells from which a free straight line of `step` cells meets the target.
    void CheckSurroundingList(std::vector<BaseHex*>& list, BaseHex* targetBase, BaseHex* standHex, int step);

    const char* TypeName() const override { return "SatelliteMethod"; }
    bool Deserialize(const quill::ContentReader& r) override;

private:
    std::vector<BaseHex*> tempList;
};
