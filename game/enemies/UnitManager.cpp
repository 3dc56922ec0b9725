/*
 * Builds the units of a scene, runs the enemies' turns and rounds, settles deaths and passes time
 * points on to the units whose states wait for them. Init comes first: it places the hero and
 * loads the configuration that the creation methods read. Created enemies join ecList, while the
 * dead are queued in deadList by SignDeadUnit and finished off later in Liquidation. Loops that
 * call into enemies or state holders walk a copy of their list and test each entry again before
 * using it, since a call may kill units or change the list.
 */
#include "game/enemies/UnitManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "game/board/BaseHex.h"
#include "game/board/ChessboardManager.h"
#include "game/enemies/AwardCreator.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyControl.h"
#include "game/enemies/EnemyGiantControl.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/IEnemy.h"
#include "game/enemies/PlayerConfig.h"
#include "game/enemies/StandbyTrigger.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/Global.h"
#include "game/units/IUnit.h"
#include "game/units/PlayerControl.h"
#include "game/units/UnitRelays.h"

namespace {
// "PlayerUnit(Clone)" becomes "PlayerUnit"; a name without the mark comes back unchanged.
std::string WithoutClone(std::string name) {
    const std::string clone = "(Clone)";
    if (size_t at = name.find(clone); at != std::string::npos) name.erase(at, clone.size());
    return name;
}
ChessboardManager* Board() { return ChessboardManager::instanes.Get(); }
}  // namespace

UnitManager::UnitManager() = default;
// Defined here, where StandbyTrigger is a complete type, because the owning pointer has to delete
// it.
UnitManager::~UnitManager() = default;

void UnitManager::Awake() { instance = this; }

void UnitManager::OnDestroy() {
    DestroyTrigger();
    // Cleared only if it still points here, so a manager that has taken over in its own Awake is
    // not wiped out by the old one leaving.
    if (instance == this) instance = nullptr;
}

void UnitManager::Init() {
    std::string n = Global::LoadCurrSceneName();
    currPlayerConfig = quill::Resources::Load<PlayerConfig>("PlayerConfig/" + n);
    BaseHex* start = nullptr;
    if (currPlayerConfig && Board()) start = Board()->GetBaseHex(currPlayerConfig->x, currPlayerConfig->y);
    if (quill::GameObject* units = quill::GameObject::Find("Units")) UnitParent = units->transform();
    // The hero needs both a configuration and a cell on the board. Without them pc is not set
    // here, and the methods below test it before use.
    if (start) {
        CreatPlayer(start, currPlayerConfig->theDir, Global::SaveHeal, Global::SaveGold);
        if (GameBridge::instance) GameBridge::instance->UpdateGoldCount(Global::SaveGold, 0);
    } else if (currPlayerConfig && Board()) {
        Debuger::LogError("玩家起点不在棋盘上 : " + currPlayerConfig->path + " (" + std::to_string(currPlayerConfig->x) +
                          ", " + std::to_string(currPlayerConfig->y) + ")");
    }
    ecList.clear();
    deadList.clear();
    awardCreatorSet.clear();
    StateTimePointDict.clear();
    StateReduceDict.clear();
    // Only World1 scenes have enemy configurations per difficulty: at difficulty 2 the name gains
    // "-2". The hero's configuration was loaded above under the plain scene name, so this must
    // stay after it.
    if (n.find("World1") != std::string::npos) n = n + "-" + std::to_string(Global::LoadCurrDiff());
    // A scene without an enemy configuration simply has no enemies.
    currEnemyConfig = quill::Resources::TryLoad<EnemyConfig>("EnemyConfig/" + n);
    if (currEnemyConfig) currEnemyConfig->ResetInsideData(Global::TurnValue);
    else Debuger::LogWarning("没有敌人配置 : EnemyConfig/" + n);
}

