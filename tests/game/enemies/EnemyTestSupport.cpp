/*
 * Gives each enemy test a throwaway copy of the game content and a live unit manager, then builds
 * heroes, enemies, plans and rounds on top of them. Setup lays the fixture files over the copied
 * content, points the loader at the result and routes the unit relays to the manager. The helpers
 * create units through that manager, so they work only after setup has run. A round reports back
 * by raising a counter held in the fixture, which the waiting helper compares with its earlier
 * value.
 */
#include "tests/game/enemies/EnemyTestSupport.h"

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/platform/Files.h"
#include "game/GameTypes.h"
#include "game/actions/ActionMethod.h"
#include "game/board/HexFinder.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/units/UnitRelays.h"

namespace quill::test {

namespace fs = std::filesystem;

void EnemyTest::SetUp() {
    EngineTest::SetUp();
    RegisterGameTypes();
    dir = MakeTempDir("enemies");
    fs::copy(QUILL_CONTENT_DIR, dir, fs::copy_options::recursive);
    // Without overwrite_existing, the copy would fail on a fixture file whose name the content
    // already has.
    fs::copy(fs::path(QUILL_TEST_FIXTURES) / "enemies", dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Paths::SetContentPath(dir);
    // Drops assets cached under an earlier content path, so later loads read from this test's
    // folder.
    Resources::UnloadAll();
    QMsgDispatcher::UnRegisterAllGlobalMsg(nullptr);
    Global::ResetStageValue();
    HexFinder::OnTurnEnter();

    manager = GameObject::Create("UnitManager")->AddComponent<UnitManager>();
    GameObject::Create("Units");
    UnitRelays::Clear();
    // Each relay looks up the manager when called instead of capturing it, so a call made while no
    // manager exists does nothing.
    UnitRelays::ImplementStateWhenTimepOint = [](StateTimePoint p, IUnit* u, BaseHex* b, float& v1, float& v2) {
        if (UnitManager::instance) UnitManager::instance->ActionTimePointState(p, u, b, v1, v2);
    };
    UnitRelays::ReduceTriggerWhenTimepOint = [](StateTimePoint p, IUnit* u) {
        if (UnitManager::instance) UnitManager::instance->ReduceTimePointStateCount(p, u);
    };
    UnitRelays::TimePointStateRegister = [](StateTimePoint p, IUnit* h) {
        if (UnitManager::instance) UnitManager::instance->RegisterTimePointState(p, h);
    };
    UnitRelays::ReduceStateRegister = [](StateTimePoint p, IUnit* h) {
        if (UnitManager::instance) UnitManager::instance->ReduceStateCountWhenTrigger(p, h);
    };
    UnitRelays::TimePointStateUnRegister = [](IUnit* h) {
        if (UnitManager::instance) UnitManager::instance->UnRegisterTimePointState(h);
    };
    UnitRelays::ReduceStateUnRegister = [](IUnit* h) {
        if (UnitManager::instance) UnitManager::instance->UnReduceStateCountWhenTrigger(h);
    };
    UnitRelays::SignDeadUnit = [](IUnit* u) {
        if (UnitManager::instance) UnitManager::instance->SignDeadUnit(u);
    };
    UnitRelays::Liquidation = [] {
        if (UnitManager::instance) UnitManager::instance->Liquidation();
    };
}

void EnemyTest::TearDown() {
    // Relays and message handlers go before the engine teardown, so nothing it triggers reaches
    // them.
    UnitRelays::Clear();
    QMsgDispatcher::UnRegisterAllGlobalMsg(nullptr);
    EngineTest::TearDown();
    Global::ResetStageValue();
    fs::remove_all(dir);
}

PlayerControl* EnemyTest::MakeHero(BaseHex* hex, HexDir facing) {
    if (GameObject* units = GameObject::Find("Units")) manager->UnitParent = units->transform();
    manager->CreatPlayer(hex, facing, -1, -1);
    return manager->GetPlayer();
}

EnemyControl* EnemyTest::MakeEnemy(const std::string& name, const std::string& pool, BaseHex* hex, HexDir facing,
                                   int trigger) {
    auto* tpl = Resources::Load<Template>("Prefabs/Enemy/" + name);
    auto* p = Resources::Load<IntentionPool>(pool);
    // Yields null when the created unit is not an EnemyControl.
    return dynamic_cast<EnemyControl*>(manager->CreateUnitObject(0, tpl, p, hex, facing, trigger, 0, 0));
}

IntentionPool* EnemyTest::PoolOf(std::vector<Action> steps, int weight) {
    auto intent = std::make_unique<Intention>();
    intent->weight = weight;
    intent->actions = std::move(steps);
    auto pool = std::make_unique<IntentionPool>();
    // The pool keeps a plain pointer, taken before the move below empties `intent`. The fixture
    // owns both objects, and its vectors can grow without moving them.
    pool->pool.push_back(intent.get());
    intentions_.push_back(std::move(intent));
    pools_.push_back(std::move(pool));
    return pools_.back().get();
}

Action EnemyTest::Step(ActionType type, ZoneType zone, int distance, float value) {
    Action a;
    a.actoinType = type;
    a.zoneType = zone;
    a.Distance = distance;
    a.value1 = value;
    const char* method = nullptr;
    switch (type) {
        case ActionType::Melee:
        case ActionType::Shoot: method = "Method/Action/Atk"; break;
        case ActionType::Heal: method = "Method/Action/Heal"; break;
        case ActionType::Defense: method = "Method/Action/Def"; break;
        case ActionType::CastState: method = "Method/Action/Skl"; break;
        // Other types, such as Move and Idle, keep the method a new Action starts with.
        default: break;
    }
    if (method) a.method = Resources::Load<ActionMethod>(method);
    return a;
}

bool EnemyTest::RunEnemyRound(int maxFrames) {
    // Read before starting, so a callback during the call below still counts: with 1 round done,
    // the wait ends at 2.
    const int before = roundsDone;
    manager->ActionAllEnemy(Function{[this] { ++roundsDone; }});
    return RunUntil([&] { return roundsDone > before; }, maxFrames);
}

}  // namespace quill::test
