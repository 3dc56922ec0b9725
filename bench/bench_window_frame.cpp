// A whole battle frame (world step, render, show) of the first stage in a 540 x 960 window,
// in a software window against the same frame offscreen, and with the defeat panel dimming the
// battle against the frame without it. The time is the process's CPU time, so SDL's own
// threads count. Each run opens the battle afresh; with --benchmark_repetitions and
// --benchmark_enable_random_interleaving the variants alternate. Needs a display (Xvfb will do).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchGame.h"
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
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/ui/GameUI.h"

namespace {
using namespace quill;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWidth = 540, kHeight = 960;

struct Battle {
    std::unique_ptr<SdlRenderBackend> backend;
    std::string error;

    // `scale` 2 draws the frame at twice the window's size, as the game does (its reference
    // 1080 x 1920), and the window shows it shrunk.
    bool Open(bool windowed, int scale, bool panel) {
        Log::SetEcho(false);
        const int w = kWidth * scale, h = kHeight * scale;
        backend = windowed ? SdlRenderBackend::CreateWindowed("bench", kWidth, kHeight, error)
                           : SdlRenderBackend::CreateOffscreen(w, h, error);
        if (!backend) return false;
        if (windowed) backend->SetLogicalSize(w, h);
        Graphics::SetBackend(backend.get());
        bench::FreshGame();
        Random::InitState(3);
        if (!SceneManager::LoadSceneNow("World1-1-1")) return Fail("the scene did not load");
        for (int i = 0; i < 600 && Global::RoundType != RoundType::PlayerBegin; ++i) Frame();
        if (Global::RoundType != RoundType::PlayerBegin) return Fail("the battle never reached the planning phase");
        if (panel) GameUI::instance->OpenLostPanel("bench", {}, {});
        for (int i = 0; i < 30; ++i) Frame();  // glyphs and images load here, once
        // QUILL_BENCH_SHOT=folder keeps a picture of each variant's frame, to see what was timed.
        if (const char* shot = std::getenv("QUILL_BENCH_SHOT"))
            backend->SaveScreenshot(std::string(shot) + "/window" + std::to_string(windowed) + "-scale" +
                                    std::to_string(scale) + "-panel" + std::to_string(panel) + ".png");
        return true;
    }
    bool Fail(const char* why) {
        error = why;
        return false;
    }
    void Frame() {
        World::Instance().Step(kStep);
        Graphics::RenderFrame();
        backend->Present();
    }
    ~Battle() {
        World::Instance().Reset();
        Graphics::SetBackend(nullptr);
    }
};

void BM_BattleFrame(benchmark::State& state) {
    Battle b;
    if (!b.Open(state.range(0) != 0, static_cast<int>(state.range(1)), state.range(2) != 0)) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    const int64_t rasterised = b.backend->FramesRasterised(), inPart = b.backend->FramesRasterisedInPart();
    int64_t frames = 0;
    for (auto _ : state) {
        b.Frame();
        ++frames;
    }
    // An unchanged window frame is not drawn again, a frame that changed in part is drawn again
    // only there: these say how many were drawn, and how many of those in part.
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["rasterised per frame"] = static_cast<double>(b.backend->FramesRasterised() - rasterised) / n;
    state.counters["in part"] = static_cast<double>(b.backend->FramesRasterisedInPart() - inPart) / n;
}
BENCHMARK(BM_BattleFrame)
    ->ArgNames({"window", "scale", "panel"})
    ->ArgsProduct({{0, 1}, {1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    const std::string frame = "BM_BattleFrame/window:", tail = "/min_time:1.000/process_time";
    auto name = [&](int window, int scale, int panel) {
        return frame + std::to_string(window) + "/scale:" + std::to_string(scale) + "/panel:" + std::to_string(panel) + tail;
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int scale : {1, 2})
        for (int panel : {0, 1}) pairs.push_back({name(1, scale, panel), name(0, scale, panel)});  // window over offscreen
    for (int window : {0, 1})
        for (int scale : {1, 2}) pairs.push_back({name(window, scale, 1), name(window, scale, 0)});  // panel over none
    return quill::bench::RunWithRatios(argc, argv, pairs);
}
