// Main menu cost per frame at the window's size (540 x 960): a tab switch and a page snap,
// frame by frame, in thread CPU time. The headless case is the game's own share (step,
// layout, batching); the software case adds rasterising every pixel on the CPU.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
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
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "game/GameTypes.h"
#include "game/foundations/Global.h"
#include "game/menus/MenuCenter.h"
#include "game/menus/MenuStage.h"
#include "game/menus/ScrollPage.h"
#include "game/persistence/XmlOperation.h"

namespace {

double ThreadCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

struct MenuRun {
    std::unique_ptr<quill::IRenderBackend> backend;
    MenuCenter* menu = nullptr;
    std::string data;

    explicit MenuRun(bool software) {
        quill::Log::SetEcho(false);
        RegisterGameTypes();
        data = (std::filesystem::temp_directory_path() / "quill-bench-menu").string();
        std::filesystem::remove_all(data);
        quill::Paths::SetPersistentDataPath(data);
        std::string error;
        if (software) backend = quill::SdlRenderBackend::CreateOffscreen(540, 960, error);
        else backend = std::make_unique<quill::HeadlessBackend>(540, 960);
        quill::Graphics::SetBackend(backend.get());
        XmlOperation::Reset();
        Global::FileReaded = false;
        quill::SceneManager::LoadSceneNow("MenuScene");
        menu = quill::GameObject::Find("Canvas")->GetComponent<MenuCenter>();
        for (int i = 0; i < 10 && !menu->ready(); ++i) Frame();
        // The pool's folders load on its first showing; a player pays that once, not per switch.
        menu->OnBtnPoolClick();
        for (int i = 0; i < 3; ++i) Frame();
        menu->OnBtnStageClick();
        Frame();
    }
    ~MenuRun() {
        quill::World::Instance().Reset();
        quill::Graphics::SetBackend(nullptr);
        backend.reset();
        std::filesystem::remove_all(data);
    }
    static void Frame() {
        quill::World::Instance().Step(1.0f / 60.0f);
        quill::Graphics::RenderFrame();
    }
};

// One cycle: idle frames on the stage tab and on the pool tab, the three tab switches (a frame
// each), then the pager to the campaign and back, each glide drawn to its end. The idle
// frames, in the same run, are the baseline: `worst_over_idle` is the slowest switch or glide
// frame against the mean idle frame of the stage tab.
void MenuCycle(benchmark::State& state, bool software) {
    MenuRun run(software);
    ScrollPage* pager = run.menu->StagePanel->page.Get();
    struct Tally {
        double worst = 0, total = 0;
        int64_t frames = 0;
        void Add(double dt) {
            worst = std::max(worst, dt);
            total += dt;
            ++frames;
        }
        double Mean() const { return frames ? total / static_cast<double>(frames) : 0; }
    } idle, poolIdle, tabs, glide;
    auto timed = [](Tally& t, auto&& step) {
        const double t0 = ThreadCpuMicros();
        step();
        MenuRun::Frame();
        t.Add(ThreadCpuMicros() - t0);
    };
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) timed(idle, [] {});
        timed(tabs, [&] { run.menu->OnBtnPoolClick(); });
        for (int i = 0; i < 60; ++i) timed(poolIdle, [] {});
        timed(tabs, [&] { run.menu->OnBtnSettingClick(); });
        timed(tabs, [&] { run.menu->OnBtnStageClick(); });
        for (int page : {1, 0}) {
            timed(glide, [&] { pager->SetPage(page, false); });
            for (int i = 0; i < 89; ++i) timed(glide, [] {});
        }
    }
    state.counters["idle_mean_us"] = idle.Mean();
    state.counters["pool_idle_mean_us"] = poolIdle.Mean();
    state.counters["pool_idle_max_us"] = poolIdle.worst;
    state.counters["tab_max_us"] = tabs.worst;
    state.counters["glide_max_us"] = glide.worst;
    state.counters["worst_over_idle"] = std::max(tabs.worst, glide.worst) / std::max(1.0, idle.Mean());
}

void BM_MenuTabsAndPagerHeadless(benchmark::State& state) { MenuCycle(state, false); }
void BM_MenuTabsAndPagerSoftware(benchmark::State& state) { MenuCycle(state, true); }
BENCHMARK(BM_MenuTabsAndPagerHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuTabsAndPagerSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return quill::bench::RunWithRatios(argc, argv, {}); }
