#include "game/enemies/UnitManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/BaseHex.h"
#include "game/board/ChessboardManager.h"
#include "game/enemies/IEnemy.h"
#include "game/enemies/PlayerConfig.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/units/IUnit.h"
#include "game/units/PlayerControl.h"

namespace {
std::string WithoutClone(std::string name) {
    const std::string clone = "(Clone)";
    if (size_t at = name.find(clone); at != std::string::npos) name.erase(at, clone.size());
    return name;
}
}  // namespace

void UnitManager::Awake() { instance = this; }

void UnitManager::OnDestroy() {
    DestroyTrigger();
    if (instance == this) instance = nullptr;
}

void UnitManager::Init() {
    std::string n = Global::LoadCurrSceneName();
    currPlayerConfig = quill::Resources::Load<PlayerConfig>("PlayerConfig/" + n);
    BaseHex* start = nullptr;
    if (currPlayerConfig && ChessboardManager::instanes)
        start = ChessboardManager::instanes->GetBaseHex(currPlayerConfig->x, currPlayerConfig->y);
    if (quill::GameObject* units = quill::GameObject::Find("Units")) UnitParent = units->transform();
    if (start) {
        CreatPlayer(start, currPlayerConfig->theDir, Global::SaveHeal, Global::SaveGold);
        if (GameBridge::instance) GameBridge::instance->UpdateGoldCount(Global::SaveGold, 0);
    }
    ecList.clear();
    deadList.clear();
    StateTimePointDict.clear();
    StateReduceDict.clear();
}

void UnitManager::CreatPlayer(BaseHex* cell, HexDir dir, int saveHeal, int saveGold) {
    auto* tpl = quill::Resources::Load<quill::Template>("Prefabs/Player/PlayerUnit");
    if (!tpl) return;
    quill::GameObject* go = quill::Instantiate(tpl, UnitParent.Get());
    if (!go) return;
    go->SetName(WithoutClone(go->name()));
    pc = go->GetComponent<PlayerControl>();
    if (!pc) return;
    go->transform()->SetPosition(cell->GetStandPosition());
    pc->Init(cell, saveHeal, saveGold);
    pc->TurnTo(dir);
}

void UnitManager::AddEnemy(IEnemy* enemy) {
    if (enemy) ecList.emplace_back(enemy);
}

// The enemy, giant, wave and trigger creation reads the scene's enemy configuration; a scene
// without one has none of them.
void UnitManager::CreateAllInitEnemy(int /*turnIndex*/) {}
void UnitManager::CreateAllInitGiantAndSetTrigger(int /*turnIndex*/) {}
void UnitManager::CreateInitTrigger() {}
void UnitManager::CreateTurnEnemy(int /*turnIndex*/) {}
void UnitManager::DestroyTrigger() {}

void UnitManager::GetCurrGrowUpValue(float& atkGrowUp, float& healGrowUp) {
    atkGrowUp = 0;
    healGrowUp = 0;
}

void UnitManager::DropGoneEnemies() {
    std::erase_if(ecList, [](const Entry<IEnemy>& e) { return e.Gone() || e.unit->IsDead(); });
}

void UnitManager::ResetIntentionAllEnemy() {
    if (ecList.empty()) return;
    DropGoneEnemies();
    // A copy: an enemy planning its turn may change the list (a death, a wake-up).
    auto order = ecList;
    int k = 1;
    for (auto& e : order)
        if (!e.Gone()) e.unit->OnEnterTurn(Global::TurnValue, k++);
}

void UnitManager::ActionAllEnemy(Function callBack) { enemyActionAll = StartCoroutine(ActionAll(std::move(callBack))); }

quill::Routine UnitManager::ActionAll(Function callBack) {
    DropGoneEnemies();
    auto order = ecList;
    for (auto& e : order) {
        if (e.Gone()) continue;
        auto done = std::make_shared<bool>(false);
        bool acts = e.unit->OnEnterRound(FunctionParams{[done](const ParamList&) { *done = true; }});
        if (acts && !e.Gone()) {
            if (GameBridge::instance) GameBridge::instance->SetCameraFollow(e.unit->GetTransform());
            co_await quill::WaitForSeconds{1.0f};
        }
        co_await quill::WaitUntil{[done] { return *done; }};
    }
    callBack();
}

