#pragma once
// Turns the chosen intention into this turn's concrete steps: move directions and step counts
// cut from the route, facings for attacks, heals, defenses and casts, and no moving when the
// hero is already in reach. A data asset shared by every enemy that names it; planning is one
// enemy at a time, so the draft is scratch.
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/actions/Action.h"
#include "game/foundations/ActionDraft.h"
#include "game/foundations/Enums.h"

class BaseHex;
class Intention;

/// Planned steps are held by pointer: a copied Action starts without a direction (that is what
/// its copy constructor is for), so a plan must never be copied step by step.
using PlannedActions = std::vector<std::shared_ptr<Action>>;

class SearchMethod : public quill::Asset {
public:
    /// Fills `actoinList` in place and returns the cell where the planned moves end.
    virtual BaseHex* SearchActionDraft(PlannedActions& actoinList, const std::vector<BaseHex*>& hexList,
                                       const Intention* currIntent, BaseHex* standBase, BaseHex* targetBase,
                                       int eachMoveStep, HexDir oriDir, int stopDistance);
    /// The hero is in reach of `intentAction` from `standHex`.
    virtual bool CheckStandIn(const Action& intentAction, BaseHex* standHex, BaseHex* targetBase, int stopDistance);
    virtual void ClearMoveBefore(PlannedActions& actoinList, BaseHex* standBase, HexDir oriDir);
    virtual void SetCurrFaceDir(BaseHex* targetBase, const Action& intentAction);
    virtual void SetCurrMoveDraft(const std::vector<BaseHex*>& hexList, BaseHex* targetBase, int stepIndex,
                                  HexDir oriDir);
    /// One straight Move of at most `remainStep` cells along the route from `stepIndex`.
    virtual std::shared_ptr<Action> PlanNextStep(const std::vector<BaseHex*>& hexList, int remainStep, int stepIndex,
                                const Action& intentAction);
    /// Route cells from `stepIndex` on that keep one direction.
    virtual int SrechSameDirCount(const std::vector<BaseHex*>& hexList, int stepIndex, HexDir& lastDir);

    const ActionDraft& Draft() const { return draft; }

    const char* TypeName() const override { return "SearchMethod"; }
    bool Deserialize(const quill::ContentReader& r) override;

protected:
    void SetDraft(int stepIndex, BaseHex* stand, HexDir faceDir);
    ActionDraft draft;
    std::vector<BaseHex*> tempList;
};
