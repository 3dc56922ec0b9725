/*
 * Picks a route to a cell at a set distance from the target. ScanRoute first asks CheckStandIn
 * whether the enemy is already in place, then gathers cells around the target, lets
 * CheckSurroundingList drop unsuitable ones and routes to the cheapest of the rest. SecondScan is
 * consulted only when no cell remains. An empty result can therefore mean either that the enemy is
 * in place or that nothing was found.
 */
#include "game/enemies/SatelliteMethod.h"

#include "engine/assets/ContentReader.h"
#include "game/board/BaseHex.h"
#include "game/board/HexFinder.h"
#include "game/enemies/EnemyContent.h"
#include "game/foundations/ScriptHelper.h"
#include "game/units/IUnit.h"

std::vector<BaseHex*> SatelliteMethod::ScanRoute(BaseHex* standBase, BaseHex* targetBase, MoveType moveType,
                                                 const ParamList& paramsList) {
    tempList.clear();
    const int step = stopDistance;
    if (!standBase || !targetBase) return tempList;
    if (CheckStandIn(standBase, targetBase, step)) return tempList;
    IUnit* self = standBase->UnitIn.Get();
    IUnit* const ignore[] = {self};
    HexFinder::UnitList ignoreList = self ? HexFinder::UnitList(ignore, 1) : HexFinder::UnitList();
    // Cells are gathered as if flying, so each must still pass the response limit for the enemy's
    // real moveType.
    for (BaseHex* c : HexFinder::SearchRange(targetBase, step, MoveType::Fly, MinRespone, Signer, ignoreList))
        if (c && c->GetRespone(moveType) >= MinRespone) tempList.push_back(c);
    if (!tempList.empty()) CheckSurroundingList(tempList, targetBase, standBase, step);
    // To the ring cell of least cost.
    if (!tempList.empty()) return HexFinder::CheapestRoute(standBase, tempList, moveType, Signer, MinRespone);
    if (SecondScan) return SecondScan->ScanRoute(standBase, targetBase, moveType, paramsList);
    return tempList;
}

// With step 3, Line needs the target exactly 3 cells along with no fight target between, while
// Impale accepts it at 1, 2 or 3 and looks past blockers. Shapes without a case do not count as in
// place, so the search goes on.
bool SatelliteMethod::CheckStandIn(BaseHex* standHex, BaseHex* targetBase, int step) {
    const HexDir key = ScriptHelper::GetBaseDir(standHex, targetBase);
    switch (checkType) {
        case ZoneType::Line: {
            BaseHex* at = standHex;
            for (int k = 1; k <= step; ++k) {
                at = at->dirDict().TryGet(key);
                if (!at) return false;
                if (at == targetBase) return k == step;
                if (at->HasFightTarget()) return false;
            }
            return false;
        }
        case ZoneType::Impale: {
            BaseHex* at = standHex;
            for (int k = 1; k <= step; ++k) {
                at = at->dirDict().TryGet(key);
                if (!at) return false;
                if (at == targetBase) return true;
            }
            return false;
        }
        case ZoneType::Single:
            return HexFinder::SearchRouteReturnCost(standHex, targetBase, MoveType::Fly, Signer, MinRespone, {})[1] ==
                   static_cast<float>(step);
        default: return false;
    }
}

void SatelliteMethod::CheckSurroundingList(std::vector<BaseHex*>& list, BaseHex* targetBase, BaseHex* standHex,
                                           int step) {
    if (checkType != ZoneType::Line) return;
    const IUnit* self = standHex ? standHex->UnitIn.Get() : nullptr;
    // True removes the cell. The walk goes from the candidate towards the target and forgives the
    // enemy's own unit, which will have left its present cell once it stands on the candidate.
    std::erase_if(list, [&](BaseHex* c) {
        const HexDir dir = ScriptHelper::GetBaseDirAccurate(c, targetBase);
        if (dir == HexDir::None) return true;
        BaseHex* at = c;
        for (int k = 1; k <= step; ++k) {
            at = at->dirDict().TryGet(dir);
            if (!at) return true;
            if (at == targetBase) return k != step;
            if (at->HasFightTarget() && at->UnitIn.Get() != self) return true;
        }
        return true;
    });
}

bool SatelliteMethod::Deserialize(const quill::ContentReader& r) {
    const int before = r.context()->problems;
    ReadCommon(r, {"SecondScan", "checkType"});
    // An absent field keeps the current SecondScan, which this class uses but never frees.
    if (r.Has("SecondScan")) SecondScan = r.GetAsset<MovementMethod>("SecondScan");
    checkType = static_cast<ZoneType>(r.GetEnum("checkType", static_cast<int>(checkType), EnemyContent::ZoneNames()));
    return r.context()->problems == before;
}
