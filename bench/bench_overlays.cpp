// The battle interface over the board: 30 enemies with health overlays, intention strips and
// pins, in the game's own test scene at 540 x 960 on the software renderer. The same frame with
// the overlay panels switched off is the baseline. Overlays reposition every frame; that must
// not allocate.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchRatios.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "game/GameTypes.h"
#include "game/board/BaseHex.h"
#include "game/board/ChessboardManager.h"
#include "game/enemies/IEnemy.h"
#include "game/enemies/IntentionPool.h"
#include "game/enemies/UnitManager.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/ui/DrawingPin.h"
#include "game/ui/GameUI.h"
#include "game/ui/UnitBloodInfo.h"

namespace {
// Atomic because any thread of the process can allocate. The benchmarks take the difference
// between two readings around the timed loop, so allocations made by other threads in that window
// count as well.
std::atomic<long long> g_allocations{0};
}  // namespace

// Counting every allocation of the process: our own operator new hands out malloc'd memory,
// which GCC cannot see matches the free below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    // Frees are not subtracted: a buffer allocated and released within one frame still counts as
    // one.
    ++g_allocations;
    // malloc(0) may return null, which would be taken for exhausted memory; asking for one byte
    // keeps a zero-sized new valid.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory comes from malloc above, so both forms of delete must end in free. The sized form has no
// use for the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace quill;

constexpr float kStep = 1.0f / 60.0f;

// One battle for one benchmark call. Open has to succeed before Frame or ShowOverlays is used,
// while the destructor also cleans up after an Open that stopped halfway.
struct Battle {
    std::unique_ptr<SdlRenderBackend> backend;
    std::string error;

    // Returns false with the reason in error. The order matters: the backend is set before the
    // game is built, and the enemies are added only once the planning phase has begun.
    bool Open() {
        Log::SetEcho(false);
        if (std::getenv("QUILLSTONE_BENCH_VERBOSE"))
            Log::AddCallback([](const std::string& m, const std::string&, LogType) { std::fprintf(stderr, "%s\n", m.c_str()); });
        backend = SdlRenderBackend::CreateOffscreen(540, 960, error);
        if (!backend) return false;
        Graphics::SetBackend(backend.get());
        bench::FreshGame();
        if (!SceneManager::LoadSceneNow("TestOverlayScene")) return Fail("the scene did not load");
        // Steps the world without drawing. The limit of 600 steps, 10 seconds of game time, keeps
        // a battle that never gets to the planning phase from hanging the run.
        for (int i = 0; i < 600 && Global::RoundType != RoundType::PlayerBegin; ++i) World::Instance().Step(kStep);
        if (Global::RoundType != RoundType::PlayerBegin) return Fail("the battle never reached the planning phase");
        // Up to 30 enemies on the free cells, each planning and showing it.
        UnitManager* m = UnitManager::instance;
        auto* tpl = Resources::Load<Template>("Prefabs/Enemy/SandScorpion");
        auto* pool = Resources::Load<IntentionPool>("Intention/Pool/SandScorpion_Lv1");
        ChessboardManager* board = ChessboardManager::instanes.Get();
        // Walks at most 7 x 12 = 84 cells and skips those with a unit or a building. The list's
        // own size is the limit, so enemies the scene already placed count towards the 30: with 4
        // present, 26 are added.
        for (int x = 0; x < 7 && m->ecList.size() < 30; ++x)
            for (int y = 0; y < 12 && m->ecList.size() < 30; ++y)
                if (BaseHex* cell = board->GetBaseHex(x, y); cell && !cell->UnitIn.HasUnit() && !cell->BuildIn)
                    m->CreateUnitObject(1, tpl, pool, cell, HexDir::Down, 0, 0, 0);
        // Fewer enemies would give figures that cannot be compared with other runs, so this is an
        // error and not a smaller benchmark.
        if (m->ecList.size() < 30) {
            error = "only " + std::to_string(m->ecList.size()) + " enemies found room";
            return false;
        }
        // Raised before use, so the enemies get 1, 2, 3 and so on in list order.
        int order = 0;
        for (const auto& e : m->ecList) e.unit->OnEnterTurn(Global::TurnValue, ++order);
        for (int i = 0; i < 5; ++i) Frame();  // glyphs and sprites are loaded here, once
        return true;
    }
    bool Fail(const char* why) {
        error = why;
        return false;
    }
    // The step is fixed and not taken from the clock, so a slow frame advances the game no further
    // than a fast one.
    static void Frame() {
        World::Instance().Step(kStep);
        Graphics::RenderFrame();
    }
    // Toggles the two parent objects and leaves the enemies alone, so both variants run the same
    // battle. GameUI::instance must exist, hence only after Open.
    static void ShowOverlays(bool on) {
        GameUI* ui = GameUI::instance;
        ui->bloodPanelParent->gameObject()->SetActive(on);
        ui->infoPanelParent->gameObject()->SetActive(on);
    }
    // This body runs before the members are destroyed, so the world is torn down and Graphics
    // drops its raw pointer while the backend is still alive.
    ~Battle() {
        World::Instance().Reset();
        Graphics::SetBackend(nullptr);
    }
};

