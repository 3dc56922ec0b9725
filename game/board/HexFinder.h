#pragma once
// Route and range searches over the board. A breadth-first expansion over each cell's
// neighbour table, with A*-style cost fields kept on the cells; the frontier is never
// re-ordered, so cells are expanded in the order they were found and every tie follows the
// neighbour order (RightDown, LeftUp, Up, Down, RightUp, LeftDown).
//
// The cost fields are not cleared between searches: a newly found cell's HCost adds the GCost
// left on it by an earlier search, so earlier searches steer later ones.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/foundations/Enums.h"

class BaseHex;
class IUnit;

class HexFinder {
public:
    HexFinder() = delete;
    using UnitList = std::span<IUnit* const>;

    /// Forgets the cells signed in the last turn.
    static void OnTurnEnter();
    /// A unit announces it will leave `leave` and end its move on `enter` this turn.
    static void SetSign(BaseHex* leave, BaseHex* enter);
    static bool IsLeaveSigned(const BaseHex* hex);
    static bool IsEnterSigned(const BaseHex* hex);

    /// Route from one cell to another: start first, target last. When the target cannot be
    /// reached, the route leads to the expanded cell the heuristic puts nearest; empty when
    /// nothing next to the start is usable.
    static std::vector<BaseHex*> SearchRoute(BaseHex* thisHexagon, BaseHex* targetHexagon, MoveType moveType,
                                             bool signer, int minRespone, UnitList ignoreList);
    /// Route limited by the response value only; units and signs are not looked at.
    static std::vector<BaseHex*> SearchRoute(BaseHex* thisHexagon, BaseHex* targetHexagon, MoveType moveType,
                                             int minRespone);
    /// The six-argument search; [FCost, GCost, HCost] of the target when reached, else zeros.
    /// The same array every time.
    static std::array<float, 3>& SearchRouteReturnCost(BaseHex* thisHexagon, BaseHex* targetHexagon,
                                                       MoveType moveType, bool signer, int minRespone,
                                                       UnitList ignoreList);
    /// The route to the first of `targets` of least FCost: what SearchRouteReturnCost to each in
    /// turn, then SearchRoute to the cheapest, all with no ignore list, would give, leaving the
    /// same cost fields on the cells and the same cost array. Empty when `targets` is.
    static std::vector<BaseHex*> CheapestRoute(BaseHex* thisHexagon, std::span<BaseHex* const> targets,
                                               MoveType moveType, bool signer, int minRespone);
    /// The hero's move preview: stops one cell short of a target that holds the player.
    static std::vector<BaseHex*> SearchRouteForPlayerLine(BaseHex* thisHexagon, BaseHex* targetHexagon,
                                                          MoveType moveType, UnitList ignoreList);
    /// Route for a multi-cell unit: a cell is usable only if the cells in `bodyHex` around it are.
    /// With `eater`, units and signs do not block.
    static std::vector<BaseHex*> SearchRouteForGiant(BaseHex* thisHexagon, BaseHex* targetHexagon,
                                                     std::span<const HexDir> bodyHex, MoveType moveType,
                                                     bool signer, int minRespone, bool eater,
                                                     UnitList ignoreList);

    // Range searches return the shared range list, valid until the next search of any kind;
    // farthest and last-found cells first.

    /// Cells at exactly `Step` steps where a unit of `moveType` can stay.
    static std::vector<BaseHex*>& SearchRange(BaseHex* thisHexagon, int Step, MoveType moveType,
                                              int minRespone, bool signer, UnitList ignoreList);
    /// Cells whose step distance lies in [minStep, maxStep].
    static std::vector<BaseHex*>& SearchRange(BaseHex* thisHexagon, int maxStep, int minStep,
                                              MoveType moveType, int minRespone, bool signer,
                                              UnitList ignoreList);
    /// Cells at exactly `Step` steps counting through every cell. `ignoreList` is not used.
    static std::vector<BaseHex*>& SearchRangeIgnoreUnit(BaseHex* thisHexagon, int Step, UnitList ignoreList);
    static std::vector<BaseHex*>& SearchRangeIgnoreUnit(BaseHex* thisHexagon, int maxStep, int minStep,
                                                        UnitList ignoreList);

    /// The shared range result list itself.
    static std::vector<BaseHex*>& rangeList();
    /// A range search stops after this many expansions.
    static constexpr int MaxRangeExpansions = 2000;

    /// A cell's place in the table of search marks, taken when it is made and given back when
    /// it goes (BaseHex does both).
    static uint32_t TakeSlot();
    static void ReleaseSlot(uint32_t slot);

private:
    struct State;
    // Made once and never destroyed: cells that outlive everything else at exit still give
    // their slots back into it.
    static State* const state_;
    static State& S() { return *state_; }
    static bool Begin(BaseHex* start);
    static bool IsCanUseHex(const BaseHex* theHex, const IUnit* self, uint64_t turn, MoveType moveType,
                            bool signer, int minRespone, bool eater, UnitList ignoreList);
    static int CalculateH(const BaseHex* form, const BaseHex* order);
    static void AStarCostClear();
    template <bool Giant, class Usable>
    static bool RouteSearch(BaseHex* start, BaseHex* target, Usable&& usable);
    static bool SearchRouteCode(BaseHex* thisHexagon, BaseHex* targetHexagon, MoveType moveType, bool signer,
                                int minRespone, UnitList ignoreList);
    static bool SearchRouteCode(BaseHex* thisHexagon, BaseHex* targetHexagon, MoveType moveType,
                                int minRespone);
    static bool SearchRouteGiantCode(BaseHex* thisHexagon, BaseHex* targetHexagon,
                                     std::span<const HexDir> bodyHex, MoveType moveType, bool signer,
                                     int minRespone, bool eater, UnitList ignoreList);
    template <bool UnitRule>
    static void SearchRangeCode(BaseHex* thisHexagon, int Step, MoveType moveType, int minRespone,
                                bool signer, UnitList ignoreList);
    static std::vector<BaseHex*> BuildRoute(bool found, BaseHex* start, BaseHex* from);
    // The shared range list filled with the cells of the last range search whose step count
    // lies in [minStep, maxStep] and that `keep` passes, last found first.
    template <class Keep>
    static std::vector<BaseHex*>& BandReversed(int64_t minStep, int64_t maxStep, Keep&& keep);
};