// Gives up without a hero if the cell, the template or the instance is missing. An instance
// without PlayerControl is destroyed at once so that no lifeless object stays in the scene.
void UnitManager::CreatPlayer(BaseHex* cell, HexDir dir, int saveHeal, int saveGold) {
    if (!cell) return;
    auto* tpl = quill::Resources::Load<quill::Template>("Prefabs/Player/PlayerUnit");
    if (!tpl) return;
    quill::GameObject* go = quill::Instantiate(tpl, UnitParent.Get());
    if (!go) return;
    go->SetName(WithoutClone(go->name()));
    pc = go->GetComponent<PlayerControl>();
    if (!pc) {
        Debuger::LogError("英雄模板没有PlayerControl : " + tpl->path);
        quill::DestroyImmediate(go);
        return;
    }
    go->transform()->SetPosition(cell->GetStandPosition());
    pc->Init(cell, saveHeal, saveGold);
    pc->TurnTo(dir);
}

void UnitManager::AddEnemy(IEnemy* enemy) {
    if (enemy) ecList.emplace_back(enemy);
}

// ---------------------------------------------------------------------------------------------
// Creation

void UnitManager::NameInstance(quill::GameObject* go) const {
    // "ShoreCrab_3": the boss missions look for the template's name in it.
    std::string n = go->name();
    // The number is taken from the list before the new enemy joins it: with two enemies listed the
    // next is "_3". It is no lasting id, as a number can come round again after dead enemies are
    // dropped from the list.
    const std::string clone = "(Clone)";
    if (size_t at = n.find(clone); at != std::string::npos)
        n.replace(at, clone.size(), "_" + std::to_string(ecList.size() + 1));
    go->SetName(n);
}

// Returns null and leaves nothing in the scene when the template, pool or cell is missing or the
// template lacks EnemyControl. The order matters: the name is made before AddEnemy changes the
// count, and the enemy joins the list only after its Init.
IEnemy* UnitManager::CreateUnitObject(int turnIndex, quill::Template* thePrefab, IntentionPool* thePool,
                                      BaseHex* targetBase, HexDir dir, int triID, float atkGrowUp, float healGrowUp) {
    if (!thePrefab || !thePool || !targetBase) return nullptr;
    quill::GameObject* go = quill::Instantiate(thePrefab, UnitParent.Get());
    if (!go) return nullptr;
    auto* enemy = go->GetComponent<EnemyControl>();
    if (!enemy) {
        Debuger::LogError("敌人模板没有EnemyControl : " + thePrefab->path);
        quill::DestroyImmediate(go);
        return nullptr;
    }
    NameInstance(go);
    go->transform()->SetPosition(targetBase->GetStandPosition());
    // The facing goes to the first child alone; the root object is not turned here.
    if (go->transform()->childCount() > 0) go->transform()->GetChild(0)->SetRotation(FightUnit::GetRotation(dir));
    // Several enemies may share one AwardCreator. The insert succeeds only the first time it is
    // met, so it is reset once per Init and later enemies do not wipe what it has gathered since.
    if (AwardCreator* award = enemy->GetAwardCreator(); award && awardCreatorSet.insert(award).second)
        award->ResetInsideData();
    enemy->Init(turnIndex, atkGrowUp, healGrowUp, targetBase, thePool, triID, false);
    AddEnemy(enemy);
    return enemy;
}

void UnitManager::CreateAllInitEnemy(int turnIndex) {
    if (!currEnemyConfig) return;
    for (int i = 0; i < currEnemyConfig->GetInitEnemyCount(); ++i) CreateInitEnemy(turnIndex, i);
}

