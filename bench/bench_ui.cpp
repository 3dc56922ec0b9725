// Interface frame cost: a canvas of 200 widgets, 60 of them text labels, drawn by the software
// renderer (the whole frame: layout, batching and rasterising) and by the headless backend
// (the interface's own share). Text layouts are cached, so a steady frame lays out nothing;
// the relayout case shows what a frame costs when every label changes.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <memory>
#include <string>

#include "bench/BenchRatios.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace quill {
namespace {

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

struct Hud {
    std::vector<Text*> labels;
    int widgets = 0;
};

// A battle-screen-like canvas: top bar, a board frame, 20 cards of three parts with a label
// each, two slots, a row of buttons, pile counters, and 20 unit overlays with a bar and a label.
Hud BuildHud() {
    Hud hud;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    Transform* root = canvas->transform();
    auto image = [&](const std::string& name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 pos, Color c,
                     float radius = 0) {
        RectTransform* rt = Rect(name, parent, anchor, size, pos);
        auto* img = rt->gameObject()->AddComponent<Image>();
        img->SetColor(c);
        img->SetCornerRadius(radius);
        ++hud.widgets;
        return rt;
    };
    auto label = [&](Transform* parent, const std::string& s, int size) {
        RectTransform* rt = Rect("Text", parent, {0.5f, 0.5f}, {0, 0}, {});
        rt->SetAnchors({0, 0}, {1, 1});
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(size);
        t->SetAlignment(TextAnchor::MiddleCenter);
        hud.labels.push_back(t);
        ++hud.widgets;
        return t;
    };
    RectTransform* top = image("TopArea", root, {0.5f, 1}, {1080, 140}, {0, -70}, {0.15f, 0.2f, 0.3f, 1});
    label(image("Turn", top, {0, 0.5f}, {220, 90}, {130, 0}, {0.2f, 0.3f, 0.4f, 1}, 20), "第12轮", 40);
    label(image("Gold", top, {1, 0.5f}, {220, 90}, {-130, 0}, {0.2f, 0.3f, 0.4f, 1}, 20), "金币 125", 36);
    label(image("Goal", top, {0.5f, 0.5f}, {360, 90}, {0, 0}, {0.2f, 0.3f, 0.4f, 1}, 20), "击败敌人 3/8", 36);
    // Unit overlays over the board: a frame, a health bar and its number.
    for (int i = 0; i < 20; ++i) {
        RectTransform* o = image("Blood", root, {0.5f, 0.5f}, {120, 34}, {-450.0f + (i % 5) * 225, 700.0f - (i / 5) * 190},
                                 {0, 0, 0, 0.6f}, 8);
        RectTransform* bar = image("fill", o, {0.5f, 0.5f}, {110, 24}, {0, 0}, {0.9f, 0.3f, 0.25f, 1}, 6);
        auto* fill = bar->gameObject()->GetComponent<Image>();
        fill->SetType(Image::Type::Filled);
        fill->SetFillAmount(0.3f + 0.035f * i);
        label(o, fmt::format("{}<color=#00ffff>+{}</color>", 10 + i, i % 4), 24);
    }
    // The hand: 20 cards, each a face, a name plate, a mana badge and a label.
    RectTransform* bottom = image("BottomArea", root, {0.5f, 0}, {1080, 560}, {0, 280}, {0.1f, 0.12f, 0.18f, 1});
    const char* names[] = {"殴打", "冲刺", "格挡", "投石", "治疗"};
    for (int i = 0; i < 20; ++i) {
        RectTransform* card = image("Card", bottom, {0, 0}, {150, 210}, {90.0f + (i % 10) * 100, 130.0f + (i / 10) * 40},
                                    {0.85f, 0.8f, 0.7f, 1}, 14);
        image("NameBg", card, {0.5f, 1}, {130, 40}, {0, -30}, {0.3f, 0.25f, 0.2f, 1}, 8);
        image("ManaMain", card, {0, 1}, {40, 40}, {22, -22}, {0.2f, 0.4f, 0.9f, 1}, 20);
        label(card, names[i % 5], 28);
    }
    // Slots, buttons and pile counters.
    for (int s = 0; s < 2; ++s) {
        RectTransform* slot = image("Slot", bottom, {0.5f, 1}, {300, 120}, {-170.0f + 340 * s, -70}, {0.2f, 0.25f, 0.35f, 1}, 16);
        label(slot, fmt::format("行动 {}", s + 1), 32);
    }
    for (int b = 0; b < 6; ++b) {
        RectTransform* btn = image("Btn", root, {1, 0.5f}, {150, 80}, {-90, 300.0f - b * 100}, {0.2f, 0.6f, 0.55f, 1}, 18);
        label(btn, b == 0 ? "出发" : fmt::format("按钮{}", b), 30);
    }
    for (int p = 0; p < 2; ++p) {
        RectTransform* pile = image("Pile", bottom, {p == 0 ? 0.0f : 1.0f, 1}, {110, 110}, {p == 0 ? 70.0f : -70.0f, -70},
                                    {0.3f, 0.3f, 0.35f, 1}, 55);
        label(pile, fmt::format("{}", 12 + p), 40);
    }
    RectTransform* mana = image("Mana", bottom, {0.5f, 1}, {160, 60}, {0, -150}, {0.15f, 0.2f, 0.4f, 1}, 30);
    label(mana, "<color=#ff0000>-1</color>/2", 36);
    // Intention tips over the board.
    for (int i = 0; i < 6; ++i) {
        RectTransform* tip = image("Intent", root, {0.5f, 0.5f}, {150, 44}, {-375.0f + i * 150, 20}, {0.1f, 0.1f, 0.1f, 0.7f}, 10);
        label(tip, fmt::format("攻击 {}", i + 2), 26);
    }
    // Top it up to exactly 200 widgets with small icons.
    for (int i = 0; hud.widgets < 200; ++i)
        image("Icon", root, {0.5f, 0.5f}, {40, 40}, {-500.0f + (i % 20) * 50, -150.0f - (i / 20) * 50}, {1, 0.8f, 0.3f, 1}, 10);
    return hud;
}

class UiBench {
public:
    explicit UiBench(IRenderBackend* backend) {
        Log::SetEcho(false);
        RegisterEngineTypes();
        World::Instance().Reset();
        Graphics::SetBackend(backend);
        hud = BuildHud();
        World::Instance().Step(1.0f / 60);
        Graphics::RenderFrame();  // first layouts and glyphs
    }
    ~UiBench() {
        World::Instance().Reset();
        Graphics::SetBackend(nullptr);
    }
    Hud hud;
};

void Report(benchmark::State& state, const Hud& hud, int64_t buildsBefore) {
    const UIFrameStats& s = Canvas::LastFrameStats();
    state.counters["widgets"] = hud.widgets;
    state.counters["labels"] = static_cast<double>(hud.labels.size());
    state.counters["triangles"] = s.triangles;
    state.counters["glyphs"] = s.glyphs;
    state.counters["drawCalls"] = s.triangleCalls + s.glyphCalls;
    state.counters["layoutsPerFrame"] = static_cast<double>(Text::TotalLayoutBuilds() - buildsBefore) /
                                        static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void Frame(benchmark::State& state, IRenderBackend* backend, bool relayout) {
    UiBench bench(backend);
    int64_t builds = Text::TotalLayoutBuilds();
    int n = 0;
    for (auto _ : state) {
        if (relayout)
            for (Text* t : bench.hud.labels) t->SetText(fmt::format("数值 {}", n++ % 97));
        Graphics::RenderFrame();
    }
    Report(state, bench.hud, builds);
}

// direct:1 is the backend's own span filler, direct:0 hands every fill to SDL (the baseline).
void BM_CanvasFrame_Software(benchmark::State& state) {
    std::string error;
    auto sdl = SdlRenderBackend::CreateOffscreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), error);
    if (!sdl) {
        state.SkipWithError(("no software renderer: " + error).c_str());
        return;
    }
    sdl->SetDirectFill(state.range(2) != 0);
    Frame(state, sdl.get(), false);
}
BENCHMARK(BM_CanvasFrame_Software)
    ->ArgNames({"w", "h", "direct"})
    ->ArgsProduct({{1080}, {1920}, {0, 1}})
    ->ArgsProduct({{540}, {960}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_CanvasFrame_Headless(benchmark::State& state) {
    HeadlessBackend headless(1080, 1920);
    Frame(state, &headless, false);
}
BENCHMARK(BM_CanvasFrame_Headless)->Unit(benchmark::kMicrosecond);

void BM_CanvasFrame_EveryLabelChanged(benchmark::State& state) {
    HeadlessBackend headless(1080, 1920);
    Frame(state, &headless, true);
}
BENCHMARK(BM_CanvasFrame_EveryLabelChanged)->Unit(benchmark::kMicrosecond);

void BM_PointerRaycast(benchmark::State& state) {
    HeadlessBackend headless(1080, 1920);
    UiBench bench(&headless);
    float x = 0;
    for (auto _ : state) {
        auto hits = EventSystem::Current().RaycastAll({x, 1700});
        benchmark::DoNotOptimize(hits);
        x = x > 1080 ? 0 : x + 7;
    }
}
BENCHMARK(BM_PointerRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quill

int main(int argc, char** argv) { return quill::bench::RunWithRatios(argc, argv, {}); }
