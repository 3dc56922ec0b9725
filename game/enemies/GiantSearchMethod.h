#pragma once
// Turn planning for three-cell giants. A giant's route starts at its head cell and may first run
// through cells its own body still covers; the planner counts those cells as where the giant
// effectively stands, and tests reach with the giant shapes (the fan and the half ring) as well
// as the ordinary ones.
#include <vector>

#include "game/enemies/SearchMethod.h"

class GiantSearchMethod : public SearchMethod {
public:
    /// As the plain planner, for a giant of head type `headType` whose head is on `standBase`.
    virtual BaseHex* SearchActionDraft(PlannedActions& actoinList, const std::vector<BaseHex*>& hexList,
                                       const Intention* currIntent, BaseHex* standBase, BaseHex* targetBase,
                                       int eachMoveStep, HexDir oriDir, int stopDistance, HexDir headType);
    /// Without a head type the fan never counts as in reach.
    BaseHex* SearchActionDraft(PlannedActions& actoinList, const std::vector<BaseHex*>& hexList,
                               const Intention* currIntent, BaseHex* standBase, BaseHex* targetBase,
                               int eachMoveStep, HexDir oriDir, int stopDistance) override;
    bool CheckStandIn(const Action& intentAction, BaseHex* standHex, BaseHex* targetBase,
                      int stopDistance) override;
    void ClearMoveBefore(PlannedActions& actoinList, BaseHex* standBase, HexDir oriDir) override;
    void SetCurrFaceDir(BaseHex* targetBase, const Action& intentAction) override;
    void SetCurrMoveDraft(const std::vector<BaseHex*>& hexList, BaseHex* targetBase, int stepIndex,
                          HexDir oriDir) override;
    int SrechSameDirCount(const std::vector<BaseHex*>& hexList, int stepIndex, HexDir& lastDir) override;

    /// Route cells the giant's own body covered when the last reach test ran.
    int MalpositionStep() const { return malpositionStep; }
    BaseHex* FixStandBase() const { return theFixStandBase; }

    const char* TypeName() const override { return "GiantSearchMethod"; }

private:
    /// The cell holds the giant that is planning.
    bool HoldsGiant(const BaseHex* cell) const;

    BaseHex* currStandeBase = nullptr;
    std::vector<BaseHex*> currBaseHexList;
    std::vector<BaseHex*> theHexList;
    BaseHex* theFixStandBase = nullptr;
    HexDir headType = HexDir::None;
    int malpositionStep = 0;
};
