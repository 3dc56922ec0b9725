// Cost of one battle-sized frame: 300 cells, 30 billboards and 40 labels at 1080 x 1920.
// The software renderer is the worst case (no GPU); the headless run shows what the world
// pass itself costs before any pixel is filled.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchRatios.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace {
using namespace quill;

// Fills the world on construction and empties it on destruction. The cells point into palette, so
// the object has to live as long as they are drawn.
struct Battle {
    Material palette[5];

    Battle() {
        const char* hex[5] = {"#D8B26E", "#F1EBDD", "#1F6F78", "#4A4038", "#E8F3F5"};
        for (int i = 0; i < 5; ++i) Color::FromHex(hex[i], palette[i].color);
        // 15 columns by 20 rows, laid out by the board's coordinate rule.
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 20; ++y) {
                auto* cell = GameObject::Create("Hex");
                // x / 2 * 2 is integer arithmetic and rounds x down to an even number, which moves
                // odd columns back by half a cell. For x = 3, y = 4 the depth is 4 - 1.5 + 1 =
                // 3.5; for x = 2 it is exactly 4.
                cell->transform()->SetPosition({0.8655f * x, 0, y - 0.5f * x + 0.5f * static_cast<float>(x / 2 * 2)});
                auto* r = cell->AddComponent<MeshRenderer>();
                r->mesh = Mesh::HexPrism();
                // One step in x moves the index by 2 and one step in y by 3, modulo 5, so
                // neighbours along either coordinate never share a material.
                r->SetSharedMaterial(&palette[(x * 7 + y * 3) % 5]);
            }
        for (int i = 0; i < 30; ++i) {
            // Spreads the units without a random source. 7 has no common factor with 15, nor 11
            // with 20, so the pairs repeat only after 60 and all 30 units get their own cell. For
            // i = 4 this gives x = 13, y = 4.
            int x = (i * 7) % 15, y = (i * 11) % 20;
            // Has to stay the same formula as for the cells above, or the units stand off their
            // cells.
            Vector3 at{0.8655f * x, 0, y - 0.5f * x + 0.5f * static_cast<float>(x / 2 * 2)};
            auto* unit = GameObject::Create("Unit");
            unit->transform()->SetPosition(at);
            auto* s = unit->AddComponent<SpriteRenderer>();
            s->size = {0.6f, 0.9f};
            s->pivot = {0.5f, 0};
            s->facing = SpriteRenderer::Facing::Upright;
            s->color = i == 0 ? Color{0.18f, 0.42f, 0.84f, 1} : Color{0.42f, 0.31f, 0.63f, 1};
            // A child of the unit, so its position is relative: 1.1 above the unit's origin.
            auto* label = GameObject::Create("Blood", unit->transform());
            label->transform()->SetLocalPosition({0, 1.1f, 0});
            auto* t = label->AddComponent<TextMesh>();
            // The first number runs from 3 to 11 and then repeats, so the labels share a small set
            // of glyphs.
            t->SetText("敌 " + std::to_string(3 + i % 9) + "/12");
            t->fontSize = 30;
        }
        // These ten texts and the 30 unit labels make up the 40 labels.
        for (int i = 0; i < 10; ++i) {
            auto* g = GameObject::Create("Damage");
            g->transform()->SetPosition({0.8655f * (i + 2), 1.6f, static_cast<float>(i)});
            auto* t = g->AddComponent<TextMesh>();
            t->SetText("- " + std::to_string(i + 1));
            t->fontSize = 36;
            t->color = {0.9f, 0.2f, 0.2f, 1};
        }
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetEulerAngles({55, 0, 0});
        // Backs the camera off 26 units against its view direction, which keeps the point (6, 0,
        // 6) on its axis. The angles must be set first, because forward() depends on them.
        camGo->transform()->SetPosition(Vector3{6, 0, 6} - camGo->transform()->forward() * 26);
        auto* cam = camGo->AddComponent<Camera>();
        cam->fieldOfView = 30;
        cam->rect = {0, 0.46f, 1, 1};
    }
    ~Battle() { World::Instance().Reset(); }
};

void BM_BattleFrameSoftware(benchmark::State& state) {
    Log::SetEcho(false);
    std::string error;
    auto backend = SdlRenderBackend::CreateOffscreen(1080, 1920, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Chosen before the first frame, so the warm-up and the timed frames use the same filler.
    backend->SetDirectFill(state.range(0) != 0);
    Graphics::SetBackend(backend.get());
    {
        // The inner scope ends the battle, and with it the world's objects, before the backend is
        // detached and destroyed.
        Battle battle;
        Graphics::RenderFrame();  // glyphs are rasterised here, once
        // Read after the warm-up frame, so a result above zero means glyphs were rasterised again
        // during the timed frames.
        int64_t glyphsBefore = backend->GlyphRasterizations();
        // Only rendering is timed: the world is not stepped, so the scene stays the same from
        // frame to frame.
        for (auto _ : state) Graphics::RenderFrame();
        state.counters["glyphs rasterised while timed"] =
            static_cast<double>(backend->GlyphRasterizations() - glyphsBefore);
    }
    Graphics::SetBackend(nullptr);
}
// direct:1 is the backend's own span filler, direct:0 hands every fill to SDL (the baseline).
BENCHMARK(BM_BattleFrameSoftware)->ArgName("direct")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BattleFrameHeadless(benchmark::State& state) {
    HeadlessBackend backend(1080, 1920);
    Graphics::SetBackend(&backend);
    {
        Battle battle;
        for (auto _ : state) Graphics::RenderFrame();
        // Both counters describe the last frame alone, which stands for the others because the
        // scene does not change.
        state.counters["triangles"] = backend.TrianglesLastFrame();
        state.counters["glyphs"] = backend.GlyphsLastFrame();
    }
    Graphics::SetBackend(nullptr);
}
BENCHMARK(BM_BattleFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

// As the names carry the argument and the minimum time, they must follow any change to the
// registration above. The SDL baseline comes first in this pair.
int main(int argc, char** argv) { return quill::bench::RunWithRatios(argc, argv, {{"BM_BattleFrameSoftware/direct:0/min_time:2.000", "BM_BattleFrameSoftware/direct:1/min_time:2.000"}}); }
