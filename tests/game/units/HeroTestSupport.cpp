/*
 * Test doubles and a fixture for checking how units deal with cells, surfaces and relays. Surfaces
 * placed by the fixture write the calls they get into its shared events list, while relay hooks
 * set in SetUp collect fired time points and signed deaths. A surface answers a notification at
 * once or, with hold set, keeps the callback until the test calls Release, so a test decides how
 * long the caller waits.
 */
#include "tests/game/units/HeroTestSupport.h"

#include "game/GameTypes.h"
#include "game/units/UnitRelays.h"

namespace quill::test {

void LoggingSurface::TakeDamage(GameObject*, float damage, HexDir dir, ZoneType) {
    Write("damage " + std::to_string(static_cast<int>(damage)) + " " + ToString(dir));
}
void LoggingSurface::TakeHeal(GameObject*, float heal, HexDir dir, ZoneType) {
    Write("heal " + std::to_string(static_cast<int>(heal)) + " " + ToString(dir));
}
void LoggingSurface::TakeState(GameObject*, IUnit*, StandardState*, HexDir dir, ZoneType) {
    Write("state " + ToString(dir));
}
void LoggingSurface::TakePush(GameObject*, int power, HexDir, FunctionParams done) {
    Write("push " + std::to_string(power));
    done(ParamList{});  // a rock or a tree: done at once
}
// Damage comes before the answer, so a unit killed here is already dead when its caller continues.
// A leave does not hurt.
void LoggingSurface::Notify(const std::string& what, IUnit* unit, FunctionParams done) {
    Write(what);
    if (hurtOnEnter > 0 && (what == "enter" || what == "pass" || what == "round"))
        unit->TakeDamage(nullptr, nullptr, hurtOnEnter, HexDir::None, ZoneType::None);
    if (hold)
        pending.push_back(std::move(done));
    else
        done(ParamList{});
}
void LoggingSurface::Release() {
    // Moved out first, since a callback may lead to another held notification; that one then waits
    // for the next Release instead of changing the list being walked.
    auto all = std::move(pending);
    pending.clear();
    for (auto& p : all) p(ParamList{});
}

void HoldingBuild::Release() {
    auto all = std::move(pending);
    pending.clear();
    for (auto& p : all) p(ParamList{});
}

void UnitTest::SetUp() {
    EngineTest::SetUp();
    RegisterGameTypes();
    UnitRelays::Clear();
    // A test's onPoint may change v1 and v2 through the references; the stored point keeps the
    // values as they are after that.
    UnitRelays::ImplementStateWhenTimepOint = [this](StateTimePoint p, IUnit* u, BaseHex* b, float& v1,
                                                     float& v2) {
        FiredPoint f{p, u, b, v1, v2};
        if (onPoint) onPoint(f, v1, v2);
        f.value1 = v1;
        f.value2 = v2;
        fired.push_back(f);
    };
    UnitRelays::SignDeadUnit = [this](IUnit* u) { signedDead.push_back(u); };
}

void UnitTest::TearDown() {
    // Comes first because the hooks hold this fixture and must not fire during engine teardown.
    UnitRelays::Clear();
    EngineTest::TearDown();
}

LoggingSurface* UnitTest::PutSurface(BaseHex* hex, const std::string& label) {
    GameObject* go = GameObject::Create("Surface");
    go->transform()->SetPosition(hex->GetStandPosition());
    auto* s = go->AddComponent<LoggingSurface>();
    s->log = &events;
    s->label = label;
    s->SetStandHex(hex);
    return s;
}

HoldingBuild* UnitTest::PutBuild(BaseHex* hex) {
    GameObject* go = GameObject::Create("Build");
    auto* b = go->AddComponent<HoldingBuild>();
    b->log = &events;
    b->SetStandHex(hex);
    return b;
}

std::vector<FiredPoint> UnitTest::Fired(StateTimePoint point) const {
    std::vector<FiredPoint> out;
    for (const auto& f : fired)
        if (f.point == point) out.push_back(f);
    return out;
}

std::string At(const BaseHex* hex) {
    if (!hex) return "-";
    return std::to_string(hex->chessPoint[0]) + "," + std::to_string(hex->chessPoint[1]);
}

}  // namespace quill::test
