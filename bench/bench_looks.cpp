// A battle board as the player sees it at 540 x 960 on the software renderer: bodies, terrain,
// items, health labels and every action family's effect playing at once, one game frame and
// one drawn frame per iteration. The board alone, drawn the same way, is the baseline.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchRatios.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "game/GameTypes.h"
#include "game/actions/ActionShow.h"

namespace {
using namespace quill;

// Every effect looping on the hero's board, each over its own cell, and a label over each unit.
void AddEffectsAndLabels() {
    const char* shows[] = {"Show/Slash", "Show/Quake", "Show/Stone", "Show/Mend", "Show/Guard", "Show/Shove", "Show/Hex"};
    int i = 0;
    for (const char* path : shows) {
        auto* show = Resources::Load<ActionShow>(path);
        if (!show || !show->showPrefab) continue;
        GameObject* fx = Instantiate(show->showPrefab);
        fx->transform()->SetPosition({0.8655f * static_cast<float>(i % 5), 0, 1.0f + static_cast<float>(i / 5) * 2});
        if (auto* d = fx->GetComponent<PlayableDirector>()) {
            d->wrapMode = PlayableDirector::WrapMode::Loop;
            d->Play();
        }
        for (const char* side : {"Up", "RightUp"})
            if (Transform* t = fx->transform()->Find(side)) t->gameObject()->SetActive(true);
        ++i;
    }
    for (const char* unit : {"Hero", "SandScorpion", "NomadSlinger", "ShoreCrab"}) {
        GameObject* u = GameObject::Find(unit);
        if (!u) continue;
        auto* label = GameObject::Create("Blood", u->transform());
        label->transform()->SetLocalPosition({0, 1.0f, 0});
        auto* t = label->AddComponent<TextMesh>();
        t->SetText(std::string(unit) == "Hero" ? "40/40" : "敌 6/8");
        t->fontSize = 28;
    }
}

void BM_LooksFrame(benchmark::State& state) {
    const bool boardOnly = state.range(0) != 0;
    Log::SetEcho(false);
    RegisterGameTypes();
    Paths::SetContentPath(QUILL_CONTENT_DIR);
    std::string error;
    auto backend = SdlRenderBackend::CreateOffscreen(540, 960, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    Graphics::SetBackend(backend.get());
    if (!SceneManager::LoadSceneNow("TestShowcase")) {
        state.SkipWithError("no TestShowcase scene");
        Graphics::SetBackend(nullptr);
        return;
    }
    if (boardOnly) {
        for (GameObject* root : World::Instance().RootObjects())
            if (root->name() != "Board" && root->name() != "Main Camera") root->SetActive(false);
    } else {
        AddEffectsAndLabels();
    }
    World& w = World::Instance();
    for (int i = 0; i < 3; ++i) {  // glyphs and meshes settle in the first frames
        w.Step(1.0f / 60);
        Graphics::RenderFrame();
    }
    const int64_t glyphs = backend->GlyphRasterizations();
    const int64_t textures = backend->TexturesCreated();
    for (auto _ : state) {
        w.Step(1.0f / 60);
        Graphics::RenderFrame();
    }
    state.counters["glyphs rasterised while timed"] = static_cast<double>(backend->GlyphRasterizations() - glyphs);
    state.counters["textures made while timed"] = static_cast<double>(backend->TexturesCreated() - textures);
    World::Instance().Reset();
    Resources::UnloadAll();
    Graphics::SetBackend(nullptr);
}
// board:1 is the baseline, the board with nothing on it.
BENCHMARK(BM_LooksFrame)->ArgName("board")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return quill::bench::RunWithRatios(argc, argv, {{"BM_LooksFrame/board:0/min_time:2.000", "BM_LooksFrame/board:1/min_time:2.000"}}); }