void UnitManager::CreateInitEnemy(int turnIndex, int index) {
    if (!currEnemyConfig) return;
    // Null at the start, so that whatever the configuration does not supply is caught by the check
    // below.
    quill::Template* prefab = nullptr;
    IntentionPool* pool = nullptr;
    int x = 0, y = 0, triggerId = 0;
    HexDir dir = HexDir::LeftDown;
    float atk = 0, heal = 0;
    currEnemyConfig->GetInitEnemy(turnIndex, index, prefab, pool, x, y, dir, triggerId, atk, heal);
    BaseHex* cell = Board() ? Board()->GetBaseHex(x, y) : nullptr;
    if (!prefab || !pool || !cell) {
        // That enemy alone is left out; the configuration's own messages say what is wrong.
        Debuger::LogError("初始敌人未创建 : " + currEnemyConfig->path + " 第" + std::to_string(index) + "个 (" +
                          std::to_string(x) + ", " + std::to_string(y) + ")" + (prefab ? "" : " 没有模板") +
                          (pool ? "" : " 没有意图池") + (cell ? "" : " 不在棋盘上"));
        return;
    }
    // turnIndex only serves the configuration lookup above; a starting enemy is itself set up with
    // turn index 0.
    CreateUnitObject(0, prefab, pool, cell, dir, triggerId, atk, heal);
}

void UnitManager::CreateAllInitGiantAndSetTrigger(int turnIndex) {
    if (!currEnemyConfig) return;
    for (int i = 0; i < currEnemyConfig->GetInitGiantCount(); ++i) CreateInitGiant(turnIndex, i);
}

// Needs currEnemyConfig to be set, which CreateAllInitGiantAndSetTrigger has checked before
// calling.
void UnitManager::CreateInitGiant(int turnIndex, int index) {
    quill::Template* prefab = nullptr;
    IntentionPool* pool = nullptr;
    int x = 0, y = 0, triggerId = 0;
    HexDir rotation = HexDir::LeftDown, headType = HexDir::Left;
    float atk = 0, heal = 0;
    currEnemyConfig->GetInitGiant(turnIndex, index, prefab, pool, x, y, rotation, headType, triggerId, atk, heal);
    if (!prefab || !pool) return;
    if (headType != HexDir::Left && headType != HexDir::Right) {
        Debuger::LogError("巨人的头部类型只能是Left或Right : " + prefab->path + " " + ToString(headType));
        return;
    }
    BaseHex* h = Board() ? Board()->GetBaseHex(x, y) : nullptr;
    // With no board or an (x, y) outside it, h is null and all three cells come back null, so the
    // check below covers that case too.
    const std::vector<BaseHex*> stand = GiantStandCells(h, headType);
    if (std::find(stand.begin(), stand.end(), nullptr) != stand.end()) {
        // Half a giant cannot stand: it is left out, and the author is told where.
        Debuger::LogError("巨人的身体超出棋盘,未创建 : " + prefab->path + " (" + std::to_string(x) + ", " +
                          std::to_string(y) + ")");
        return;
    }
    CreateGiantUnitObject(turnIndex, prefab, pool, stand, rotation, headType, triggerId, atk, heal);
}

// Gives the three cells a giant stands on, where h is the configured cell. A Left head puts h
// first, followed by its two right-hand neighbours; a Right head puts h last, after its two
// left-hand neighbours. A neighbour off the board is returned as null, so the caller must look for
// nulls before using the cells.
std::vector<BaseHex*> UnitManager::GiantStandCells(BaseHex* h, HexDir headType) {
    auto near = [h](HexDir d) { return h ? h->dirDict().TryGet(d) : nullptr; };
    if (headType == HexDir::Right) return {near(HexDir::LeftDown), near(HexDir::LeftUp), h};
    return {h, near(HexDir::RightUp), near(HexDir::RightDown)};
}

