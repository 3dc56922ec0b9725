// The finder against a plain search written straight from its rules, with linear lists and
// list scans, on random boards: both must give the same results in the same order and leave
// the same cost fields on every cell (those feed the next search).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/board/HexFinder.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/EngineTest.h"

namespace quill::test {
namespace {

using UnitList = std::vector<IUnit*>;

// Keeps the state the finder keeps between searches: leave and enter signs last until OnTurnEnter,
// while the lists are emptied at the start of every search. Costs and parents live on the cells
// and, apart from the start's, are not reset, so one search's leftovers enter the next one's
// costs. Both finders must therefore run the same calls in the same order.
class ReferenceFinder {
public:
    std::vector<BaseHex*> openList, closeList, rangeList;
    std::set<const BaseHex*> leaveHS, enterHS;
    std::array<float, 3> aStarCost{0, 0, 0};

    void OnTurnEnter() {
        leaveHS.clear();
        enterHS.clear();
    }
    // A leave sign opens a cell although a unit stands on it; an enter sign closes a cell although
    // it is empty. Only searches with signer set look at either.
    void SetSign(BaseHex* leave, BaseHex* enter) {
        leaveHS.insert(leave);
        enterHS.insert(enter);
    }

    std::vector<BaseHex*> SearchRoute(BaseHex* from, BaseHex* to, MoveType m, bool signer, int minResp,
                                      const UnitList& ignore) {
        bool found = RouteCode(
            from, to, [&](BaseHex* n) { return IsCanUseHex(n, from, m, signer, minResp, false, ignore); },
            false);
        return Route(found, from, to);
    }
    std::vector<BaseHex*> SearchRoute(BaseHex* from, BaseHex* to, MoveType m, int minResp) {
        bool found = RouteCode(
            from, to, [&](BaseHex* n) { return n->GetRespone(m) >= minResp; }, false);
        return Route(found, from, to);
    }
    std::array<float, 3> SearchRouteReturnCost(BaseHex* from, BaseHex* to, MoveType m, bool signer,
                                               int minResp, const UnitList& ignore) {
        bool found = RouteCode(
            from, to, [&](BaseHex* n) { return IsCanUseHex(n, from, m, signer, minResp, false, ignore); },
            false);
        // An unsuccessful search leaves the zeros that Clear put there.
        if (found) aStarCost = {float(to->FCost), float(to->GCost), float(to->HCost)};
        return aStarCost;
    }
    // Signs are off and the lowest response allowed is -2, so spikes are walked over and rock is
    // not. With the hero on a target that was reached, the route is read from the target's parent
    // and ends one cell short; with the hero right beside the start it is the start alone.
    std::vector<BaseHex*> SearchRouteForPlayerLine(BaseHex* from, BaseHex* to, MoveType m,
                                                   const UnitList& ignore) {
        bool found = RouteCode(
            from, to, [&](BaseHex* n) { return IsCanUseHex(n, from, m, false, -2, false, ignore); }, false);
        return Route(found, from, found && to->HasPlayer() ? to->finderParent : to);
    }
    std::vector<BaseHex*> SearchRouteForGiant(BaseHex* from, BaseHex* to, const std::vector<HexDir>& body,
                                              MoveType m, bool signer, int minResp, bool eater,
                                              const UnitList& ignore) {
        auto fits = [&](BaseHex* n) {
            for (HexDir d : body) {
                BaseHex* b = n->dirDict().TryGet(d);
                // A gap or the board edge under one part of the body rules the whole position out.
                if (!b || !IsCanUseHex(b, from, m, signer, minResp, eater, ignore)) return false;
            }
            return IsCanUseHex(n, from, m, signer, minResp, eater, ignore);
        };
        bool found = RouteCode(from, to, fits, true);
        return Route(found, from, to);
    }

