#pragma once
// Stand-ins for what units meet on the board (surfaces and buildings that answer when told
// to), units made as the game makes them, and a recorder of the time points fired.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/board/BaseHex.h"
#include "game/board/IBuild.h"
#include "game/board/ISurface.h"
#include "game/units/Combat.h"
#include "game/units/FightUnit.h"
#include "game/units/PlayerControl.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/EngineTest.h"

namespace quill::test {

/// A surface that writes down everything the cell tells it. Notifications complete at once
/// unless `hold` is set; then they wait in `pending` until the test lets them go.
class LoggingSurface : public Component, public ISurface {
public:
    std::vector<std::string>* log = nullptr;
    std::string label = "surface";
    bool walkerPasses = true;
    bool walkerStays = true;
    bool fightTarget = false;
    bool protecting = false;
    bool hold = false;
    /// What a unit entering or passing suffers (a spike's 3, say).
    float hurtOnEnter = 0;
    std::vector<FunctionParams> pending;
    BaseHex* standHex = nullptr;

    void SetStandHex(BaseHex* hex) override {
        standHex = hex;
        hex->SurfaceIn = this;
    }
    GameObject* GetSceneObject() override { return gameObject(); }
    bool IsFightTarget() override { return fightTarget; }
    bool CanPass(MoveType m) override { return m != MoveType::Walk || walkerPasses; }
    bool CanStayIn(MoveType m) override { return m != MoveType::Walk || walkerStays; }
    int ResponseType(MoveType m) override { return m == MoveType::Walk && !walkerPasses ? -3 : 0; }
    bool Protecting() override { return protecting; }
    void TakeDamage(GameObject*, float damage, HexDir dir, ZoneType) override;
    void TakeHeal(GameObject*, float heal, HexDir dir, ZoneType) override;
    void TakeState(GameObject*, IUnit*, StandardState*, HexDir dir, ZoneType) override;
    void TakePush(GameObject*, int power, HexDir, FunctionParams done) override;
    void OnRoundBegin(IUnit* unit, FunctionParams done) override { Notify("round", unit, done); }
    void OnEnter(IUnit* unit, FunctionParams done) override { Notify("enter", unit, done); }
    void OnPass(IUnit* unit, FunctionParams done) override { Notify("pass", unit, done); }
    void OnHold(IUnit* unit, FunctionParams done) override { Notify("hold", unit, done); }
    void OnLeave(IUnit* unit, FunctionParams done) override { Notify("leave", unit, done); }
    void Release();

private:
    void Write(const std::string& line) {
        if (log) log->push_back(label + " " + line);
    }
    void Notify(const std::string& what, IUnit* unit, FunctionParams done);
};

/// A building that keeps every completion until the test releases it.
class HoldingBuild : public Component, public IBuild {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<FunctionParams> pending;
    Vector3 GetModelCenterPosition() override { return {}; }
    Vector3 GetHeadPosition() override { return {}; }
    Vector3 GetFootPosition() override { return {}; }
    std::vector<Component*> GetAllRender() override { return {}; }
    BaseHex* GetStandHex() override { return nullptr; }
    void SetStandHex(BaseHex* hex) override { hex->BuildIn = this; }
    void LeaveStandHex() override {}
    bool IsName(const std::string&) override { return false; }
    void OnEnterBuild(IUnit*, FunctionParams done) override { Keep("use", done); }
    void OnFinishBuild() override {}
    void OnEnter(IUnit*, FunctionParams done) override { Keep("enter", done); }
    void OnHold(IUnit*, FunctionParams done) override { Keep("hold", done); }
    void OnPass(IUnit*, FunctionParams done) override { Keep("pass", done); }
    void OnLeave(IUnit*, FunctionParams done) override { Keep("leave", done); }
    void Release();

private:
    void Keep(const std::string& what, FunctionParams done) {
        if (log) log->push_back("build " + what);
        pending.push_back(std::move(done));
    }
};

/// One time point as it was fired.
struct FiredPoint {
    StateTimePoint point;
    IUnit* unit;
    BaseHex* cell;
    float value1;
    float value2;
};

/// Fixture: a clean world, relays that record time points, and helpers that make units.
class UnitTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A one-cell unit standing on `hex`, tagged `tag`, as the unit manager makes it.
    template <class T = FightUnit>
    T* MakeUnit(BaseHex* hex, const std::string& tag, float health = 10, float attack = 0,
                float defense = 0) {
        GameObject* go = GameObject::Create(tag + "Unit");
        go->SetTag(tag);
        GameObject::Create("Body", go->transform());
        if (hex) go->transform()->SetPosition(hex->GetStandPosition());
        Combat* c = go->AddComponent<Combat>();
        c->health = c->maxHealth = health;
        c->attack = attack;
        c->defense = defense;
        T* unit = go->AddComponent<T>();
        unit->Init();
        if (hex) unit->UnitEnterBase(hex, FunctionParams{});
        return unit;
    }
    LoggingSurface* PutSurface(BaseHex* hex, const std::string& label = "surface");
    HoldingBuild* PutBuild(BaseHex* hex);
    /// Points fired of one kind, in order.
    std::vector<FiredPoint> Fired(StateTimePoint point) const;

    std::vector<std::string> events;
    std::vector<FiredPoint> fired;
    /// Runs on every fired time point, before it is recorded (a state at work).
    std::function<void(FiredPoint&, float& v1, float& v2)> onPoint;
    std::vector<IUnit*> signedDead;
};

/// The cell's position as "x,y", or "-" for none.
std::string At(const BaseHex* hex);

}  // namespace quill::test