// Takes exactly three cells, none of them null, because the position of each is read below. The
// first parameter is ignored: a giant is set up with turn index 0.
IEnemy* UnitManager::CreateGiantUnitObject(int, quill::Template* thePrefab, IntentionPool* thePool,
                                           const std::vector<BaseHex*>& standArray, HexDir rotation, HexDir headType,
                                           int triID, float atkGrowUp, float healGrowUp) {
    if (!thePrefab || !thePool || standArray.size() != 3) return nullptr;
    if (std::find(standArray.begin(), standArray.end(), nullptr) != standArray.end()) {
        Debuger::LogError("巨人的身体超出棋盘,未创建 : " + thePrefab->path);
        return nullptr;
    }
    quill::GameObject* go = quill::Instantiate(thePrefab, UnitParent.Get());
    if (!go) return nullptr;
    auto* giant = go->GetComponent<EnemyGiantControl>();
    if (!giant) {
        Debuger::LogError("巨人模板没有EnemyGiantControl : " + thePrefab->path);
        quill::DestroyImmediate(go);
        return nullptr;
    }
    NameInstance(go);
    std::vector<quill::Vector3> points;
    for (BaseHex* cell : standArray) points.push_back(cell->GetStandPosition());
    // The giant's root stands at a point worked out from all three cells, not on one of them.
    go->transform()->SetPosition(Global::GetBaseArrayStandPosition(points));
    if (AwardCreator* award = giant->GetAwardCreator(); award && awardCreatorSet.insert(award).second)
        award->ResetInsideData();
    giant->Init(0, atkGrowUp, healGrowUp, headType, standArray, rotation, thePool, triID, false);
    AddEnemy(giant);
    return giant;
}

void UnitManager::CreateInitTrigger() {
    if (!currEnemyConfig) return;
    // Only starting enemies and giants get a trigger id from the configuration, while those of
    // later waves are created with 0. Without starting units there is nobody to wake, so no
    // trigger is made.
    const bool sleepersPossible = currEnemyConfig->GetInitEnemyCount() > 0 || currEnemyConfig->GetInitGiantCount() > 0;
    if (!sleepersPossible || currEnemyConfig->GetTriggerCount() <= 0) return;
    if (!trigger) trigger = std::make_unique<StandbyTrigger>();
    for (int i = 0; i < currEnemyConfig->GetTriggerCount(); ++i) {
        int id = 0, x = 0, y = 0, distance = 0;
        currEnemyConfig->GetTriggerInfo(i, id, x, y, distance);
        // A trigger whose cell is not on the board is passed over and the others are still made.
        if (BaseHex* cell = Board() ? Board()->GetBaseHex(x, y) : nullptr) trigger->CreateTrigger(id, cell, distance);
    }
}

// Ends the listening but keeps the object and its records; a later CreateTrigger would start
// listening again.
void UnitManager::DestroyTrigger() {
    if (trigger) trigger->WhenDestroy();
}

HexDir UnitManager::RandomDownDir() {
    // The upper bound is excluded, as the random list indexes below also rely on, so the values
    // are 0, 1 and 2 and each direction gets one of them.
    switch (quill::Random::Range(0, 3)) {
        case 0: return HexDir::LeftDown;
        case 1: return HexDir::RightDown;
        default: return HexDir::Down;
    }
}

// Brings in the wave of this turn, if there is one. A single enemy or a Disperse group is placed
// one by one, each with a range of its own. Other formations stand together around one centre
// cell, and if no centre has enough room they are placed one by one as well, so a crowded board
// breaks the formation before it costs enemies.
void UnitManager::CreateTurnEnemy(int turnIndex) {
    if (!currEnemyConfig || !currEnemyConfig->HasGroup(turnIndex)) return;
    EnemyGroup* group = nullptr;
    int fixValue = 0;
    float atk = 0, heal = 0;
    currEnemyConfig->GetGroup(turnIndex, group, fixValue, atk, heal);
    if (!group) return;
    const int count = group->GetGroupCount();
    if (count <= 0) return;
    if (count == 1) {
        CreateEnemyFormGroup(turnIndex, *group, 0, fixValue, atk, heal);
        return;
    }
    if (group->formation == GroupFormation::Disperse) {
        for (int i = 0; i < count; ++i) CreateEnemyFormGroup(turnIndex, *group, i, fixValue, atk, heal);
        return;
    }
    quill::Template* prefab = nullptr;
    IntentionPool* pool = nullptr;
    int min = 0, max = 0;
    // Only the range of the first member is wanted here: it decides where the whole formation may
    // stand. Each member's template and pool are read again in CreateHexEnemy.
    group->GetGroupData(0, fixValue, prefab, pool, min, max);
    std::vector<BaseHex*> neighbours;
    if (BaseHex* centre = GetHexTargetBase(min, max, count, neighbours)) {
        CreateHexEnemy(turnIndex, *group, centre, count, neighbours, fixValue, atk, heal);
    } else {
        for (int i = 0; i < count; ++i) CreateEnemyFormGroup(turnIndex, *group, i, fixValue, atk, heal);
    }
}