    std::vector<BaseHex*> SearchRange(BaseHex* from, int step, MoveType m, int minResp, bool signer,
                                      const UnitList& ignore) {
        RangeCode(from, step,
                  [&](BaseHex* n) { return IsCanUseHex(n, from, m, signer, minResp, false, ignore); });
        // A ring: exactly step moves away, and only cells where the mover may stop. The overload
        // with two bounds keeps a whole band and does not ask CanStayin.
        return Keep([&](BaseHex* h) { return h->GCost == step && h->CanStayin(m); });
    }
    std::vector<BaseHex*> SearchRange(BaseHex* from, int maxStep, int minStep, MoveType m, int minResp,
                                      bool signer, const UnitList& ignore) {
        RangeCode(from, maxStep,
                  [&](BaseHex* n) { return IsCanUseHex(n, from, m, signer, minResp, false, ignore); });
        return Keep([&](BaseHex* h) { return minStep <= h->GCost && h->GCost <= maxStep; });
    }
    std::vector<BaseHex*> SearchRangeIgnoreUnit(BaseHex* from, int step) {
        RangeCode(from, step, [](BaseHex*) { return true; });
        return Keep([&](BaseHex* h) { return h->GCost == step; });
    }
    std::vector<BaseHex*> SearchRangeIgnoreUnit(BaseHex* from, int maxStep, int minStep) {
        RangeCode(from, maxStep, [](BaseHex*) { return true; });
        return Keep([&](BaseHex* h) { return minStep <= h->GCost && h->GCost <= maxStep; });
    }

private:
    static bool In(const std::vector<BaseHex*>& list, const BaseHex* h) {
        return std::find(list.begin(), list.end(), h) != list.end();
    }
    static void Drop(std::vector<BaseHex*>& list, const BaseHex* h) {
        list.erase(std::find(list.begin(), list.end(), h));
    }

    // Terrain comes first and binds everyone. An eater then passes units and signs alike. For the
    // others an enter sign refuses the cell, an empty cell is free, and an occupied one is open
    // only if its unit is also registered on the start, is on the ignore list, or the cell has a
    // leave sign and signer is set.
    bool IsCanUseHex(const BaseHex* hex, const BaseHex* start, MoveType m, bool signer, int minResp,
                     bool eater, const UnitList& ignore) const {
        if (hex->GetRespone(m) < minResp) return false;
        if (signer && !eater) {
            if (enterHS.count(hex)) return false;
        } else if (eater) {
            return true;
        }
        // Registered still gives the pointer of a unit destroyed without leaving, so its cell
        // stays blocked; the pointer is only compared here, not followed.
        const IUnit* unit = hex->UnitIn.Registered();
        if (unit == nullptr || unit == start->UnitIn.Registered()) return true;
        for (IUnit* u : ignore)
            if (u == unit) return true;
        if (signer && leaveHS.count(hex)) return true;
        return false;
    }

    void Clear(BaseHex* start) {
        openList.clear();
        closeList.clear();
        rangeList.clear();
        aStarCost = {0, 0, 0};
        start->ResetFinderValue();
        openList.push_back(start);
    }

    // Breadth first: cells leave at the front and join at the back and each step costs 1, so they
    // come out by rising GCost and FCost never picks the next one. The search stops after the
    // expansion that meets the target, or when nothing is left to expand.
    template <class Usable>
    bool RouteCode(BaseHex* start, BaseHex* target, Usable usable, bool giant) {
        Clear(start);
        bool found = false;
        while (true) {
            BaseHex* current = openList[0];
            openList.erase(openList.begin());
            closeList.push_back(current);
            for (const auto& e : current->dirDict()) {
                BaseHex* n = e.hex;
                // The target is exempt from usable unless giant is set, so a route may end on an
                // occupied cell. When start and target are the same cell this never matches, and
                // the search runs through everything reachable and reports not found.
                if (n == target && n != start) {
                    n->finderParent = current;
                    found = true;
                    // A giant that does not fit on the target still ends the search as found with
                    // the parent set, but the target's costs stay as they were.
                    if (giant && !usable(n)) continue;
                } else {
                    if (In(closeList, n)) continue;
                    if (!usable(n)) continue;
                }
                if (!In(openList, n)) {
                    // Reads GCost before the next line overwrites it, so the value an earlier
                    // search left on the cell goes into HCost. With 2 left on (2, 3) and the
                    // target at (5, 4), HCost = 2 + 3 + 1 = 6; one step from the start GCost = 1
                    // and FCost = 7. Swapping the two lines would change the costs.
                    n->HCost = n->GCost + std::abs(n->chessPoint[0] - target->chessPoint[0]) +
                               std::abs(n->chessPoint[1] - target->chessPoint[1]);
                    n->GCost = current->GCost + 1;
                    openList.push_back(n);
                    n->finderParent = current;
                    n->FCost = n->GCost + n->HCost;
                } else if (current->GCost + 1 < n->GCost) {
                    Drop(openList, n);
                    n->GCost = current->GCost + 1;
                    openList.push_back(n);
                    n->FCost = n->GCost + n->HCost;
                }
            }
            // Checked after all neighbours of current are done, not as soon as the target turns
            // up, so those after it in dirDict get their costs too.
            if (openList.empty()) return found;
            if (found) return true;
        }
    }

