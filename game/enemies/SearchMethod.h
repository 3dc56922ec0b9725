#pragma once
// Turns the chosen intention into this turn's concrete steps: move directions and step counts
// cut from the route, facings for attacks, heals, defenses and casts, and no moving when the
// hero is already in reach. A data asset shared by every enemy that names it; planning is one
// enemy at a time, so the draft is scratch.
#include <vector>

#include "engine/assets/Asset.h"
#include "game/actions/Action.h"
#include "game/foundations/ActionDraft.h"
#include "game/foundations/Enums.h"

class BaseHex;
class Intention;

class SearchMethod : public quill::Asset {
public:
    /// Fills `actoinList` in place and returns the cell where the planned moves end.
    virtual BaseHex* SearchActionDraft(std::vector<Action>& actoinList, const std::vector<BaseHex*>& hexList,
                                       const Intention* currIntent, BaseHex* standBase, BaseHex* targetBase,
                                       int eachMoveStep, HexDir oriDir, int stopDistance);
    /// The hero is in reach of `intentAction` from `standHex`.
    virtual bool CheckStandIn(const Action& intentAction, BaseHex* standHex, BaseHex* targetBase, int stopDistance);
    virtual void ClearMoveBefore(std::vector<Action>& actoinList, BaseHex* standBase, HexDir oriDir);
    virtual void SetCurrFaceDir(BaseHex* targetBase, const Action& intentAction);
    virtual void SetCurrMoveDraft(const std::vector<BaseHex*>& hexList, BaseHex* targetBase, int stepIndex,
                                  HexDir oriDir);
    /// One straight Move of at most `remainStep` cells along the route from `stepIndex`.
    virtual Action PlanNextStep(const std::vector<BaseHex*>& hexList, int remainStep, int stepIndex,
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