void UnitManager::CreateEnemyFormGroup(int turnIndex, const EnemyGroup& group, int i, int fixValue, float atk,
                                       float heal) {
    quill::Template* prefab = nullptr;
    IntentionPool* pool = nullptr;
    int min = 0, max = 0;
    group.GetGroupData(i, fixValue, prefab, pool, min, max);
    BaseHex* hero = pc ? pc->GetStandHex() : nullptr;
    BaseHex* cell = Board() && hero ? Board()->GetOneEasyBaseInRange(hero, min, max) : nullptr;
    // With no hero, or no free cell between min and max around him, this enemy is left out
    // silently and the rest of the wave goes on.
    if (!cell) return;
    const HexDir dir = RandomDownDir();
    CreateUnitObject(turnIndex, prefab, pool, cell, dir, 0, atk, heal);
}

// Looks for a random free cell in the hero's range with room around it for the rest of the group.
// Candidates are drawn without putting them back, so each is tried at most once and the search
// ends. Returns null, with easyBaseList empty, when none fits.
BaseHex* UnitManager::GetHexTargetBase(int min, int max, int count, std::vector<BaseHex*>& easyBaseList) {
    easyBaseList.clear();
    BaseHex* hero = pc ? pc->GetStandHex() : nullptr;
    std::vector<BaseHex*>* band = Board() && hero ? Board()->GetEasyBaseRange(hero, min, max) : nullptr;
    if (!band || band->empty()) return nullptr;
    std::vector<BaseHex*> left = *band;  // the range list is shared; the next search overwrites it
    while (!left.empty()) {
        const int i = quill::Random::Range(0, static_cast<int>(left.size()));
        BaseHex* c = left[static_cast<size_t>(i)];
        left.erase(left.begin() + i);
        std::vector<BaseHex*>& free = c->GetSurroundEasyBaseList();
        // The centre holds one enemy itself, so a group of 4 needs 3 free neighbours.
        if (static_cast<int>(free.size()) >= count - 1) {
            easyBaseList = free;
            return c;
        }
    }
    return nullptr;
}

// The first enemy takes the centre and each other one a random free neighbour. A drawn cell is
// removed so that no two share it; the list is passed by value, which leaves the caller's
// untouched.
void UnitManager::CreateHexEnemy(int turnIndex, const EnemyGroup& group, BaseHex* centre, int count,
                                 std::vector<BaseHex*> easyBaseList, int fixValue, float atk, float heal) {
    for (int i = 0; i < count; ++i) {
        quill::Template* prefab = nullptr;
        IntentionPool* pool = nullptr;
        int min = 0, max = 0;
        group.GetGroupData(i, fixValue, prefab, pool, min, max);
        BaseHex* cell = centre;
        if (i > 0) {
            // Not reached with the list from GetHexTargetBase, which holds at least count - 1
            // cells.
            if (easyBaseList.empty()) return;
            const int k = quill::Random::Range(0, static_cast<int>(easyBaseList.size()));
            cell = easyBaseList[static_cast<size_t>(k)];
            easyBaseList.erase(easyBaseList.begin() + k);
        }
        CreateUnitObject(turnIndex, prefab, pool, cell, RandomDownDir(), 0, atk, heal);
    }
}

void UnitManager::GetCurrGrowUpValue(float& atkGrowUp, float& healGrowUp) {
    // Both values are 0 when the scene has no enemy configuration.
    atkGrowUp = healGrowUp = 0;
    if (currEnemyConfig) currEnemyConfig->GetCurrGrowUpValue(Global::TurnValue, atkGrowUp, healGrowUp);
}

