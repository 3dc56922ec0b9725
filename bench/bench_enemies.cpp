// One whole turn start of the enemy side: every enemy draws its intention, searches its route,
// plans its steps and signs its move (the unit manager's ResetIntentionAllEnemy), for 30
// enemies on boards of 400 and 1,600 cells with rocks: twenty stalkers and ten that keep a ring
// distance. It must stay far inside one frame.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/BenchRatios.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/actions/Action.h"
#include "game/board/BaseHex.h"
#include "game/board/BoardLayout.h"
#include "game/board/ChessboardManager.h"
#include "game/board/HexFinder.h"
#include "game/board/ISurface.h"
#include "game/enemies/EnemyControl.h"
#include "game/enemies/Intention.h"
#include "game/enemies/IntentionPool.h"
#include "game/enemies/MovementMethod.h"
#include "game/enemies/SatelliteMethod.h"
#include "game/enemies/SearchMethod.h"
#include "game/enemies/UnitManager.h"
#include "game/units/Combat.h"
#include "game/units/PlayerControl.h"

namespace {
using namespace quill;

// A rock turns walkers away but lets the other move types pass, and only Through may also stop on
// it. Its answer of -3 to Walk lies below both MinRespone values that Battle sets, -2 and 0.
class Rock : public Component, public ISurface {
public:
    // The link is kept on the cell alone; the rock holds no pointer back to where it stands.
    void SetStandHex(BaseHex* hex) override { hex->SurfaceIn = this; }
    GameObject* GetSceneObject() override { return gameObject(); }
    bool IsFightTarget() override { return true; }
    bool CanPass(MoveType m) override { return m != MoveType::Walk; }
    bool CanStayIn(MoveType m) override { return m == MoveType::Through; }
    int ResponseType(MoveType m) override { return m == MoveType::Walk ? -3 : 0; }
};

// The defaults suit a Move, which is given its type alone; Melee and Shoot also fill in zone,
// distance and value1.
Action Step(ActionType type, ZoneType zone = ZoneType::None, int distance = 0, float value = 0) {
    Action a;
    a.actoinType = type;
    a.zoneType = zone;
    a.Distance = distance;
    a.value1 = value;
    return a;
}

// The enemies, the pool and the ring hold raw pointers to members of this struct, so it must stay
// at one address and outlive the enemies. A copy would still point into the original.
struct Battle {
    UnitManager* manager = nullptr;
    MovementMethod stalker;
    SatelliteMethod ring;
    SearchMethod search;
    Intention strike, shoot;
    IntentionPool pool;

    explicit Battle(int side) {
        Log::SetEcho(false);
        // Fixed seeds here and for the generator below make runs comparable.
        Random::InitState(7);
        GameObject* root = GameObject::Create("Chessboard");
        auto* board = root->AddComponent<ChessboardManager>();
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y) {
                GameObject* go = GameObject::Create("Hex", root->transform());
                // Each column starts x / 2 rows further on, in whole numbers: on the 20-wide board
                // column 10 holds rows 5 to 24.
                go->transform()->SetPosition(BoardLayout::CellPosition(x, y + x / 2));
                go->AddComponent<BaseHex>();
            }
        board->Init();
        std::vector<BaseHex*> cells;
        for (const auto& e : board->ChessboardData()) cells.push_back(e.hex);
        std::mt19937 rng(11);
        std::vector<BaseHex*> free;
        for (BaseHex* h : cells) {
            // About one cell in ten gets a rock and stays out of the free list, so no enemy starts
            // on one.
            if (rng() % 10 == 0) GameObject::Create("Rock")->AddComponent<Rock>()->SetStandHex(h);
            else free.push_back(h);
        }
        std::shuffle(free.begin(), free.end(), rng);

        stalker.MinRespone = -2;
        ring.MinRespone = 0;
        ring.stopDistance = 3;
        ring.checkType = ZoneType::Line;
        ring.SecondScan = &stalker;
        strike.weight = 2;
        // Both intentions open with a Move, so whichever is drawn asks for a route.
        strike.actions = {Step(ActionType::Move), Step(ActionType::Melee, ZoneType::Single, 1, 2)};
        shoot.weight = 1;
        shoot.actions = {Step(ActionType::Move), Step(ActionType::Shoot, ZoneType::Line, 4, 2)};
        pool.pool = {&strike, &shoot};

        manager = GameObject::Create("UnitManager")->AddComponent<UnitManager>();
        GameObject* heroGo = GameObject::Create("PlayerUnit");
        heroGo->SetTag("Player");
        GameObject::Create("Body", heroGo->transform());
        heroGo->AddComponent<Combat>();
        auto* hero = heroGo->AddComponent<PlayerControl>();
        // This is the middle of the board once the column shift is counted: for side 20 it is (10,
        // 15), the eleventh of column 10's rows 5 to 24.
        BaseHex* heroCell = board->GetBaseHex(side / 2, side * 3 / 4);
        if (!heroCell) std::abort();
        // The hero's cell may have drawn a rock, so it is unlinked before the hero takes the
        // place.
        if (heroCell->SurfaceIn) heroCell->SurfaceIn = nullptr;
        hero->Init(heroCell, -1, -1);
        manager->pc = hero;

        int made = 0;
        for (BaseHex* h : free) {
            if (made == 30) break;
            // The free list leaves out rocks only, so it can still hold the hero's cell.
            if (h == heroCell || h->UnitIn.HasUnit()) continue;
            GameObject* go = GameObject::Create("Enemy");
            go->SetTag("Enemy");
            GameObject::Create("Body", go->transform());
            go->transform()->SetPosition(h->GetStandPosition());
            auto* c = go->AddComponent<Combat>();
            c->moveStep = 2;
            auto* e = go->AddComponent<EnemyControl>();
            // Numbers 2, 5, 8 up to 29 keep the ring distance: ten of the thirty.
            e->scaner = made % 3 == 2 ? static_cast<MovementMethod*>(&ring) : &stalker;
            e->searcher = &search;
            e->Init(0, h, &pool, 0, true);
            manager->AddEnemy(e);
            ++made;
        }
        // A smaller crowd would give a flattering time, so the run stops instead.
        if (made != 30 || manager->ecList.size() != 30) std::abort();
    }
    // The world is emptied in the destructor's body, while the members its enemies point to still
    // exist.
    ~Battle() { World::Instance().Reset(); }
};

void BM_TurnStartOf30Enemies(benchmark::State& state) {
    // Setup stays outside the timed loop, and one battle serves all iterations. Any argument but
    // 400 gets the 40-wide board, so a new size needs its own case here.
    Battle battle(state.range(0) == 400 ? 20 : 40);
    int moves = 0;
    for (auto _ : state) {
        HexFinder::OnTurnEnter();  // the new turn's signs
        battle.manager->ResetIntentionAllEnemy();
        benchmark::ClobberMemory();
    }
    // Read after the loop, this counts the Move steps held at the end, not a sum over iterations.
    // The cast holds because Battle adds only EnemyControl units.
    for (const auto& e : battle.manager->ecList)
        for (const auto& a : static_cast<EnemyControl*>(e.unit)->currActions) moves += a->actoinType == ActionType::Move;
    state.counters["moves_planned"] = moves;
}
BENCHMARK(BM_TurnStartOf30Enemies)->ArgName("cells")->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace

// The empty list names no pair of benchmarks to compare.
int main(int argc, char** argv) { return quill::bench::RunWithRatios(argc, argv, {}); }
