#include "game/board/HexFinder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "game/board/BaseHex.h"

// Membership in the open and closed lists is a mark holding the number of the search that put
// the cell there, so no list is ever scanned; signs are marked on the cells with the turn
// number. The marks are a table of their own, a few bytes a cell: a search tests every
// neighbour of every cell it expands, and on a large board loading each neighbour cell for
// that would cost more than the search.
struct HexFinder::State {
    std::vector<uint64_t> marks{0};  // by cell slot: search << 2 | kOpen, kClosed or kBlocked; slot 0 is no cell
    std::vector<uint32_t> freeSlots;
    // Cells in the order found, openList[0..openEnd); the frontier is openList[openHead..openEnd),
    // and the cells before it are the expanded ones in the order they were expanded. As long as
    // the table of marks, so a search never finds more cells than it holds.
    std::vector<BaseHex*> openList;
    size_t openHead = 0, openEnd = 0;
    std::vector<BaseHex*> rangeList;
    // Of a range search: where the cells of each step count begin in openList (the search finds
    // them in order of their step counts).
    std::vector<size_t> layerStart;
    // CheapestRoute's one search, by place in openList: step count, parent's place, and the end
    // of the cells found by its expansion; foundAt is a cell's place, by slot.
    std::vector<int> steps;
    std::vector<uint32_t> parents, scanEnds, foundAt, reachedBy;
    std::vector<uint32_t> writes;  // by target: how many cells of that order its search writes
    std::vector<uint64_t> targetOf;  // by slot: the search for which the cell is a target
    std::array<float, 3> aStarCost{0, 0, 0};
    uint64_t search = 0;
    uint64_t turn = 1;
};

namespace {
constexpr uint8_t kOpen = 1;
constexpr uint8_t kClosed = 2;
// Tested and found unusable by this search: whether a cell is usable cannot change while a
// search runs, so a cell walled in on several sides is tested once.
constexpr uint8_t kBlocked = 3;
constexpr uint32_t kNotReached = UINT32_MAX;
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
    if (s.openList.size() < s.marks.size()) s.openList.resize(s.marks.size());
    s.openHead = 0;
    s.openEnd = 0;
    s.rangeList.clear();
    AStarCostClear();
    if (!start) return false;
    start->ResetFinderValue();
    s.openList[s.openEnd++] = start;
    s.marks[start->finderSlot_] = s.search << 2 | kOpen;
    return true;
}

// `self` is the unit on the search's start cell, `turn` the current turn number: both read once
// a search, not once a cell.
[[gnu::always_inline]] inline bool HexFinder::IsCanUseHex(const BaseHex* theHex, const IUnit* self, uint64_t turn, MoveType moveType,
                            bool signer, int minRespone, bool eater, UnitList ignoreList) {
    if (theHex->GetRespone(moveType) < minRespone) return false;
    if (signer && !eater) {
        if (theHex->enterSign_ == turn) return false;
    } else if (eater) {
        return true;
    }
    const IUnit* unit = theHex->UnitIn.Registered();
    if (!unit || unit == self) return true;
    if (std::find(ignoreList.begin(), ignoreList.end(), unit) != ignoreList.end()) return true;
    return signer && theHex->leaveSign_ == turn;
}

template <bool Giant, class Usable>
bool HexFinder::RouteSearch(BaseHex* start, BaseHex* target, Usable&& usable) {
    State& s = S();
    if (!Begin(start) || !target) return false;
    const uint64_t here = s.search << 2;
    uint64_t* marks = s.marks.data();
    BaseHex** open = s.openList.data();
    size_t head = 0, end = s.openEnd;
    bool found = false;
    for (;;) {
        // Open and expanded cells are told apart by their place in openList, never by marks.
        BaseHex* current = open[head++];
        const int nextG = current->GCost + 1;
        for (const auto& e : current->dirDict_) {
            BaseHex* n = e.hex;
            // A cell this search has found already is open with a step count no higher than
            // nextG (first in, first out, one step each) or expanded: nothing to do either way.
            // The start is among them from the first. So is the target once found, and then
            // only by this expansion, which it already names as its parent.
            if ((marks[e.slot] & ~uint64_t{3}) == here) continue;
            if (n == target) {
                n->finderParent = current;
                found = true;
                // A giant still needs room at the target; the search ends found either way.
                if (Giant && !usable(n)) continue;
            } else if (!usable(n)) {
                marks[e.slot] = here | kBlocked;
                continue;
            }
            n->HCost = CalculateH(n, target);
            n->GCost = nextG;
            open[end++] = n;
            marks[e.slot] = here | kOpen;
            n->finderParent = current;
            n->FCost = n->GCost + n->HCost;
        }
        if (head == end || found) break;
    }
    s.openHead = head;
    s.openEnd = end;
    return found;
}

