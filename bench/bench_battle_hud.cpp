// Frame cost of the battle HUD: a planning frame of a real battle scene with a full hand, a
// card in each slot and the whole interface, at the window's 540 x 960 on the software
// renderer, against the same frame with the interface switched off (the board alone).
// One frame is the game's step (updates, layout, pointer) plus drawing it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchRatios.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "game/GameTypes.h"
#include "game/cards/CardManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"

namespace {
using namespace quill;

constexpr float kStep = 1.0f / 60.0f;

// The hero scene deals a full hand; the planning phase is reached and two cards are slotted.
bool StartPlanning(std::string& error) {
    Global::ResetStageValue();
    Global::RoundType = RoundType::Ready;
    if (!SceneManager::LoadSceneNow("TestHeroScene")) {
        error = "TestHeroScene did not load";
        return false;
    }
    GameBridge* bridge = GameBridge::instance;
    bool planning = false;
    bridge->evenPlayerBeginEnter.Add([&planning](const ParamList&) { planning = true; });
    for (int i = 0; i < 600 && !planning; ++i) World::Instance().Step(kStep);
    if (!planning) {
        error = "the planning phase never began";
        return false;
    }
    for (int slot = 0; slot < 2; ++slot) {
        bridge->DragHandCardIntoOperationSlot(slot, 0, false);
        bridge->SetSlotDir(slot, HexDir::Up);
    }
    // Let the draw animation and the slot rebuilds settle.
    for (int i = 0; i < 120; ++i) World::Instance().Step(kStep);
    return true;
}

void BM_PlanningFrame(benchmark::State& state) {
    const bool withHud = state.range(0) != 0;
    Log::SetEcho(false);
    RegisterGameTypes();
    const auto data = std::filesystem::temp_directory_path() / "quill-bench-battle-hud";
    std::filesystem::create_directories(data);
    Paths::SetPersistentDataPath(data.string());
    Random::InitState(7);
    std::string error;
    auto backend = SdlRenderBackend::CreateOffscreen(540, 960, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    Graphics::SetBackend(backend.get());
    if (!StartPlanning(error)) {
        state.SkipWithError(error.c_str());
    } else {
        GameObject* canvas = GameObject::Find("Canvas");
        if (!withHud && canvas) canvas->SetActive(false);
        state.counters["hand"] = static_cast<double>(CardManager::instance->HandPile.size());
        Graphics::RenderFrame();
        for (auto _ : state) {
            World::Instance().Step(kStep);
            Graphics::RenderFrame();
        }
    }
    World::Instance().Reset();
    Resources::UnloadAll();
    Graphics::SetBackend(nullptr);
    Paths::SetPersistentDataPath({});
    std::filesystem::remove_all(data);
}
// hud:0 is the board alone (the baseline), hud:1 the full planning screen.
BENCHMARK(BM_PlanningFrame)->ArgName("hud")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return quill::bench::RunWithRatios(argc, argv, {{"BM_PlanningFrame/hud:1/min_time:2.000", "BM_PlanningFrame/hud:0/min_time:2.000"}}); }