    // Here from is the last cell of the route: the parents are followed back from it and the list
    // is then turned round to begin at the start. Without a found target the route leads instead
    // to the expanded cell that CompareTo ranks lowest.
    std::vector<BaseHex*> Route(bool found, BaseHex* start, BaseHex* from) {
        std::vector<BaseHex*> route;
        if (!found) {
            if (closeList.size() <= 1) return route;
            // Otherwise the start itself could rank lowest and be chosen.
            Drop(closeList, start);
            // Stable, so that among equal cells the one expanded first wins; an unstable sort
            // could pick another and the routes would differ.
            std::stable_sort(closeList.begin(), closeList.end(),
                             [](BaseHex* a, BaseHex* b) { return a->CompareTo(*b) < 0; });
            from = closeList[0];
        }
        for (BaseHex* h = from; h != nullptr; h = h->finderParent) route.push_back(h);
        std::reverse(route.begin(), route.end());
        return route;
    }

    // Like RouteCode but without a target and with two limits, on distance and on the number of
    // expansions. Cells join rangeList as they are found, the start never does, and Keep picks the
    // wanted distances afterwards.
    template <class Usable>
    void RangeCode(BaseHex* start, int step, Usable usable) {
        Clear(start);
        // After 2000 expansions the search just stops and the cells found so far are the result,
        // so on a large board a wide range may lack its outer cells.
        for (int i = 0; i < 2000; ++i) {
            BaseHex* current = openList[0];
            openList.erase(openList.begin());
            closeList.push_back(current);
            for (const auto& e : current->dirDict()) {
                BaseHex* n = e.hex;
                if (In(closeList, n)) continue;
                if (!usable(n)) continue;
                if (In(openList, n) && current->GCost + 1 < n->GCost) {
                    Drop(openList, n);
                    Drop(rangeList, n);
                    n->GCost = current->GCost + 1;
                    openList.push_back(n);
                    rangeList.push_back(n);
                }
                if (!In(openList, n)) {
                    n->GCost = current->GCost + 1;
                    // The search goes past step, up to the tighter of two limits: for step 2
                    // distance 3 is kept and 4 is closed (4 >= 2 * 2); for step 5 distance 8 is
                    // kept and 9 is closed (9 > 5 + 3). For step 0 or less each neighbour is
                    // closed at once and the range is empty. A cell closed here keeps its new
                    // GCost but its old parent.
                    if (n->GCost >= 2 * step || n->GCost > step + 3) {
                        closeList.push_back(n);
                    } else {
                        openList.push_back(n);
                        rangeList.push_back(n);
                        n->finderParent = current;
                    }
                }
            }
            if (openList.empty()) break;
        }
    }

    // Filters rangeList itself, then reverses it, so the cells found last come first. What is
    // returned is a copy.
    template <class Pred>
    std::vector<BaseHex*> Keep(Pred keep) {
        rangeList.erase(
            std::remove_if(rangeList.begin(), rangeList.end(), [&](BaseHex* h) { return !keep(h); }),
            rangeList.end());
        std::reverse(rangeList.begin(), rangeList.end());
        return rangeList;
    }
};

// One random board built twice: the reference searches one copy, the finder the other.
struct Twin {
    std::vector<std::array<int, 2>> coords;
    std::unique_ptr<TestBoard> ref, sut;
    std::vector<FakeUnit*> refUnits, sutUnits;

