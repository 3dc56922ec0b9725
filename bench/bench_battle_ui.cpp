// A planning frame of a real battle at phone size on the software renderer: a full hand of
// ten cards, a card in each slot with its direction, and the HUD, against the same frame with
// the interface switched off (the board only). ui:1 minus ui:0 is the interface's share.
// The carry case moves a picked-up card every frame, as a drag does; it lays out no hand
// (handLayoutsPerFrame stays 0).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/BenchRatios.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/cards/CardManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/ui/CardUI.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/GameUI.h"

namespace {
using namespace quill;

constexpr float kDt = 1.0f / 60;

void Step() {
    Input::BeginFrame();
    World::Instance().Step(kDt);
}

Vector2 ScreenOf(Transform* t) {
    Canvas::ForceUpdateCanvases();
    auto* rt = t->gameObject()->GetComponent<RectTransform>();
    const Rect r = rt->rect();
    const Vector2 c = rt->LocalToWorld().Apply({r.x + r.width / 2, r.y + r.height / 2});
    return Canvas::WorldToScreen({c.x, c.y, 0});
}

class Planning {
public:
    explicit Planning(IRenderBackend* backend) {
        Log::SetEcho(false);
        RegisterGameTypes();
        World::Instance().Reset();
        Paths::SetContentPath(QUILL_CONTENT_DIR);
        dataDir_ = (std::filesystem::temp_directory_path() / "quill-bench-battle-ui").string();
        Paths::SetPersistentDataPath(dataDir_);
        Graphics::SetBackend(backend);
        Global::ResetStageValue();
        Global::RoundType = RoundType::Ready;
        ok = SceneManager::LoadSceneNow("TestStage1");
        for (int i = 0; ok && i < 600 && !(CardUIManager::instance && CardUIManager::instance->IsPlanning()); ++i) Step();
        ok = ok && CardUIManager::instance && CardUIManager::instance->IsPlanning();
        if (!ok) return;
        CardManager* deck = CardManager::instance;
        for (int slot = 0; slot < 2 && !deck->HandPile.empty(); ++slot) {
            GameBridge::instance->SetSlotDir(slot, slot == 0 ? HexDir::Up : HexDir::RightDown);
            GameBridge::instance->DragHandCardIntoOperationSlot(slot, 0, false);
        }
        while (deck->HandPile.size() < 10 && !deck->DrawDeckPile.empty()) deck->DrawCard();
        // A small deck runs dry first: copies of the hand fill it up to the limit.
        for (size_t i = 0; deck->HandPile.size() < 10 && !deck->HandPile.empty(); ++i)
            deck->HandPile.push_back(Card::NewCard(*deck->HandPile[i]));
        GameUI::instance->ShowHandPile(deck->HandPile);
        for (int i = 0; i < 3; ++i) {
            Step();
            Graphics::RenderFrame();
        }
    }
    ~Planning() {
        World::Instance().Reset();
        Graphics::SetBackend(nullptr);
        Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(dataDir_);
    }
    void Frame() {
        Step();
        Graphics::RenderFrame();
    }
    bool ok = false;

private:
    std::string dataDir_;
};

std::unique_ptr<SdlRenderBackend> Software(benchmark::State& state) {
    std::string error;
    auto sdl = SdlRenderBackend::CreateOffscreen(540, 960, error);
    if (!sdl) state.SkipWithError(("no software renderer: " + error).c_str());
    return sdl;
}

void BM_PlanningFrame(benchmark::State& state) {
    auto sdl = Software(state);
    if (!sdl) return;
    Planning battle(sdl.get());
    if (!battle.ok) {
        state.SkipWithError("the battle did not reach planning");
        return;
    }
    if (state.range(0) == 0) GameObject::Find("Canvas")->SetActive(false);
    for (auto _ : state) battle.Frame();
    state.counters["handCards"] = static_cast<double>(CardManager::instance->HandPile.size());
}
BENCHMARK(BM_PlanningFrame)->ArgName("ui")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlanningFrameCarryingACard(benchmark::State& state) {
    auto sdl = Software(state);
    if (!sdl) return;
    Planning battle(sdl.get());
    if (!battle.ok) {
        state.SkipWithError("the battle did not reach planning");
        return;
    }
    CardUIManager* hand = CardUIManager::instance;
    Transform* card = nullptr;
    for (Transform* t : hand->hand->children())
        if (t->gameObject()->GetComponent<CardUI>()) card = t;
    const Vector2 from = ScreenOf(card);
    Input::Push({PointerEvent::Type::Down, from, 0, 0});
    battle.Frame();
    if (!hand->PickedCard()) {
        state.SkipWithError("the card was not picked up");
        return;
    }
    const int layouts = hand->handLayouts();
    int64_t n = 0;
    for (auto _ : state) {
        // Up and down above the hand band, so the card follows the pointer the whole time.
        const float y = 300 + static_cast<float>(n++ % 200);
        Input::Push({PointerEvent::Type::Move, {from.x, y}, 0, 0});
        battle.Frame();
    }
    state.counters["handLayoutsPerFrame"] =
        static_cast<double>(hand->handLayouts() - layouts) / static_cast<double>(std::max<int64_t>(1, n));
    state.counters["carried"] = hand->PickedCard() != nullptr;
}
BENCHMARK(BM_PlanningFrameCarryingACard)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return quill::bench::RunWithRatios(argc, argv, {{"BM_PlanningFrame/ui:1", "BM_PlanningFrame/ui:0"}}); }