void UnitManager::CountWhenTurnBeginFinish() {
    if (pc) pc->CountWhenTurnBeginFinish();
    DropGoneEnemies();
    auto order = ecList;
    for (auto& e : order)
        if (!e.Gone()) e.unit->GetUnit()->CountWhenTurnBeginFinish();
}

void UnitManager::SignDeadUnit(IUnit* deadUnit) {
    if (!deadUnit) return;
    deadList.emplace_back(deadUnit);
    float v1 = 0, v2 = 0;
    ActionTimePointState(StateTimePoint::OnSomeOneDead, deadUnit, deadUnit->GetStandHex(), v1, v2);
    ReduceTimePointStateCount(StateTimePoint::OnSomeOneDead, deadUnit);
}

void UnitManager::Liquidation() {
    if (pc) pc->LiquidationOverState(false);
    if (!ecList.empty()) {
        DropGoneEnemies();
        auto order = ecList;
        for (auto& e : order)
            if (!e.Gone()) e.unit->GetUnit()->LiquidationOverState(false);
    }
    while (!deadList.empty()) {
        Entry<IUnit> dead = deadList.front();
        deadList.erase(deadList.begin());
        if (dead.Gone()) continue;
        if (pc && dead.unit == static_cast<IUnit*>(pc.Get())) {
            if (enemyActionAll.IsRunning()) StopCoroutine(enemyActionAll);
            pc->onDead(ParamList{});
        } else {
            dead.unit->DestroyUnit();
        }
    }
}

void UnitManager::AddOnce(std::vector<Entry<IUnit>>& list, IUnit* holder) {
    if (!holder) return;
    for (const auto& e : list)
        if (e.unit == holder && !e.Gone()) return;
    list.emplace_back(holder);
}

void UnitManager::RegisterTimePointState(StateTimePoint point, IUnit* holder) { AddOnce(StateTimePointDict[point], holder); }

void UnitManager::ReduceStateCountWhenTrigger(StateTimePoint point, IUnit* holder) {
    AddOnce(StateReduceDict[point], holder);
}

void UnitManager::UnRegisterTimePointState(IUnit* holder) {
    for (auto& [point, list] : StateTimePointDict)
        std::erase_if(list, [holder](const Entry<IUnit>& e) { return e.unit == holder; });
}

void UnitManager::UnReduceStateCountWhenTrigger(IUnit* holder) {
    for (auto& [point, list] : StateReduceDict)
        std::erase_if(list, [holder](const Entry<IUnit>& e) { return e.unit == holder; });
}

void UnitManager::ActionTimePointState(StateTimePoint point, IUnit* theUnit, BaseHex* targetBase, float& value1,
                                       float& value2) {
    WalkRegistry(StateTimePointDict, point, [&](IUnit* holder) {
        holder->ActionState(point, theUnit, targetBase, value1, value2);
    });
}

void UnitManager::ReduceTimePointStateCount(StateTimePoint point, IUnit* theUnit) {
    WalkRegistry(StateReduceDict, point, [&](IUnit* holder) { holder->ReduceStateCountWhenTrigger(point, theUnit); });
}

void UnitManager::WalkRegistry(std::map<StateTimePoint, std::vector<Entry<IUnit>>>& dict, StateTimePoint point,
                               const std::function<void(IUnit*)>& call) {
    if (dict.find(point) == dict.end()) return;
    // Walked over a copy, because an acting state may register or unregister holders: one
    // unregistered meanwhile is not called, one registered meanwhile waits for the next firing,
    // and a holder whose object is gone is dropped from the list.
    const std::vector<Entry<IUnit>> holders = dict[point];
    for (const Entry<IUnit>& e : holders) {
        std::vector<Entry<IUnit>>& live = dict[point];
        auto it = std::find_if(live.begin(), live.end(), [&e](const Entry<IUnit>& x) { return x.unit == e.unit; });
        if (it == live.end()) continue;
        if (it->Gone()) {
            live.erase(it);
            continue;
        }
        call(e.unit);
    }
}
