// Routes and bands of the path-finder on boards of 400 and 1,600 cells with rocks and units on
// them, against a plain breadth-first search over flat arrays of the same board (the least any
// search with this expansion order can cost). Units block both searches as rocks do; a fifth of
// the routes lead to a target no walker can reach, which both searches give up on only after
// expanding every cell they can reach. The run ends with the finder's time as a multiple of the
// flat search's, paired repetition by repetition (run with --benchmark_repetitions).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchRatios.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/board/BaseHex.h"
#include "game/board/BoardLayout.h"
#include "game/board/ChessboardManager.h"
#include "game/board/HexFinder.h"
#include "game/board/ISurface.h"
#include "game/units/IUnit.h"

namespace {
using namespace quill;

class Rock : public Component, public ISurface {
public:
    void SetStandHex(BaseHex* hex) override { hex->SurfaceIn = this; }
    GameObject* GetSceneObject() override { return gameObject(); }
    bool IsFightTarget() override { return true; }
    bool CanPass(MoveType m) override { return m != MoveType::Walk; }
    bool CanStayIn(MoveType m) override { return m == MoveType::Through; }
    int ResponseType(MoveType m) override { return m == MoveType::Walk ? -3 : 0; }
};

// A unit that is nothing but its place on the board.
class Post : public Component, public IUnit {
public:
    bool IsTag(const std::string& tag) override { return gameObject()->CompareTag(tag); }
};

// `side` by `side` cells with about one in ten a rock and one in thirteen a unit.
struct Board {
    ChessboardManager* manager = nullptr;
    std::vector<BaseHex*> cells;           // index = flat id
    std::vector<std::array<int, 6>> next;  // flat neighbour ids in the board's neighbour order, -1 for none
    std::vector<char> open;                // walkable for the flat search
    std::vector<std::pair<int, int>> routes;  // reachable start/target pairs
    std::vector<int> bandStarts;

    explicit Board(int side) {
        Log::SetEcho(false);
        GameObject* root = GameObject::Create("Chessboard");
        manager = root->AddComponent<ChessboardManager>();
        std::mt19937 rng(7);
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y) {
                GameObject* go = GameObject::Create("Hex", root->transform());
                go->transform()->SetPosition(BoardLayout::CellPosition(x, y + x / 2));
                go->AddComponent<BaseHex>();
            }
        manager->Init();
        for (const auto& e : manager->ChessboardData()) cells.push_back(e.hex);
        std::map<const BaseHex*, int> id;
        for (size_t i = 0; i < cells.size(); ++i) id[cells[i]] = static_cast<int>(i);
        for (BaseHex* h : cells) {
            const unsigned roll = rng() % 130;
            const bool rock = roll < 13, unit = roll >= 120;
            open.push_back(!rock && !unit);
            if (rock) {
                GameObject* go = GameObject::Create("Rock");
                go->AddComponent<Rock>()->SetStandHex(h);
            } else if (unit) {
                h->UnitIn = GameObject::Create("Unit")->AddComponent<Post>();
            }
            std::array<int, 6> n{-1, -1, -1, -1, -1, -1};
            int k = 0;
            for (const auto& e : h->dirDict()) n[k++] = id[e.hex];
            next.push_back(n);
        }
        // Four in five targets reachable, the rest walled in: an open cell in the middle ringed
        // by units.
        int walledIn = static_cast<int>(cells.size() / 2) + side / 2;
        while (!open[walledIn]) ++walledIn;
        for (int n : next[walledIn])
            if (n >= 0 && open[n]) {
                cells[n]->UnitIn = GameObject::Create("Unit")->AddComponent<Post>();
                open[n] = 0;
            }
        while (routes.size() < 64) {
            int a = static_cast<int>(rng() % cells.size()), b = static_cast<int>(rng() % cells.size());
            if (routes.size() % 5 == 4) b = walledIn;
            if (a == b || !open[a] || !open[b]) continue;
            if (FlatRoute(a, b).empty() != (b == walledIn)) continue;
            routes.push_back({a, b});
        }
        // Both searches must find the very same routes, or the comparison means nothing.
        for (auto [a, b] : routes) {
            if (b == walledIn) continue;  // the finder then leads as near as it got; the flat search gives up
            std::vector<int> finder;
            for (BaseHex* h : HexFinder::SearchRoute(cells[a], cells[b], MoveType::Walk, false, 0, {}))
                finder.push_back(id[h]);
            if (finder != FlatRoute(a, b)) {
                std::fprintf(stderr, "the flat search found another route from %d to %d\n", a, b);
                std::abort();
            }
        }
        while (bandStarts.size() < 64) {
            int a = static_cast<int>(rng() % cells.size());
            if (open[a]) bandStarts.push_back(a);
        }
        for (int a : bandStarts) {
            std::vector<int> finder;
            for (BaseHex* h : HexFinder::SearchRange(cells[a], 6, 1, MoveType::Walk, 0, false, {}))
                finder.push_back(id[h]);
            if (finder != FlatBand(a, 6, 1, 6) || finder != FlatBand(a, 6, 1, 9)) {
                std::fprintf(stderr, "the flat search found another band around %d\n", a);
                std::abort();
            }
        }
    }

