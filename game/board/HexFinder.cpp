#include "game/board/HexFinder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "game/board/BaseHex.h"

// Membership in the open and closed lists is a mark holding the number of the search that put
// the cell there, so no list is ever scanned; signs are marked on the cells with the turn
// number. The marks are a table of their own, a few bytes a cell: a search tests every
// neighbour of every cell it expands, and on a large board loading each neighbour cell for
// that would cost more than the search.
struct HexFinder::State {
    std::vector<uint64_t> marks{0};  // by cell slot: search << 2 | kOpen or kClosed; slot 0 is no cell
    std::vector<uint32_t> freeSlots;
    std::vector<BaseHex*> openList;  // the frontier is openList[openHead..]
    size_t openHead = 0;
    std::vector<BaseHex*> closeList;
    std::vector<BaseHex*> rangeList;
    std::vector<int> rangeSteps;  // the step count of each cell of rangeList, read without loading the cell
    std::array<float, 3> aStarCost{0, 0, 0};
    uint64_t search = 0;
    uint64_t turn = 1;
};

namespace {
constexpr uint8_t kOpen = 1;
constexpr uint8_t kClosed = 2;
}  // namespace

HexFinder::State* const HexFinder::state_ = new HexFinder::State();

uint32_t HexFinder::TakeSlot() {
    State& s = S();
    if (s.freeSlots.empty()) {
        s.marks.push_back(0);
        return static_cast<uint32_t>(s.marks.size() - 1);
    }
    const uint32_t slot = s.freeSlots.back();
    s.freeSlots.pop_back();
    s.marks[slot] = 0;
    return slot;
}

void HexFinder::ReleaseSlot(uint32_t slot) {
    if (slot != 0) S().freeSlots.push_back(slot);
}

std::vector<BaseHex*>& HexFinder::rangeList() {
    return S().rangeList;
}

void HexFinder::OnTurnEnter() {
    ++S().turn;
}

void HexFinder::SetSign(BaseHex* leave, BaseHex* enter) {
    if (leave) leave->leaveSign_ = S().turn;
    if (enter) enter->enterSign_ = S().turn;
}

bool HexFinder::IsLeaveSigned(const BaseHex* hex) {
    return hex && hex->leaveSign_ == S().turn;
}
bool HexFinder::IsEnterSigned(const BaseHex* hex) {
    return hex && hex->enterSign_ == S().turn;
}

void HexFinder::AStarCostClear() {
    S().aStarCost = {0, 0, 0};
}

int HexFinder::CalculateH(const BaseHex* form, const BaseHex* order) {
    return form->GCost + std::abs(form->chessPoint[0] - order->chessPoint[0]) +
           std::abs(form->chessPoint[1] - order->chessPoint[1]);
}

bool HexFinder::Begin(BaseHex* start) {
    State& s = S();
    ++s.search;
    s.openList.clear();
    s.openHead = 0;
    s.closeList.clear();
    s.rangeList.clear();
    s.rangeSteps.clear();
    AStarCostClear();
    if (!start) return false;
    start->ResetFinderValue();
    s.openList.push_back(start);
    s.marks[start->finderSlot_] = s.search << 2 | kOpen;
    return true;
}

bool HexFinder::IsCanUseHex(const BaseHex* theHex, const BaseHex* thisHexagon, MoveType moveType, bool signer,
                            int minRespone, bool eater, UnitList ignoreList) {
    if (theHex->GetRespone(moveType) < minRespone) return false;
    if (signer && !eater) {
        if (theHex->enterSign_ == S().turn) return false;
    } else if (eater) {
        return true;
    }
    const IUnit* unit = theHex->UnitIn.Registered();
    if (!unit || unit == thisHexagon->UnitIn.Registered()) return true;
    if (std::find(ignoreList.begin(), ignoreList.end(), unit) != ignoreList.end()) return true;
    return signer && theHex->leaveSign_ == S().turn;
}

