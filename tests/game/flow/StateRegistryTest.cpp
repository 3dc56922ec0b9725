/*
 * Drives UnitManager's registry of states by time point, using fake holders in place of real
 * units. Holders made by Make write to one shared log, calls, so a test can register them, fire a
 * time point and compare the log with the order it expects. UnitManager is built on a fresh engine
 * before a test body runs, and it passes v1 and v2 on to the holders as running values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/enemies/UnitManager.h"
#include "game/units/IUnit.h"
#include "tests/support/EngineTest.h"

namespace {

struct Holder : quill::Component, IUnit {
    std::string id;
    std::vector<std::string>* calls = nullptr;
    std::function<void()> during;
    bool IsTag(const std::string&) override { return false; }
    // Doubling v1 and adding one to v2 makes the number of calls readable from the values. The
    // hook runs last, after the call is logged, so a test can change the registry in the middle of
    // a walk.
    void ActionState(StateTimePoint, IUnit*, BaseHex*, float& v1, float& v2) override {
        calls->push_back(id);
        v1 *= 2;
        v2 += 1;
        if (during) during();
    }
    void ReduceStateCountWhenTrigger(StateTimePoint, IUnit*) override { calls->push_back(id + "-"); }
};

class StateRegistry : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = quill::GameObject::Create("UnitManager")->AddComponent<UnitManager>();
    }
    Holder* Make(const std::string& id) {
        auto* h = quill::GameObject::Create(id)->AddComponent<Holder>();
        h->id = id;
        h->calls = &calls;
        return h;
    }
    void Fire(StateTimePoint p, float& v1, float& v2) { manager->ActionTimePointState(p, nullptr, nullptr, v1, v2); }
    UnitManager* manager = nullptr;
    std::vector<std::string> calls;
};

TEST_F(StateRegistry, HoldersActInRegistrationOrderWithTheValuesByReference) {
    Holder *a = Make("A"), *b = Make("B");
    manager->RegisterTimePointState(StateTimePoint::OnTurnBegin, a);
    manager->RegisterTimePointState(StateTimePoint::OnTurnBegin, b);
    manager->RegisterTimePointState(StateTimePoint::OnTurnBegin, a);  // once per holder
    manager->RegisterTimePointState(StateTimePoint::OnAtkBefore, b);
    float v1 = 3, v2 = 0;
    Fire(StateTimePoint::OnTurnBegin, v1, v2);
    // A's second registration adds no call. Two calls take v1 from 3 through 6 to 12, and v2 from
    // 0 to 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_FLOAT_EQ(v1, 12);
    EXPECT_FLOAT_EQ(v2, 2);

    calls.clear();
    // B is handed over twice for the same time point, yet the log ends with a single "B-", so a
    // holder is reduced once however often it was triggered.
    manager->ReduceStateCountWhenTrigger(StateTimePoint::OnMoveAfter, b);
    manager->ReduceStateCountWhenTrigger(StateTimePoint::OnMoveAfter, b);
    manager->ReduceTimePointStateCount(StateTimePoint::OnMoveAfter, nullptr);
    // No time point is given here, and the OnAtkBefore registration goes too: the firing below
    // adds nothing to the log.
    manager->UnRegisterTimePointState(b);
    Fire(StateTimePoint::OnAtkBefore, v1, v2);
    EXPECT_EQ(calls, std::vector<std::string>{"B-"});
}

TEST_F(StateRegistry, AStateThatChangesTheRegistryWhileItIsWalked) {
    Holder *a = Make("A"), *b = Make("B"), *c = Make("C"), *d = Make("D");
    for (Holder* h : {a, b, c}) manager->RegisterTimePointState(StateTimePoint::OnTurnBegin, h);
    // A takes B off and puts D on: B is not called any more, D waits for the next firing, C
    // (live all along) is not skipped.
    a->during = [&] {
        manager->UnRegisterTimePointState(b);
        manager->RegisterTimePointState(StateTimePoint::OnTurnBegin, d);
        // Clearing the hook keeps the second firing from changing the registry again. It has to
        // stay the last statement, because it destroys the closure that is running.
        a->during = nullptr;
    };
    float v1 = 1, v2 = 0;
    Fire(StateTimePoint::OnTurnBegin, v1, v2);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));

    // A holder destroyed meanwhile is met, dropped and not called.
    calls.clear();
    quill::DestroyImmediate(c->gameObject());
    Fire(StateTimePoint::OnTurnBegin, v1, v2);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "D"}));
    // B was unregistered and C was dropped during the second walk, which leaves A and D.
    ASSERT_EQ(manager->StateTimePointDict[StateTimePoint::OnTurnBegin].size(), 2u);
}

}  // namespace
