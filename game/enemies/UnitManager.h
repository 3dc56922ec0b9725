#pragma once
// Owns the battle's units: creates the hero and the enemies (initial ones, giants, the waves of
// later turns), keeps the living enemies in acting order, runs the enemy round one enemy at a
// time, settles the dead, and keeps the registry of which units hold states that act or count
// down at which time point.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"

class AwardCreator;
class BaseHex;
class EnemyConfig;
class EnemyGroup;
class IEnemy;
class IntentionPool;
class IUnit;
class PlayerConfig;
class PlayerControl;
class StandbyTrigger;
namespace quill {
class GameObject;
class Template;
class Transform;
}  // namespace quill

class UnitManager : public quill::Component {
public:
    static inline UnitManager* instance = nullptr;

    UnitManager();
    ~UnitManager() override;

    /// A unit in a list, with a watch on its scene object so a destroyed one is told apart.
    template <class T>
    struct Entry {
        Entry() = default;
        Entry(T* u) : unit(u), alive(dynamic_cast<quill::Object*>(u)), watched(alive) {}  // NOLINT
        T* unit = nullptr;
        quill::Ref<quill::Object> alive;
        bool watched = false;  // a unit that is no scene object cannot be destroyed under us
        bool Gone() const { return !unit || (watched && !alive); }
    };

    FunctionParams eventEnemyDead;
    quill::Ref<quill::Transform> UnitParent;
    quill::Ref<PlayerControl> pc;
    std::vector<Entry<IEnemy>> ecList;
    std::vector<Entry<IUnit>> deadList;
    std::unique_ptr<StandbyTrigger> trigger;
    std::set<AwardCreator*> awardCreatorSet;
    std::map<StateTimePoint, std::vector<Entry<IUnit>>> StateTimePointDict;
    std::map<StateTimePoint, std::vector<Entry<IUnit>>> StateReduceDict;
    quill::RoutineHandle enemyActionAll;
    EnemyConfig* currEnemyConfig = nullptr;
    PlayerConfig* currPlayerConfig = nullptr;

    void Init();
    void CreatPlayer(BaseHex* cell, HexDir dir, int saveHeal, int saveGold);
    PlayerControl* GetPlayer() const { return pc.Get(); }
    /// Appends an enemy to the acting order (the creation steps end here).
    void AddEnemy(IEnemy* enemy);

    // Creation from the scene's enemy configuration.
    void CreateAllInitEnemy(int turnIndex);
    void CreateInitEnemy(int turnIndex, int index);
    void CreateAllInitGiantAndSetTrigger(int turnIndex);
    void CreateInitGiant(int turnIndex, int index);
    /// The cells of a giant whose configured cell is `h`, head first: a Right head stands on
    /// h's LeftDown neighbour with h's LeftUp neighbour and h, a Left head on h with its
    /// RightUp and RightDown neighbours. Null where the board ends.
    static std::vector<BaseHex*> GiantStandCells(BaseHex* h, HexDir headType);
    void CreateInitTrigger();
    void CreateTurnEnemy(int turnIndex);
    /// One ordinary enemy; nothing without template, pool or cell.
    IEnemy* CreateUnitObject(int turnIndex, quill::Template* thePrefab, IntentionPool* thePool, BaseHex* targetBase,
                             HexDir dir, int triID, float atkGrowUp, float healGrowUp);
    /// One giant on `standArray` (head first); nothing without template or pool, and nothing,
    /// with a log line, when a cell of its body is missing.
    IEnemy* CreateGiantUnitObject(int turnIndex, quill::Template* thePrefab, IntentionPool* thePool,
                                  const std::vector<BaseHex*>& standArray, HexDir rotation, HexDir headType,
                                  int triID, float atkGrowUp, float healGrowUp);
    void DestroyTrigger();

    // Turn and round.
    void ResetIntentionAllEnemy();
    void ActionAllEnemy(Function callBack);
    void CountWhenTurnBeginFinish();
    void SignDeadUnit(IUnit* deadUnit);
    void Liquidation();
    void GetCurrGrowUpValue(float& atkGrowUp, float& healGrowUp);

    // Time-point registry.
    void RegisterTimePointState(StateTimePoint point, IUnit* holder);
    void ReduceStateCountWhenTrigger(StateTimePoint point, IUnit* holder);
    void UnRegisterTimePointState(IUnit* holder);
    void UnReduceStateCountWhenTrigger(IUnit* holder);
    void ActionTimePointState(StateTimePoint point, IUnit* theUnit, BaseHex* targetBase, float& value1,
                              float& value2);
    void ReduceTimePointStateCount(StateTimePoint point, IUnit* theUnit);

    const char* TypeName() const override { return "UnitManager"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Names a new enemy after its template and its number in the list.
    void NameInstance(quill::GameObject* go) const;
    quill::Routine ActionAll(Function callBack);
    void DropGoneEnemies();
    bool IsSignedDead(const IUnit* unit) const;
    void CreateEnemyFormGroup(int turnIndex, const EnemyGroup& group, int i, int fixValue, float atk, float heal);
    /// A centre cell of the band with at least `count` - 1 free neighbours, which are returned.
    BaseHex* GetHexTargetBase(int min, int max, int count, std::vector<BaseHex*>& easyBaseList);
    void CreateHexEnemy(int turnIndex, const EnemyGroup& group, BaseHex* centre, int count,
                        std::vector<BaseHex*> easyBaseList, int fixValue, float atk, float heal);
    static HexDir RandomDownDir();
    static void AddOnce(std::vector<Entry<IUnit>>& list, IUnit* holder);
    void WalkRegistry(std::map<StateTimePoint, std::vector<Entry<IUnit>>>& dict, StateTimePoint point,
                      const std::function<void(IUnit*)>& call);
};