template <bool Giant, class Usable>
bool HexFinder::RouteSearch(BaseHex* start, BaseHex* target, Usable&& usable) {
    State& s = S();
    if (!Begin(start) || !target) return false;
    const uint64_t here = s.search << 2;
    uint64_t* marks = s.marks.data();
    bool found = false;
    for (;;) {
        BaseHex* current = s.openList[s.openHead++];
        marks[current->finderSlot_] = here | kClosed;
        s.closeList.push_back(current);
        const int nextG = current->GCost + 1;
        for (const auto& e : current->dirDict_) {
            // A cell this search has found already is open with a step count no higher than
            // nextG (first in, first out, one step each) or closed: nothing to do either way.
            const bool seen = (marks[e.slot] & ~uint64_t{3}) == here;
            BaseHex* n = e.hex;
            if (n == target && n != start) {
                n->finderParent = current;
                found = true;
                // A giant still needs room at the target; the search ends found either way.
                if (Giant && !usable(n)) continue;
                if (seen) continue;
            } else {
                if (seen || !usable(n)) continue;
            }
            n->HCost = CalculateH(n, target);
            n->GCost = nextG;
            s.openList.push_back(n);
            marks[e.slot] = here | kOpen;
            n->finderParent = current;
            n->FCost = n->GCost + n->HCost;
        }
        if (s.openHead == s.openList.size()) return found;
        if (found) return true;
    }
}

bool HexFinder::SearchRouteCode(BaseHex* thisHexagon, BaseHex* targetHexagon, MoveType moveType, bool signer,
                                int minRespone, UnitList ignoreList) {
    return RouteSearch<false>(thisHexagon, targetHexagon, [&](const BaseHex* n) {
        return IsCanUseHex(n, thisHexagon, moveType, signer, minRespone, false, ignoreList);
    });
}

bool HexFinder::SearchRouteCode(BaseHex* thisHexagon, BaseHex* targetHexagon, MoveType moveType,
                                int minRespone) {
    return RouteSearch<false>(thisHexagon, targetHexagon,
                              [&](const BaseHex* n) { return n->GetRespone(moveType) >= minRespone; });
}

bool HexFinder::SearchRouteGiantCode(BaseHex* thisHexagon, BaseHex* targetHexagon,
                                     std::span<const HexDir> bodyHex, MoveType moveType, bool signer,
                                     int minRespone, bool eater, UnitList ignoreList) {
    return RouteSearch<true>(thisHexagon, targetHexagon, [&](const BaseHex* n) {
        for (HexDir d : bodyHex) {
            const BaseHex* body = n->dirDict_.TryGet(d);
            if (!body || !IsCanUseHex(body, thisHexagon, moveType, signer, minRespone, eater, ignoreList))
                return false;
        }
        return IsCanUseHex(n, thisHexagon, moveType, signer, minRespone, eater, ignoreList);
    });
}

std::vector<BaseHex*> HexFinder::BuildRoute(bool found, BaseHex* start, BaseHex* from) {
    State& s = S();
    std::vector<BaseHex*> route;
    if (!found) {
        if (s.closeList.size() <= 1) return route;
        // The expanded cell of lowest HCost, the first expanded among equals; the start is left out.
        from = s.closeList[1];
        for (size_t i = 2; i < s.closeList.size(); ++i)
            if (s.closeList[i]->HCost < from->HCost) from = s.closeList[i];
    }
    for (BaseHex* h = from; h; h = h->finderParent) {
        route.push_back(h);
        if (h == start) break;
    }
    std::reverse(route.begin(), route.end());
    return route;
}

std::vector<BaseHex*> HexFinder::SearchRoute(BaseHex* thisHexagon, BaseHex* targetHexagon, MoveType moveType,
                                             bool signer, int minRespone, UnitList ignoreList) {
    bool found = SearchRouteCode(thisHexagon, targetHexagon, moveType, signer, minRespone, ignoreList);
    return BuildRoute(found, thisHexagon, targetHexagon);
}

std::vector<BaseHex*> HexFinder::SearchRoute(BaseHex* thisHexagon, BaseHex* targetHexagon, MoveType moveType,
                                             int minRespone) {
    bool found = SearchRouteCode(thisHexagon, targetHexagon, moveType, minRespone);
    return BuildRoute(found, thisHexagon, targetHexagon);
}

std::array<float, 3>& HexFinder::SearchRouteReturnCost(BaseHex* thisHexagon, BaseHex* targetHexagon,
                                                       MoveType moveType, bool signer, int minRespone,
                                                       UnitList ignoreList) {
    State& s = S();
    if (SearchRouteCode(thisHexagon, targetHexagon, moveType, signer, minRespone, ignoreList)) {
        s.aStarCost = {static_cast<float>(targetHexagon->FCost), static_cast<float>(targetHexagon->GCost),
                       static_cast<float>(targetHexagon->HCost)};
    }
    return s.aStarCost;
}

std::vector<BaseHex*> HexFinder::SearchRouteForPlayerLine(BaseHex* thisHexagon, BaseHex* targetHexagon,
                                                          MoveType moveType, UnitList ignoreList) {
    bool found = SearchRouteCode(thisHexagon, targetHexagon, moveType, false, -2, ignoreList);
    BaseHex* from = targetHexagon;
    if (found && targetHexagon->HasPlayer()) from = targetHexagon->finderParent;
    return BuildRoute(found, thisHexagon, from);
}