    // Breadth-first from `from` until `to` is found, through walkable cells (the target always).
    std::vector<int> FlatRoute(int from, int to) {
        ++stamp;
        seen.resize(cells.size(), 0);
        parent.resize(cells.size());
        queue.clear();
        queue.push_back(from);
        seen[from] = stamp;
        parent[from] = -1;
        bool found = false;
        for (size_t head = 0; head < queue.size() && !found; ++head) {
            int c = queue[head];
            for (int n : next[c]) {
                if (n < 0 || seen[n] == stamp || (!open[n] && n != to)) continue;
                seen[n] = stamp;
                parent[n] = c;
                queue.push_back(n);
                found |= n == to;
            }
        }
        std::vector<int> route;
        if (!found) return route;
        for (int c = to; c >= 0; c = parent[c]) route.push_back(c);
        std::reverse(route.begin(), route.end());
        return route;
    }

    // Cells at [minStep, maxStep] steps through walkable cells, last found first. The search
    // goes on to `reach` steps (the finder's rules have it expand a few steps past the band).
    const std::vector<int>& FlatBand(int from, int maxStep, int minStep, int reach) {
        ++stamp;
        seen.resize(cells.size(), 0);
        depth.resize(cells.size());
        queue.clear();
        band.clear();
        queue.push_back(from);
        seen[from] = stamp;
        depth[from] = 0;
        for (size_t head = 0; head < queue.size(); ++head) {
            int c = queue[head];
            if (depth[c] == reach) continue;
            for (int n : next[c]) {
                if (n < 0 || seen[n] == stamp || !open[n]) continue;
                seen[n] = stamp;
                depth[n] = depth[c] + 1;
                queue.push_back(n);
                if (depth[n] >= minStep && depth[n] <= maxStep) band.push_back(n);
            }
        }
        std::reverse(band.begin(), band.end());
        return band;
    }

    std::vector<int> seen, parent, depth, queue, band;
    int stamp = 0;
};

Board& TheBoard(int64_t cells) {
    static Board small(20), large(40);
    return cells == 400 ? small : large;
}

void BM_FinderRoute(benchmark::State& state) {
    Board& b = TheBoard(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        auto [from, to] = b.routes[i++ % b.routes.size()];
        auto route = HexFinder::SearchRoute(b.cells[from], b.cells[to], MoveType::Walk, false, 0, {});
        benchmark::DoNotOptimize(route.data());
    }
}

void BM_FlatRoute(benchmark::State& state) {
    Board& b = TheBoard(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        auto [from, to] = b.routes[i++ % b.routes.size()];
        auto route = b.FlatRoute(from, to);
        benchmark::DoNotOptimize(route.data());
    }
}

void BM_FinderBand(benchmark::State& state) {
    Board& b = TheBoard(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        auto& band = HexFinder::SearchRange(b.cells[b.bandStarts[i++ % b.bandStarts.size()]], 6, 1,
                                            MoveType::Walk, 0, false, {});
        benchmark::DoNotOptimize(band.data());
    }
}

void BM_FlatBand(benchmark::State& state) {
    Board& b = TheBoard(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        auto& band = b.FlatBand(b.bandStarts[i++ % b.bandStarts.size()], 6, 1, 6);
        benchmark::DoNotOptimize(band.data());
    }
}

// The same band searched as far as the finder's cut-off: it expands every cell up to
// min(2·6 − 1, 6 + 3) = 9 steps, so it finds (and leaves its step count on) the cells at 10;
// those counts feed later searches, so this is the least the finder must do.
void BM_FlatBandToCutOff(benchmark::State& state) {
    Board& b = TheBoard(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        auto& band = b.FlatBand(b.bandStarts[i++ % b.bandStarts.size()], 6, 1, 10);
        benchmark::DoNotOptimize(band.data());
    }
}

// Finder and floor alternate, each measured five times; the figure is the median.
BENCHMARK(BM_FinderRoute)->ArgName("cells")->Arg(400)->Arg(1600);
BENCHMARK(BM_FlatRoute)->ArgName("cells")->Arg(400)->Arg(1600);
BENCHMARK(BM_FinderBand)->ArgName("cells")->Arg(400)->Arg(1600);
BENCHMARK(BM_FlatBand)->ArgName("cells")->Arg(400)->Arg(1600);
BENCHMARK(BM_FlatBandToCutOff)->ArgName("cells")->Arg(400)->Arg(1600);

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* cells : {"/cells:400", "/cells:1600"}) {
        auto name = [&](const char* bm) { return std::string(bm) + cells; };
        pairs.push_back({name("BM_FinderRoute"), name("BM_FlatRoute")});
        pairs.push_back({name("BM_FinderBand"), name("BM_FlatBand")});
        pairs.push_back({name("BM_FinderBand"), name("BM_FlatBandToCutOff")});
    }
    return quill::bench::RunWithRatios(argc, argv, pairs);
}
