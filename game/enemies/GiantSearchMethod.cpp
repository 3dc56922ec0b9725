/*
 * Adapts the plain turn planner to a giant whose route may begin under its own body. The entry
 * point stores the giant's cell, route and head type, then runs the base loop, which calls back
 * into the overrides here. The reach test measures how much of the route the body covers; the
 * reset, facing and move steps then read that result. Because this state lives in members, one
 * object can plan for only one giant at a time, and each plan must start through
 * SearchActionDraft.
 */
#include "game/enemies/GiantSearchMethod.h"

#include <algorithm>

#include "game/actions/AreaShape.h"
#include "game/board/BaseHex.h"
#include "game/foundations/ScriptHelper.h"
#include "game/units/GiantUnit.h"

BaseHex* GiantSearchMethod::SearchActionDraft(PlannedActions& actoinList,
                                              const std::vector<BaseHex*>& hexList,
                                              const Intention* currIntent, BaseHex* standBase,
                                              BaseHex* targetBase, int eachMoveStep, HexDir oriDir,
                                              int stopDistance, HexDir theHeadType) {
    currStandeBase = standBase;
    currBaseHexList.clear();
    headType = theHeadType;
    // Must start at 0, because CheckStandIn adds to it and SetCurrMoveDraft adds it to route
    // positions even when no attack was tested.
    malpositionStep = 0;
    theHexList = hexList;
    theFixStandBase = nullptr;
    // The qualified call skips the override below, which would come straight back here and never
    // end.
    return SearchMethod::SearchActionDraft(actoinList, hexList, currIntent, standBase, targetBase,
                                           eachMoveStep, oriDir, stopDistance);
}

BaseHex* GiantSearchMethod::SearchActionDraft(PlannedActions& actoinList,
                                              const std::vector<BaseHex*>& hexList,
                                              const Intention* currIntent, BaseHex* standBase,
                                              BaseHex* targetBase, int eachMoveStep, HexDir oriDir,
                                              int stopDistance) {
    return SearchActionDraft(actoinList, hexList, currIntent, standBase, targetBase, eachMoveStep, oriDir,
                             stopDistance, HexDir::None);
}

bool GiantSearchMethod::HoldsGiant(const BaseHex* cell) const {
    if (!cell || !currStandeBase || !currStandeBase->UnitIn.HasUnit()) return false;
    return cell->UnitIn.Is(currStandeBase->UnitIn.Registered());
}

bool GiantSearchMethod::CheckStandIn(const Action& intentAction, BaseHex* standHex, BaseHex* targetBase,
                                     int stopDistance) {
    BaseHex* fixed = nullptr;
    // Starts at 1 because element 0 is the head's own cell. On a route of head, body, free, free
    // the loop stops at index 2, so the first test finds one covered cell and takes index 1 as the
    // effective stand.
    for (size_t i = 1; i < theHexList.size() && HoldsGiant(theHexList[i]); ++i) {
        ++malpositionStep;
        fixed = theHexList[i];
    }
    if (!fixed) {
        malpositionStep = 0;
        fixed = standHex;
    }
    theFixStandBase = fixed;
    if (!fixed || !targetBase) return false;
    const HexDir key = ScriptHelper::GetBaseDir(fixed, targetBase);
    auto reaches = [targetBase](const AreaShape::Result& area) {
        return std::find(area.list.begin(), area.list.end(), targetBase) != area.list.end();
    };
    switch (intentAction.zoneType) {
        case ZoneType::Single:
        case ZoneType::Impale:
        case ZoneType::Line:
            return SearchMethod::CheckStandIn(intentAction, fixed, targetBase, stopDistance);
        case ZoneType::Trapezoid:
            // Only a Right head fans out toward the two sides it can face while standing.
            if (headType != HexDir::Right || (key != HexDir::LeftUp && key != HexDir::LeftDown)) return false;
            return reaches(AreaShape::Trapezoid({fixed}, key, HexDir::Right, intentAction.Distance));
        case ZoneType::Semicircle: {
            const IUnit* giant = currStandeBase ? currStandeBase->UnitIn.Get() : nullptr;
            return reaches(AreaShape::Semicircle({fixed}, GiantUnit::AttackSide(key, headType),
                                                 intentAction.Distance, giant));
        }
        default:
            return false;
    }
}

// Resets the draft to the cell the reach test settled on, rather than the head, so later facing
// starts from where the giant effectively stands.
void GiantSearchMethod::ClearMoveBefore(PlannedActions& actoinList, BaseHex* standBase, HexDir oriDir) {
    if (!theFixStandBase) {
        SearchMethod::ClearMoveBefore(actoinList, standBase, oriDir);
        return;
    }
    std::erase_if(actoinList,
                  [](const std::shared_ptr<Action>& a) { return a->actoinType == ActionType::Move; });
    SetDraft(0, theFixStandBase, oriDir);
}

void GiantSearchMethod::SetCurrFaceDir(BaseHex* targetBase, const Action& intentAction) {
    BaseHex* at = draft.standBaseHex.Get();
    if (!at || !targetBase) return;
    HexDir near = HexDir::None;
    if (at->GetHexCorrelate(targetBase, near)) {
        draft.faceDir = near;
        return;
    }
    const bool giantShape =
        intentAction.zoneType == ZoneType::Trapezoid || intentAction.zoneType == ZoneType::Semicircle;
    // The fan and the half ring are tested from the fixed stand, so they must be aimed from it
    // too; other shapes aim from the drafted cell.
    BaseHex* from = giantShape && theFixStandBase ? theFixStandBase : at;
    draft.faceDir = ScriptHelper::GetBaseDir(from, targetBase);
}

void GiantSearchMethod::SetCurrMoveDraft(const std::vector<BaseHex*>& hexList, BaseHex*, int stepIndex,
                                         HexDir) {
    draft.stepIndex = stepIndex;
    if (hexList.empty()) return;
    // Every attack planned before the move adds the body cells again, so the sum can run past
    // the route: the plan then ends on the route's last cell.
    const int last = static_cast<int>(hexList.size()) - 1;
    // With one covered cell, a first move of 1 step lands on index 1 + 1 = 2, the first cell
    // beyond the body.
    draft.standBaseHex = hexList[std::clamp(stepIndex + malpositionStep, 0, last)];
}

int GiantSearchMethod::SrechSameDirCount(const std::vector<BaseHex*>& hexList, int stepIndex,
                                         HexDir& lastDir) {
    const int n = static_cast<int>(hexList.size());
    if (lastDir == HexDir::None && stepIndex >= 0 && stepIndex < n - 1 &&
        HoldsGiant(hexList[stepIndex + 1])) {
        // The route runs through the giant's own body first: count on the route beyond its
        // first cell. Restarting the restarted count finds nothing left to count.
        if (&hexList == &currBaseHexList) {
            currBaseHexList.clear();
            return 0;
        }
        // Dropping the first cell while keeping stepIndex shifts the count one cell on: head,
        // body, free, free becomes body, free, free, giving 2 steps if both go the same way. The
        // identity check above also keeps the vector from being assigned from itself.
        currBaseHexList.assign(hexList.begin() + 1, hexList.end());
        return SrechSameDirCount(currBaseHexList, stepIndex, lastDir);
    }
    return SearchMethod::SrechSameDirCount(hexList, stepIndex, lastDir);
}