// The library may call this several times while it settles the iteration count, and each call
// opens a new battle outside the timed loop.
void BM_OverlayFrame(benchmark::State& state) {
    Battle b;
    if (!b.Open()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    const bool overlays = state.range(0) != 0;
    Battle::ShowOverlays(overlays);
    // One untimed frame absorbs the work that switching the panels causes.
    Battle::Frame();
    const long long before = g_allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        Battle::Frame();
        ++frames;
    }
    // Divided as doubles, so rare allocations stay visible: 60 over 120 frames shows as 0.5. The
    // fallback to 1 avoids dividing by zero when no frame ran.
    state.counters["allocations per frame"] =
        static_cast<double>(g_allocations - before) / static_cast<double>(frames ? frames : 1);
    state.counters["enemies"] = static_cast<double>(UnitManager::instance->ecList.size());
}
// overlays:0 is the baseline: the same battle with the overlay panels switched off.
BENCHMARK(BM_OverlayFrame)->ArgName("overlays")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The per-frame work of the overlays alone: every health overlay and pin placed once.
void BM_OverlayReposition(benchmark::State& state) {
    Battle b;
    if (!b.Open()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    // Collected before timing, so the component lookups and the growth of the vectors are neither
    // timed nor counted. The pointers do not own anything; b, declared first, outlives them.
    std::vector<UnitBloodInfo*> bloods;
    std::vector<DrawingPin*> pins;
    Transform* bloodPanel = GameUI::instance->bloodPanelParent.Get();
    Transform* infoPanel = GameUI::instance->infoPanelParent.Get();
    // Looks at direct children only and passes over those without the component.
    for (int i = 0; i < bloodPanel->childCount(); ++i)
        if (auto* blood = bloodPanel->GetChild(i)->gameObject()->GetComponent<UnitBloodInfo>()) bloods.push_back(blood);
    for (int i = 0; i < infoPanel->childCount(); ++i)
        if (auto* pin = infoPanel->GetChild(i)->gameObject()->GetComponent<DrawingPin>()) pins.push_back(pin);
    const long long before = g_allocations;
    int64_t rounds = 0;
    for (auto _ : state) {
        // One iteration places the whole set, so the reported time is for all overlays and pins
        // together; the two counters below give the numbers to divide by.
        for (UnitBloodInfo* blood : bloods) blood->Place();
        for (DrawingPin* pin : pins) pin->Place();
        ++rounds;
    }
    state.counters["allocations per frame"] =
        static_cast<double>(g_allocations - before) / static_cast<double>(rounds ? rounds : 1);
    state.counters["overlays"] = static_cast<double>(bloods.size());
    state.counters["pins"] = static_cast<double>(pins.size());
}
BENCHMARK(BM_OverlayReposition)->Unit(benchmark::kMicrosecond);

}  // namespace

// These strings must equal the names the library builds from the function, its argument and its
// minimum time. Changing MinTime(2.0) or the argument name means changing them here too.
int main(int argc, char** argv) { return quill::bench::RunWithRatios(argc, argv, {{"BM_OverlayFrame/overlays:1/min_time:2.000", "BM_OverlayFrame/overlays:0/min_time:2.000"}}); }
