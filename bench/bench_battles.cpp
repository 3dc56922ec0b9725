// Whole battles in the fast path, one after another in one process, with the real game code:
// the scene loaded, the bot planning every turn, presentations taking no time, nothing drawn.
// A battle is cut at 10 turns (or ends before); the figure is battles a second on one core.
// Baseline in the same run: one copy of a battle's state (its state dump) taken in the middle
// of a battle, the cheapest whole look at it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Simulate.h"
#include "bench/BenchRatios.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/flow/StateDump.h"
#include "game/foundations/Global.h"
#include "game/ui/Onscreen.h"

namespace {
using namespace quill;

struct Game {
    HeadlessBackend headless{1080, 1920};
    Game() {
        Log::SetEcho(false);
        const auto data = std::filesystem::temp_directory_path() / "quill-bench-battles";
        std::filesystem::create_directories(data);
        Paths::SetPersistentDataPath(data.string());
        Paths::SetContentPath(QUILL_CONTENT_DIR);
        RegisterGameTypes();
        StartGameRun();
        EnableAutoPlay();
        Graphics::SetBackend(&headless);
        UISystem::SetLayoutEveryFrame(false);  // as the fast path runs
        Onscreen::SetShown(false);
    }
    ~Game() {
        UISystem::SetLayoutEveryFrame(true);
        Onscreen::SetShown(true);
        World::Instance().Reset();
        Graphics::SetBackend(nullptr);
    }
};

app::RunPlan TenTurns(const std::string& scene, uint32_t seed) {
    app::RunPlan plan;
    plan.scene = scene;
    plan.seed = seed;
    plan.difficulty = 1;
    plan.maxTurns = 10;
    return plan;
}

void BM_FastBattle(benchmark::State& state, const std::string& scene) {
    Game game;
    uint32_t seed = 1;
    int64_t turns = 0, frames = 0;
    for (auto _ : state) {
        app::RunResult r = app::PlayOneRun(TenTurns(scene, seed++));
        turns += r.turns;
        frames += r.frames;
        benchmark::DoNotOptimize(r.end);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["battles/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["turns"] = static_cast<double>(turns) / static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_FastBattle, World1_3, std::string("World1-3-1"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FastBattle, TestEnemyWorld, std::string("TestEnemyWorld"))->Unit(benchmark::kMicrosecond);

// Where a battle's time goes: its scene built from content and torn down again, without a turn.
void BM_BattleSceneLoad(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        World::Instance().Reset();
        Global::ResetStageValue();
        Global::RoundType = RoundType::Ready;
        benchmark::DoNotOptimize(SceneManager::LoadSceneNow("World1-3-1"));
    }
}
BENCHMARK(BM_BattleSceneLoad)->Unit(benchmark::kMicrosecond);

// The baseline: a copy of one battle's whole state, taken five turns in.
void BM_BattleStateCopy(benchmark::State& state) {
    Game game;
    app::RunPlan plan = TenTurns("World1-3-1", 1);
    plan.maxTurns = 5;
    app::PlayOneRun(plan);
    for (auto _ : state) benchmark::DoNotOptimize(BattleStateJson("round"));
}
BENCHMARK(BM_BattleStateCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

// A battle's time in state copies taken in the same run, so the load of the machine cancels out.
int main(int argc, char** argv) {
    return quill::bench::RunWithRatios(argc, argv,
                                       {{"BM_FastBattle/World1_3", "BM_BattleStateCopy"},
                                        {"BM_FastBattle/TestEnemyWorld", "BM_BattleStateCopy"},
                                        {"BM_BattleSceneLoad", "BM_BattleStateCopy"}});
}