// ---------------------------------------------------------------------------------------------
// Turn and round

void UnitManager::DropGoneEnemies() {
    // Gone is asked first, because the unit behind a gone entry must not be touched.
    std::erase_if(ecList, [](const Entry<IEnemy>& e) { return e.Gone() || e.unit->IsDead(); });
}

void UnitManager::ResetIntentionAllEnemy() {
    // The hero's cell is checked against the triggers before any enemy plans, so the waking comes
    // ahead of this turn's planning.
    if (trigger && pc) trigger->CheckStandby(pc->GetStandHex());
    if (ecList.empty()) return;
    DropGoneEnemies();
    // A copy: an enemy planning its turn may change the list.
    const auto order = ecList;
    int k = 1;
    for (const auto& e : order) {
        // The place is counted before the test, so a skipped enemy leaves a gap: if the second of
        // three dies while the first plans, the third still gets 3.
        const int place = k++;
        if (!e.Gone() && !e.unit->IsDead()) e.unit->OnEnterTurn(Global::TurnValue, place);
    }
}

// The handle is kept so that Liquidation can stop the round when the hero dies.
void UnitManager::ActionAllEnemy(Function callBack) { enemyActionAll = StartCoroutine(ActionAll(std::move(callBack))); }

// Lets the enemies act strictly one after another and calls callBack after the last. If the
// coroutine is stopped on the way, callBack is not called.
quill::Routine UnitManager::ActionAll(Function callBack) {
    DropGoneEnemies();
    // Walked over a copy: enemies die and waves are settled while others act. One killed before
    // its turn (by another's push, say) is skipped, never started.
    const auto order = ecList;
    for (const auto& e : order) {
        if (e.Gone() || e.unit->IsDead()) continue;
        // Each enemy gets a release of its own, so a late second call from an earlier enemy can
        // never end a later one's round.
        auto done = std::make_shared<bool>(false);
        // The return value only decides whether the camera follows and the one-second pause is
        // made. The wait below applies either way, so an enemy that returns false must still call
        // its release, or the round stands still for as long as its object exists.
        const bool acts = e.unit->OnEnterRound(FunctionParams{[done](const ParamList&) { *done = true; }});
        if (acts && !e.Gone()) {
            if (GameBridge::instance) GameBridge::instance->SetCameraFollow(e.unit->GetTransform());
            co_await quill::WaitForSeconds{1.0f};
        }
        // An enemy whose object is gone can no longer report; nobody waits for it.
        // A named wait, not a temporary: the compiler mishandles temporaries with non-trivial
        // captures that live across a suspension.
        quill::WaitUntil finished{[done, e] { return *done || e.Gone(); }};
        co_await finished;
    }
    callBack();
}

// The hero counts first, then the living enemies in list order.
void UnitManager::CountWhenTurnBeginFinish() {
    if (pc) pc->CountWhenTurnBeginFinish();
    DropGoneEnemies();
    const auto order = ecList;
    for (const auto& e : order)
        if (!e.Gone() && !e.unit->IsDead()) e.unit->GetUnit()->CountWhenTurnBeginFinish();
}

void UnitManager::SignDeadUnit(IUnit* deadUnit) {
    if (!deadUnit) return;
    // Signed before the time point fires, because WalkRegistry skips signed units: the states of
    // the dead unit itself do not answer its own death, while those of others do.
    deadList.emplace_back(deadUnit);
    float v1 = 0, v2 = 0;
    ActionTimePointState(StateTimePoint::OnSomeOneDead, deadUnit, deadUnit->GetStandHex(), v1, v2);
    // Counts are reduced only after the states have acted, so a state on its last count still gets
    // to act on this death.
    ReduceTimePointStateCount(StateTimePoint::OnSomeOneDead, deadUnit);
}

// True from SignDeadUnit until Liquidation takes the unit out of the queue.
bool UnitManager::IsSignedDead(const IUnit* unit) const {
    for (const auto& d : deadList)
        if (d.unit == unit) return true;
    return false;
}