bool HexFinder::SearchRouteCode(BaseHex* thisHexagon, BaseHex* targetHexagon, MoveType moveType, bool signer,
                                int minRespone, UnitList ignoreList) {
    const IUnit* self = thisHexagon ? thisHexagon->UnitIn.Registered() : nullptr;
    const uint64_t turn = S().turn;
    return RouteSearch<false>(thisHexagon, targetHexagon, [&](const BaseHex* n) {
        return IsCanUseHex(n, self, turn, moveType, signer, minRespone, false, ignoreList);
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
    const IUnit* self = thisHexagon ? thisHexagon->UnitIn.Registered() : nullptr;
    const uint64_t turn = S().turn;
    return RouteSearch<true>(thisHexagon, targetHexagon, [&](const BaseHex* n) {
        for (HexDir d : bodyHex) {
            const BaseHex* body = n->dirDict_.TryGet(d);
            if (!body || !IsCanUseHex(body, self, turn, moveType, signer, minRespone, eater, ignoreList))
                return false;
        }
        return IsCanUseHex(n, self, turn, moveType, signer, minRespone, eater, ignoreList);
    });
}

std::vector<BaseHex*> HexFinder::BuildRoute(bool found, BaseHex* start, BaseHex* from) {
    State& s = S();
    std::vector<BaseHex*> route;
    if (!found) {
        if (s.openHead <= 1) return route;
        // The expanded cell of lowest HCost, the first expanded among equals; the start is left out.
        from = s.openList[1];
        for (size_t i = 2; i < s.openHead; ++i)
            if (s.openList[i]->HCost < from->HCost) from = s.openList[i];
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
    const IUnit* self = thisHexagon->UnitIn.Registered();
    const uint64_t turn = s.turn;
    // Cells beyond this many steps are cut off and never expanded.
    const int64_t limit =
        std::min<int64_t>(2 * static_cast<int64_t>(Step) - 1, static_cast<int64_t>(Step) + 3);
    BaseHex** open = s.openList.data();
    size_t head = 0, end = s.openEnd;
    s.layerStart.assign(1, 0);
    for (int expansions = 0; expansions < MaxRangeExpansions; ++expansions) {
        BaseHex* current = open[head++];
        const int nextG = current->GCost + 1;
        // The first cell of a step count expanded: the next step count's cells begin here.
        if (static_cast<size_t>(nextG) == s.layerStart.size()) s.layerStart.push_back(end);
        for (const auto& e : current->dirDict_) {
            // Found already: open with no more steps than nextG, or closed (see RouteSearch).
            if ((marks[e.slot] & ~uint64_t{3}) == here) continue;
            BaseHex* n = e.hex;
            if (UnitRule && !IsCanUseHex(n, self, turn, moveType, signer, minRespone, false, ignoreList)) {
                marks[e.slot] = here | kBlocked;
                continue;
            }
            n->GCost = nextG;
            if (nextG > limit) {
                marks[e.slot] = here | kClosed;
            } else {
                marks[e.slot] = here | kOpen;
                open[end++] = n;
                n->finderParent = current;
            }
        }
        if (head == end) break;
    }
    s.openHead = head;
    s.openEnd = end;
}

template <class Keep>
std::vector<BaseHex*>& HexFinder::BandReversed(int64_t minStep, int64_t maxStep, Keep&& keep) {
    State& s = S();
    // The start (step 0) is never in the list.
    minStep = std::max<int64_t>(minStep, 1);
    if (maxStep < minStep) return s.rangeList;
    auto at = [&](int64_t step) {
        return static_cast<size_t>(step) < s.layerStart.size() ? s.layerStart[static_cast<size_t>(step)]
                                                                : s.openEnd;
    };
    const size_t begin = at(minStep), end = at(maxStep + 1);
    for (size_t i = end; i-- > begin;)
        if (keep(s.openList[i])) s.rangeList.push_back(s.openList[i]);
    return s.rangeList;
}

std::vector<BaseHex*>& HexFinder::SearchRange(BaseHex* thisHexagon, int Step, MoveType moveType,
                                              int minRespone, bool signer, UnitList ignoreList) {
    SearchRangeCode<true>(thisHexagon, Step, moveType, minRespone, signer, ignoreList);
    return BandReversed(Step, Step, [&](const BaseHex* h) { return h->CanStayin(moveType); });
}

std::vector<BaseHex*>& HexFinder::SearchRange(BaseHex* thisHexagon, int maxStep, int minStep,
                                              MoveType moveType, int minRespone, bool signer,
                                              UnitList ignoreList) {
    SearchRangeCode<true>(thisHexagon, maxStep, moveType, minRespone, signer, ignoreList);
    return BandReversed(minStep, maxStep, [](const BaseHex*) { return true; });
}

std::vector<BaseHex*>& HexFinder::SearchRangeIgnoreUnit(BaseHex* thisHexagon, int Step, UnitList) {
    SearchRangeCode<false>(thisHexagon, Step, MoveType::Walk, 0, false, {});
    return BandReversed(Step, Step, [](const BaseHex*) { return true; });
}

std::vector<BaseHex*>& HexFinder::SearchRangeIgnoreUnit(BaseHex* thisHexagon, int maxStep, int minStep,
                                                        UnitList) {
    SearchRangeCode<false>(thisHexagon, maxStep, MoveType::Walk, 0, false, {});
    return BandReversed(minStep, maxStep, [](const BaseHex*) { return true; });
}

std::vector<BaseHex*> HexFinder::CheapestRoute(BaseHex* thisHexagon, std::span<BaseHex* const> targets,
                                               MoveType moveType, bool signer, int minRespone) {
    // Every search from one start with one rule finds the cells in one order, so one search
    // holds them all: search i writes the cells found up to the expansion that reaches its
    // target (all of them when it is not reached), and what it leaves on a cell depends only on
    // whether an earlier search of the row wrote that cell already. The route is the last
    // search of the row.
    State& s = S();
    if (targets.empty()) return {};
    // No search from nowhere finds anything, so all cost nothing and the first is taken.
    if (!thisHexagon) return SearchRoute(thisHexagon, targets.front(), moveType, signer, minRespone, {});
    Begin(thisHexagon);
    const uint64_t here = s.search << 2;
    uint64_t* marks = s.marks.data();
    const IUnit* self = thisHexagon->UnitIn.Registered();
    const uint64_t turn = s.turn;
    s.foundAt.resize(s.marks.size());
    s.targetOf.resize(s.marks.size());
    s.reachedBy.resize(s.marks.size());
    s.steps.assign(1, 0);
    s.parents.assign(1, 0);
    s.scanEnds.clear();
    s.foundAt[thisHexagon->finderSlot_] = 0;
    // The search goes on only until every target has been next to an expanded cell: the
    // searches of the row stop there too. A target that is the start is never reached.
    size_t pending = 0;
    for (BaseHex* t : targets) {
        if (t == thisHexagon) ++pending;  // searched to exhaustion
        if (!t || t == thisHexagon || s.targetOf[t->finderSlot_] == s.search) continue;
        s.targetOf[t->finderSlot_] = s.search;
        s.reachedBy[t->finderSlot_] = kNotReached;
        ++pending;
    }
    for (size_t head = 0; head < s.openEnd; ++head) {
        BaseHex* current = s.openList[head];
        marks[current->finderSlot_] = here | kClosed;
        for (const auto& e : current->dirDict_) {
            if (s.targetOf[e.slot] == s.search && s.reachedBy[e.slot] == kNotReached) {
                s.reachedBy[e.slot] = static_cast<uint32_t>(head);
                --pending;
            }
            if ((marks[e.slot] & ~uint64_t{3}) == here) continue;
            if (!IsCanUseHex(e.hex, self, turn, moveType, signer, minRespone, false, {})) {
                marks[e.slot] = here | kBlocked;
                continue;
            }
            marks[e.slot] = here | kOpen;
            s.foundAt[e.slot] = static_cast<uint32_t>(s.openEnd);
            s.openList[s.openEnd++] = e.hex;
            s.steps.push_back(s.steps[head] + 1);
            s.parents.push_back(static_cast<uint32_t>(head));
        }
        s.scanEnds.push_back(static_cast<uint32_t>(s.openEnd));
        if (pending == 0) break;
    }
    const uint32_t all = static_cast<uint32_t>(s.openEnd);

    // Per search: how many cells of the order it writes, and the target's own writing when the
    // target is outside the order (walled off but next to a found cell).
    struct Outside {
        BaseHex* hex;
        uint32_t parent;
        int searches;  // that reached it
        int gBefore;
    };
    std::vector<uint32_t>& writes = s.writes;
    writes.clear();
    std::vector<Outside> outside;
    uint32_t writtenBefore = 0;  // the most cells of the order any earlier search wrote
    // One search of the row: its cost array, or nothing when it does not reach its target.
    auto search = [&](BaseHex* t) -> std::optional<std::array<float, 3>> {
        std::optional<std::array<float, 3>> cost;
        uint32_t written = all;
        if (!t) {
            written = 1;  // the start is reset and nothing else happens
        } else if (t != thisHexagon && s.reachedBy[t->finderSlot_] != kNotReached) {
            const uint32_t from = s.reachedBy[t->finderSlot_];
            written = s.scanEnds[from];
            const uint64_t mark = marks[t->finderSlot_];
            int g, h;
            if ((mark & ~uint64_t{3}) == here && (mark & 3) != kBlocked) {
                const uint32_t at = s.foundAt[t->finderSlot_];
                g = s.steps[at];
                h = at < writtenBefore ? g : t->GCost;
            } else {
                // Walled off: taken in as the target by the first expanded cell next to it.
                auto it = std::find_if(outside.begin(), outside.end(), [&](const Outside& o) { return o.hex == t; });
                if (it == outside.end()) {
                    outside.push_back({t, from, 0, t->GCost});
                    it = outside.end() - 1;
                }
                g = s.steps[from] + 1;
                h = it->searches > 0 ? g : it->gBefore;
                ++it->searches;
            }
            cost = {static_cast<float>(g + h), static_cast<float>(g), static_cast<float>(h)};
        }
        writes.push_back(written);
        writtenBefore = std::max(writtenBefore, written);
        return cost;
    };
    BaseHex* best = nullptr;
    float bestCost = 0;
    for (BaseHex* t : targets) {
        const float cost = search(t).value_or(std::array<float, 3>{0, 0, 0})[0];
        if (!best || cost < bestCost) {
            best = t;
            bestCost = cost;
        }
    }
    // The route, unless it ends nowhere: that search is left to the finder itself.
    const bool reached = search(best).has_value();
    if (!reached) writes.pop_back();

    // Leave on each cell what the last search that wrote it left: a cell written by two
    // searches or more had its step count on it already when the last one came.
    uint32_t second = 0, first = 0;
    for (uint32_t w : writes) {
        if (w > first) {
            second = first;
            first = w;
        } else if (w > second) {
            second = w;
        }
    }
    uint32_t done = 1;
    for (size_t i = writes.size(); i-- > 0 && done < first;) {
        const BaseHex* t = i < targets.size() ? targets[i] : best;
        for (; done < writes[i]; ++done) {
            BaseHex* h = s.openList[done];
            const int g = s.steps[done];
            const int before = done < second ? g : h->GCost;
            h->HCost = before + std::abs(h->chessPoint[0] - t->chessPoint[0]) +
                       std::abs(h->chessPoint[1] - t->chessPoint[1]);
            h->GCost = g;
            h->FCost = g + h->HCost;
            h->finderParent = s.openList[s.parents[done]];
        }
    }
    for (const Outside& o : outside) {
        BaseHex* h = o.hex;
        const int g = s.steps[o.parent] + 1;
        h->HCost = o.searches > 1 ? g : o.gBefore;
        h->GCost = g;
        h->FCost = g + h->HCost;
        h->finderParent = s.openList[o.parent];
    }
    if (!reached) return SearchRoute(thisHexagon, best, moveType, signer, minRespone, {});
    s.aStarCost = {0, 0, 0};
    return BuildRoute(true, thisHexagon, best);
}