    Twin(std::mt19937& rng, int width, int height, float holes) {
        std::uniform_real_distribution<float> u01(0, 1);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (u01(rng) >= holes) coords.push_back({x, y + x / 2});
        // RunOps picks a cell from 0 to size - 1, which would wrap around on an empty list.
        if (coords.empty()) coords.push_back({0, 0});
        ref = std::make_unique<TestBoard>(coords);
        sut = std::make_unique<TestBoard>(coords);
        const char* tags[] = {"Player", "Enemy", "Enemy", "Untagged"};
        for (const auto& c : coords) {
            // One draw decides the cell: below 0.22 a surface, up to 0.45 a unit, otherwise
            // nothing, so a surface and a unit never share a cell.
            float r = u01(rng);
            if (r < 0.22f) {
                std::array<int, 4> resp{};
                std::array<bool, 4> stay{};
                for (int m = 0; m < 4; ++m) {
                    int pick = static_cast<int>(u01(rng) * 6);
                    // Walkers, at index 0, get 0, -1, -2 or -3, with -3 for picks 3 and up; other
                    // move types get -3 only from pick 5 and otherwise 0.
                    resp[m] = m == 0 ? -std::min(pick, 3) : (pick >= 5 ? -3 : 0);
                    stay[m] = u01(rng) < 0.6f;
                }
                for (TestBoard* b : {ref.get(), sut.get()}) {
                    FakeSurface* s = b->PutSurface(b->At(c[0], c[1]), 0);
                    s->response = resp;
                    s->stay = stay;
                }
            } else if (r < 0.45f) {
                const char* tag = tags[static_cast<int>(u01(rng) * 4) % 4];
                refUnits.push_back(ref->PutUnit(ref->At(c[0], c[1]), tag));
                sutUnits.push_back(sut->PutUnit(sut->At(c[0], c[1]), tag));
            }
        }
        // A few units die without leaving their cell: still there for the unit rule, gone for
        // the stay test.
        for (size_t i = 0; i < refUnits.size(); ++i) {
            if (u01(rng) < 0.05f) {
                DestroyImmediate(refUnits[i]->gameObject());
                DestroyImmediate(sutUnits[i]->gameObject());
            }
        }
    }
};

// The first cell whose search fields (GCost, HCost, FCost, parent) differ between the boards,
// or nothing.
std::string FirstCostDifference(const Twin& t) {
    // Parents are pointers into different boards, so they are compared by coordinates, with null
    // matching only null.
    auto same = [](const BaseHex* a, const BaseHex* b) {
        if (!a || !b) return a == b;
        return a->chessPoint == b->chessPoint;
    };
    auto show = [](BaseHex* h) {
        return std::to_string(h->GCost) + "/" + std::to_string(h->HCost) + "/" + std::to_string(h->FCost) +
               " from " + (h->finderParent ? Coords({h->finderParent}) : std::string("none"));
    };
    for (const auto& c : t.coords) {
        BaseHex* a = t.ref->At(c[0], c[1]);
        BaseHex* b = t.sut->At(c[0], c[1]);
        if (a->GCost != b->GCost || a->HCost != b->HCost || a->FCost != b->FCost ||
            !same(a->finderParent, b->finderParent))
            return "cell " + Coords({a}) + ": G/H/F " + show(a) + " against " + show(b);
    }
    return "";
}

class HexFinderDifferential : public EngineTest {};

// Runs the same random calls on both boards and compares route or range and cost fields after each
// one. Costs and signs carry over from call to call, so later calls also test what earlier ones
// left behind. The seed fixes all draws, so a failing board can be repeated.
void RunOps(std::mt19937& rng, Twin& t, ReferenceFinder& ref, int ops, int maxStep) {
    std::uniform_int_distribution<size_t> pickCell(0, t.coords.size() - 1);
    std::uniform_int_distribution<int> pickOp(0, 11);
    std::uniform_int_distribution<int> pickStep(-1, maxStep);
    // Responses here are 0 or less, so 1 makes every cell unusable and only a target beside the
    // start can be found.
    const int minResps[] = {-3, -2, -1, 0, 1};
    const MoveType moves[] = {MoveType::Walk, MoveType::Fly, MoveType::Jump, MoveType::Through};
    const HexDir dirs[] = {HexDir::LeftUp,    HexDir::Up,      HexDir::LeftDown,
                           HexDir::RightDown, HexDir::RightUp, HexDir::Down};
    auto coin = [&] { return (rng() & 1) != 0; };
    std::vector<BaseHex*>* shared = nullptr;

    for (int i = 0; i < ops; ++i) {
        const auto a = t.coords[pickCell(rng)];
        const auto b = rng() % 8 == 0 ? a : t.coords[pickCell(rng)];
        BaseHex* ra = t.ref->At(a[0], a[1]);
        BaseHex* rb = t.ref->At(b[0], b[1]);
        BaseHex* sa = t.sut->At(a[0], a[1]);
        BaseHex* sb = t.sut->At(b[0], b[1]);
        const MoveType m = moves[rng() % 4];
        const int minResp = minResps[rng() % 5];
        const bool signer = coin();
        UnitList refIgnore, sutIgnore;
        for (size_t u = 0; u < t.refUnits.size(); ++u) {
            if (rng() % 6 == 0) {
                refIgnore.push_back(t.refUnits[u]);
                sutIgnore.push_back(t.sutUnits[u]);
            }
        }
        int step = pickStep(rng), other = pickStep(rng);
        const int op = pickOp(rng);
        SCOPED_TRACE("op " + std::to_string(op) + " from " + Coords({ra}) + " to " + Coords({rb}) + " step " +
                     std::to_string(step) + "/" + std::to_string(other));
        std::vector<BaseHex*> expected, actual;
        switch (op) {
            case 0:
                expected = ref.SearchRoute(ra, rb, m, signer, minResp, refIgnore);
                actual = HexFinder::SearchRoute(sa, sb, m, signer, minResp, sutIgnore);
                break;
            case 1:
                expected = ref.SearchRoute(ra, rb, m, minResp);
                actual = HexFinder::SearchRoute(sa, sb, m, minResp);
                break;
            case 2: {
                auto e = ref.SearchRouteReturnCost(ra, rb, m, signer, minResp, refIgnore);
                auto& got = HexFinder::SearchRouteReturnCost(sa, sb, m, signer, minResp, sutIgnore);
                EXPECT_EQ(e, got);
                break;
            }
            case 3:
                expected = ref.SearchRouteForPlayerLine(ra, rb, m, refIgnore);
                actual = HexFinder::SearchRouteForPlayerLine(sa, sb, m, sutIgnore);
                break;
            case 4: {
                std::vector<HexDir> body;
                for (int k = static_cast<int>(rng() % 3); k > 0; --k) body.push_back(dirs[rng() % 6]);
                const bool eater = coin();
                expected = ref.SearchRouteForGiant(ra, rb, body, m, signer, minResp, eater, refIgnore);
                actual = HexFinder::SearchRouteForGiant(sa, sb, body, m, signer, minResp, eater, sutIgnore);
                break;
            }
            case 5:
            case 6: {
                std::vector<BaseHex*>* list;
                if (op == 5) {
                    expected = ref.SearchRange(ra, step, m, minResp, signer, refIgnore);
                    list = &HexFinder::SearchRange(sa, step, m, minResp, signer, sutIgnore);
                } else {
                    expected = ref.SearchRange(ra, std::max(step, other), std::min(step, other), m, minResp,
                                               signer, refIgnore);
                    list = &HexFinder::SearchRange(sa, std::max(step, other), std::min(step, other), m,
                                                   minResp, signer, sutIgnore);
                }
                actual = *list;
                if (shared) {
                    EXPECT_EQ(shared, list) << "range searches share one result list";
                }
                shared = list;
                break;
            }
            case 7:
                expected = ref.SearchRangeIgnoreUnit(ra, step);
                // The ignore list is passed although the reference takes none: in a search that
                // ignores units it must not alter the result.
                actual = HexFinder::SearchRangeIgnoreUnit(sa, step, sutIgnore);
                break;
            case 8:
                expected = ref.SearchRangeIgnoreUnit(ra, std::max(step, other), std::min(step, other));
                actual =
                    HexFinder::SearchRangeIgnoreUnit(sa, std::max(step, other), std::min(step, other), {});
                break;
            case 9:
                ref.SetSign(ra, rb);
                HexFinder::SetSign(sa, sb);
                break;
            case 10:
                if (rng() % 3 == 0) {
                    ref.OnTurnEnter();
                    HexFinder::OnTurnEnter();
                }
                break;
            case 11: {
                // The cheapest of a few targets, searched one after another; some are the start,
                // some repeat.
                std::vector<BaseHex*> refTargets, sutTargets;
                for (int k = 1 + static_cast<int>(rng() % 8); k > 0; --k) {
                    const auto c = rng() % 6 == 0 ? a : t.coords[pickCell(rng)];
                    refTargets.push_back(t.ref->At(c[0], c[1]));
                    sutTargets.push_back(t.sut->At(c[0], c[1]));
                    if (rng() % 5 == 0) {
                        refTargets.push_back(refTargets.back());
                        sutTargets.push_back(sutTargets.back());
                    }
                }
                BaseHex* best = nullptr;
                float bestCost = 0;
                for (BaseHex* target : refTargets) {
                    const float cost = ref.SearchRouteReturnCost(ra, target, m, signer, minResp, {})[0];
                    // Strictly lower, so the earlier of equal targets is kept. All targets are
                    // searched, repeats included, because each search changes the leftover costs
                    // for the next; CheapestRoute has to leave the cells in the same state.
                    if (!best || cost < bestCost) {
                        best = target;
                        bestCost = cost;
                    }
                }
                expected = ref.SearchRoute(ra, best, m, signer, minResp, {});
                auto& shared = HexFinder::SearchRouteReturnCost(nullptr, nullptr, m, signer, minResp, {});
                // Marks the array, so that the zeros expected below must come from CheapestRoute
                // and cannot be leftovers. They are zeros because the reference's final
                // SearchRoute clears the costs and does not fill them.
                shared = {1, 2, 3};
                actual = HexFinder::CheapestRoute(sa, sutTargets, m, signer, minResp);
                EXPECT_EQ(ref.aStarCost, shared) << "the cost array as the last search leaves it";
                break;
            }
        }
        // Compared as coordinates, since the two results point into different boards. ASSERT
        // returns from RunOps alone, which is why the tests check HasFatalFailure afterwards.
        ASSERT_EQ(Coords(expected), Coords(actual));
        ASSERT_EQ("", FirstCostDifference(t)) << "cost fields left on the cells";
    }
}

TEST_F(HexFinderDifferential, MatchesThePlainSearchOnRandomBoards) {
    for (int seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("board seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        ReferenceFinder ref;
        // The finder's signs outlive a board and would otherwise keep cells of the previous one;
        // the reference is new for each seed.
        HexFinder::OnTurnEnter();
        int w = 2 + static_cast<int>(rng() % 11), h = 2 + static_cast<int>(rng() % 11);
        Twin twin(rng, w, h, (rng() % 4) * 0.08f);
        RunOps(rng, twin, ref, 40, 9);
        if (HasFatalFailure()) return;
        World::Instance().Reset();
    }
}

// Boards past 2000 cells, where range searches run into the expansion cap.
TEST_F(HexFinderDifferential, MatchesThePlainSearchOnBoardsPastTheExpansionCap) {
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("board seed " + std::to_string(seed));
        std::mt19937 rng(1000 + seed);
        ReferenceFinder ref;
        HexFinder::OnTurnEnter();
        // 2500 places less about 3 percent holes leave some 2425 cells, above the 2000 expansions
        // of RangeCode, and steps up to 80 can take a search that far.
        Twin twin(rng, 50, 50, 0.03f);
        RunOps(rng, twin, ref, 12, 80);
        if (HasFatalFailure()) return;
        World::Instance().Reset();
    }
}

}  // namespace
}  // namespace quill::test
