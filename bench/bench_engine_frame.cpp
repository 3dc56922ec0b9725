// Cost of one headless frame of the engine core: 300 objects with a behaviour each, 50 tweens
// and 50 routines running, on the fixed clock. Time per iteration is time per frame.
#include <benchmark/benchmark.h>

#include "bench/BenchRatios.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace {
using namespace quill;

// A behaviour with a little per-frame work, like a unit's facing or an overlay's follow.
class Spinner : public Component {
public:
    float speed = 30;

protected:
    void Update() override {
        Vector3 e = transform()->localEulerAngles();
        e.y += speed * Time::deltaTime();
        transform()->SetLocalEulerAngles(e);
    }
};

// Waits the way game routines do: seconds, a frame, a condition.
Routine Patrol(Transform* t, float period) {
    int steps = 0;
    for (;;) {
        co_await WaitForSeconds{period};
        t->Translate({0.01f, 0, 0});
        co_await NextFrame{};
        ++steps;
        co_await WaitUntil{[&steps] { return steps % 2 == 0 || Time::frameCount() % 3 == 0; }};
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Log::SetEcho(false);
    World& w = World::Instance();
    w.Reset();
    constexpr int kObjects = 300, kTweens = 50, kRoutines = 50;
    std::vector<GameObject*> objects;
    for (int i = 0; i < kObjects; ++i) {
        // Half are children, so world positions walk a hierarchy.
        Transform* parent = i % 2 && !objects.empty() ? objects[i - 1]->transform() : nullptr;
        GameObject* go = GameObject::Create("Obj", parent);
        go->transform()->SetLocalPosition({static_cast<float>(i % 15), 0, static_cast<float>(i / 15)});
        go->AddComponent<Spinner>()->speed = 10.0f + static_cast<float>(i % 7);
        objects.push_back(go);
    }
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = objects[i * 6]->transform();
        Ease ease = static_cast<Ease>(i % (static_cast<int>(Ease::InOutBounce) + 1));
        if (i % 5 == 4) {
            Tweens::NewSequence()
                .Append(Tweens::Scale(t, 1.2f, 0.3f))
                .AppendInterval(0.1f)
                .Append(Tweens::Scale(t, 1.0f, 0.3f))
                .SetLoops(-1);
        } else {
            Tweens::Move(t, t->position() + Vector3{0, 1, 0}, 0.5f + 0.01f * static_cast<float>(i))
                .SetEase(ease)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
    for (int i = 0; i < kRoutines; ++i) {
        auto* c = objects[i * 6 + 3]->GetComponent<Spinner>();
        c->StartCoroutine(Patrol(c->transform(), 0.05f + 0.002f * static_cast<float>(i)));
    }
    w.Step(1.0f / 60);  // tweens start on the frame after they are made
    for (auto _ : state) w.Step(1.0f / 60);
    state.counters["objects"] = static_cast<double>(w.ObjectCount());
    state.counters["tweens"] = Tweens::ActiveCount();
    state.counters["routines"] = static_cast<double>(w.Routines().RunningCount());
    w.Reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return quill::bench::RunWithRatios(argc, argv, {}); }
