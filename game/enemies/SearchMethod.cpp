/*
 * Turns an intention's steps into a concrete list of actions with directions and distances.
 * SearchActionDraft walks the steps once, and draft holds where the enemy would stand and face
 * after those planned so far. Attacks are tested for reach from the starting cell and may cancel
 * earlier moves, while moves advance along the route one straight run at a time. The reach, facing
 * and move helpers are virtual, so a subclass can change them without replacing the loop.
 */
#include "game/enemies/SearchMethod.h"

#include <algorithm>

#include "engine/assets/ContentReader.h"
#include "game/board/BaseHex.h"
#include "game/cards/CardContent.h"
#include "game/enemies/Intention.h"
#include "game/foundations/ScriptHelper.h"

void SearchMethod::SetDraft(int stepIndex, BaseHex* stand, HexDir faceDir) {
    draft.stepIndex = stepIndex;
    draft.standBaseHex = stand;
    draft.faceDir = faceDir;
}

BaseHex* SearchMethod::SearchActionDraft(PlannedActions& actoinList, const std::vector<BaseHex*>& hexList,
                                         const Intention* currIntent, BaseHex* standBase, BaseHex* targetBase,
                                         int eachMoveStep, HexDir oriDir, int stopDistance) {
    SetDraft(0, standBase, oriDir);
    // An empty intention returns before the clear, so the caller's list keeps whatever it held.
    if (!currIntent || currIntent->actions.empty()) return standBase;
    actoinList.clear();
    int routeIndex = 0;
    for (const Action& action : currIntent->actions) {
        switch (action.actoinType) {
            case ActionType::Melee:
            case ActionType::Shoot:
            case ActionType::CastState:
                // Reach is tested from the starting cell: if the attack works there, the moves
                // planned so far are needless and are dropped. The attack is planned either way,
                // in reach or not.
                if (CheckStandIn(action, standBase, targetBase, stopDistance))
                    ClearMoveBefore(actoinList, standBase, oriDir);
                [[fallthrough]];
            case ActionType::Heal:
            case ActionType::Defense: {
                SetCurrFaceDir(targetBase, action);
                auto planned = std::make_shared<Action>(action);
                planned->dir = draft.faceDir;
                actoinList.push_back(std::move(planned));
                break;
            }
            case ActionType::Idle: actoinList.push_back(std::make_shared<Action>(action)); break;
            case ActionType::Move: {
                if (eachMoveStep <= 0) break;
                std::shared_ptr<Action> move = PlanNextStep(hexList, eachMoveStep, routeIndex, action);
                // A move without a direction or without steps is left out, as at the end of the
                // route, where the count is 0.
                if (move->dir == HexDir::None || move->value1 <= 0) break;
                move->zoneType = action.zoneType;
                routeIndex += static_cast<int>(move->value1);
                const HexDir moveDir = move->dir;
                actoinList.push_back(std::move(move));
                SetCurrMoveDraft(hexList, targetBase, routeIndex, moveDir);
                break;
            }
            default: break;  // enemies never plan pushes or pick-ups
        }
    }
    return draft.standBaseHex.Get();
}

// stopDistance is the nearest the target may be. With Line, Distance 3 and stopDistance 2, a
// target 2 or 3 cells away counts and one next to the enemy does not. Single accepts only the cell
// at exactly Distance, and Impale ignores whatever stands between.
bool SearchMethod::CheckStandIn(const Action& intentAction, BaseHex* standHex, BaseHex* targetBase,
                                int stopDistance) {
    if (!standHex || !targetBase) return false;
    const HexDir key = ScriptHelper::GetBaseDir(standHex, targetBase);
    const ZoneType shape = intentAction.zoneType;
    BaseHex* at = standHex;
    for (int k = 1; k <= intentAction.Distance; ++k) {
        at = at->dirDict().TryGet(key);
        if (!at) return false;
        switch (shape) {
            case ZoneType::Single:
                if (k == intentAction.Distance) return at == targetBase && intentAction.Distance >= stopDistance;
                break;
            case ZoneType::Impale:
                if (at == targetBase) return k >= stopDistance;
                break;
            case ZoneType::Line:
                // Comes before the blocker test, since a fight target on the target cell must not
                // block the attack on itself.
                if (at == targetBase) return k >= stopDistance;
                if (at->HasFightTarget()) return false;
                break;
            default: return false;
        }
    }
    return false;
}

void SearchMethod::ClearMoveBefore(PlannedActions& actoinList, BaseHex* standBase, HexDir oriDir) {
    std::erase_if(actoinList, [](const std::shared_ptr<Action>& a) { return a->actoinType == ActionType::Move; });
    SetDraft(0, standBase, oriDir);
}

void SearchMethod::SetCurrFaceDir(BaseHex* targetBase, const Action& intentAction) {
    BaseHex* at = draft.standBaseHex.Get();
    if (!at || !targetBase) return;
    HexDir near = HexDir::None;
    if (at->GetHexCorrelate(targetBase, near)) {
        draft.faceDir = near;
        return;
    }
    // These shapes keep the facing already drafted unless the target is adjacent.
    if (intentAction.zoneType == ZoneType::Trapezoid || intentAction.zoneType == ZoneType::Semicircle) return;
    draft.faceDir = ScriptHelper::GetBaseDir(at, targetBase);
}

void SearchMethod::SetCurrMoveDraft(const std::vector<BaseHex*>& hexList, BaseHex*, int stepIndex, HexDir) {
    draft.stepIndex = stepIndex;
    if (stepIndex >= 0 && stepIndex < static_cast<int>(hexList.size())) draft.standBaseHex = hexList[stepIndex];
}

std::shared_ptr<Action> SearchMethod::PlanNextStep(const std::vector<BaseHex*>& hexList, int remainStep,
                                                   int stepIndex, const Action& intentAction) {
    HexDir lastDir = HexDir::None;
    const int count = SrechSameDirCount(hexList, stepIndex, lastDir);
    auto move = std::make_shared<Action>(intentAction);
    move->actoinType = ActionType::Move;
    move->dir = lastDir;
    // With 3 steps allowed and a route of two steps Up and then one RightUp, this is min(3, 2) =
    // 2, and the turn is left to a later Move step.
    move->value1 = static_cast<float>(std::min(remainStep, count));
    return move;
}

// Counts steps, not cells: a straight run of 4 cells gives 3. A lastDir of None takes the
// direction of the first step and hands it back to the caller.
int SearchMethod::SrechSameDirCount(const std::vector<BaseHex*>& hexList, int stepIndex, HexDir& lastDir) {
    const int n = static_cast<int>(hexList.size());
    int count = 0;
    // Walked as a loop: a route can be as long as the board.
    for (int i = stepIndex; i >= 0 && i < n - 1; ++i) {
        const HexDir d = hexList[i]->GetHexCorrelate(hexList[i + 1]);
        if (lastDir == HexDir::None) lastDir = d;
        else if (d != lastDir) break;
        ++count;
    }
    return count;
}

bool SearchMethod::Deserialize(const quill::ContentReader& r) {
    const int before = r.context()->problems;
    CardContent::ReportUnknownFields(r, {"type", "name"}, "a field of a search strategy");
    return r.context()->problems == before;
}