// Settles ending states first, the hero's and then the enemies', and the queue of the dead
// afterwards, so units killed by an ending state are finished off in the same call.
void UnitManager::Liquidation() {
    if (pc) pc->LiquidationOverState(false);
    if (!ecList.empty()) {
        DropGoneEnemies();
        // An ending state may kill its holder, which settles that holder's states at once; the
        // walk goes on over the others.
        const auto order = ecList;
        for (const auto& e : order)
            if (!e.Gone() && !e.unit->IsDead()) e.unit->GetUnit()->LiquidationOverState(false);
    }
    // The front entry is removed before it is handled, and the list is read afresh each time. A
    // death signed during the handling is therefore settled by this loop too, and a nested call
    // would not meet the same entry twice.
    while (!deadList.empty()) {
        Entry<IUnit> dead = deadList.front();
        deadList.erase(deadList.begin());
        if (dead.Gone()) continue;
        if (pc && dead.unit == static_cast<IUnit*>(pc.Get())) {
            // Stopped before the hero's death is announced, so no further enemy acts and the
            // round's callBack does not run.
            if (enemyActionAll.IsRunning()) StopCoroutine(enemyActionAll);
            pc->onDead(ParamList{});
        } else {
            dead.unit->DestroyUnit();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Time-point registry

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

// Takes the holder out of the lists of all time points, not just one, so it suits a unit that is
// leaving altogether. The count registry is separate and has its own method below.
void UnitManager::UnRegisterTimePointState(IUnit* holder) {
    for (auto& [point, list] : StateTimePointDict)
        std::erase_if(list, [holder](const Entry<IUnit>& e) { return e.unit == holder; });
}

void UnitManager::UnReduceStateCountWhenTrigger(IUnit* holder) {
    for (auto& [point, list] : StateReduceDict)
        std::erase_if(list, [holder](const Entry<IUnit>& e) { return e.unit == holder; });
}

// Holders are called in the order they registered. value1 and value2 are the caller's own
// variables, not copies made here, which lets holders adjust a value in turn and the caller read
// the result.
void UnitManager::ActionTimePointState(StateTimePoint point, IUnit* theUnit, BaseHex* targetBase, float& value1,
                                       float& value2) {
    WalkRegistry(StateTimePointDict, point, [&](IUnit* holder) {
        holder->ActionState(point, theUnit, targetBase, value1, value2);
    });
}

void UnitManager::ReduceTimePointStateCount(StateTimePoint point, IUnit* theUnit) {
    WalkRegistry(StateReduceDict, point, [&](IUnit* holder) { holder->ReduceStateCountWhenTrigger(point, theUnit); });
}

// Shared by both registries; `call` says what is done with each holder. A time point nobody
// registered for costs one lookup and adds no list.
void UnitManager::WalkRegistry(std::map<StateTimePoint, std::vector<Entry<IUnit>>>& dict, StateTimePoint point,
                               const std::function<void(IUnit*)>& call) {
    auto found = dict.find(point);
    if (found == dict.end() || found->second.empty()) return;
    // Walked over a copy, because an acting state may register or unregister holders or kill
    // one: one unregistered meanwhile is not called, one registered meanwhile waits for the next
    // firing, one that died meanwhile does not act, and one whose object is gone is dropped.
    const std::vector<Entry<IUnit>> holders = found->second;
    for (const Entry<IUnit>& e : holders) {
        std::vector<Entry<IUnit>>& live = dict[point];
        // Finds the first live entry with this pointer. If a gone entry and a new holder share an
        // address, the copy has both: the first pass erases the gone one, and the second finds the
        // new holder and calls it.
        auto it = std::find_if(live.begin(), live.end(), [&e](const Entry<IUnit>& x) { return x.unit == e.unit; });
        if (it == live.end()) continue;
        if (it->Gone()) {
            live.erase(it);
            continue;
        }
        if (IsSignedDead(e.unit)) continue;
        call(e.unit);
    }
}