std::vector<BaseHex*> HexFinder::SearchRouteForGiant(BaseHex* thisHexagon, BaseHex* targetHexagon,
                                                     std::span<const HexDir> bodyHex, MoveType moveType,
                                                     bool signer, int minRespone, bool eater,
                                                     UnitList ignoreList) {
    bool found = SearchRouteGiantCode(thisHexagon, targetHexagon, bodyHex, moveType, signer, minRespone,
                                      eater, ignoreList);
    return BuildRoute(found, thisHexagon, targetHexagon);
}

template <bool UnitRule>
void HexFinder::SearchRangeCode(BaseHex* thisHexagon, int Step, MoveType moveType, int minRespone,
                                bool signer, UnitList ignoreList) {
    State& s = S();
    if (!Begin(thisHexagon)) return;
    const uint64_t here = s.search << 2;
    uint64_t* marks = s.marks.data();
    // Cells beyond this many steps are cut off and never expanded.
    const int64_t limit =
        std::min<int64_t>(2 * static_cast<int64_t>(Step) - 1, static_cast<int64_t>(Step) + 3);
    for (int expansions = 0; expansions < MaxRangeExpansions; ++expansions) {
        BaseHex* current = s.openList[s.openHead++];
        marks[current->finderSlot_] = here | kClosed;
        s.closeList.push_back(current);
        const int nextG = current->GCost + 1;
        for (const auto& e : current->dirDict_) {
            // Found already: open with no more steps than nextG, or closed (see RouteSearch).
            if ((marks[e.slot] & ~uint64_t{3}) == here) continue;
            BaseHex* n = e.hex;
            if (UnitRule && !IsCanUseHex(n, thisHexagon, moveType, signer, minRespone, false, ignoreList))
                continue;
            n->GCost = nextG;
            if (nextG > limit) {
                marks[e.slot] = here | kClosed;
                s.closeList.push_back(n);
            } else {
                marks[e.slot] = here | kOpen;
                s.openList.push_back(n);
                s.rangeList.push_back(n);
                s.rangeSteps.push_back(nextG);
                n->finderParent = current;
            }
        }
        if (s.openHead == s.openList.size()) break;
    }
}

namespace {
// Keeps the cells of `list` whose step count passes, in order, then turns the list round.
template <class Keep>
std::vector<BaseHex*>& KeepReversed(std::vector<BaseHex*>& list, const std::vector<int>& steps, Keep&& keep) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (keep(steps[i], list[i])) list[kept++] = list[i];
    list.resize(kept);
    std::reverse(list.begin(), list.end());
    return list;
}
}  // namespace

std::vector<BaseHex*>& HexFinder::SearchRange(BaseHex* thisHexagon, int Step, MoveType moveType,
                                              int minRespone, bool signer, UnitList ignoreList) {
    SearchRangeCode<true>(thisHexagon, Step, moveType, minRespone, signer, ignoreList);
    return KeepReversed(S().rangeList, S().rangeSteps,
                        [&](int g, BaseHex* h) { return g == Step && h->CanStayin(moveType); });
}

std::vector<BaseHex*>& HexFinder::SearchRange(BaseHex* thisHexagon, int maxStep, int minStep,
                                              MoveType moveType, int minRespone, bool signer,
                                              UnitList ignoreList) {
    SearchRangeCode<true>(thisHexagon, maxStep, moveType, minRespone, signer, ignoreList);
    return KeepReversed(S().rangeList, S().rangeSteps, [&](int g, BaseHex*) { return g >= minStep && g <= maxStep; });
}

std::vector<BaseHex*>& HexFinder::SearchRangeIgnoreUnit(BaseHex* thisHexagon, int Step, UnitList) {
    SearchRangeCode<false>(thisHexagon, Step, MoveType::Walk, 0, false, {});
    return KeepReversed(S().rangeList, S().rangeSteps, [&](int g, BaseHex*) { return g == Step; });
}

std::vector<BaseHex*>& HexFinder::SearchRangeIgnoreUnit(BaseHex* thisHexagon, int maxStep, int minStep,
                                                        UnitList) {
    SearchRangeCode<false>(thisHexagon, maxStep, MoveType::Walk, 0, false, {});
    return KeepReversed(S().rangeList, S().rangeSteps, [&](int g, BaseHex*) { return g >= minStep && g <= maxStep; });
}
