#pragma once
// Giants made as the unit manager makes them, on boards drawn as maps, with surfaces that log
// what their cells are told (and sea that drowns).
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "game/board/BaseHex.h"
#include "game/foundations/Global.h"
#include "game/units/Combat.h"
#include "game/units/GiantUnit.h"
#include "tests/game/units/HeroTestSupport.h"

namespace quill::test {

/// Sea as giants meet it: every unit that enters or passes is told it is in the sea.
class SeaSurface : public Component, public ISurface {
public:
    BaseHex* standHex = nullptr;
    void SetStandHex(BaseHex* hex) override {
        standHex = hex;
        hex->SurfaceIn = this;
    }
    GameObject* GetSceneObject() override { return gameObject(); }
    bool IsFightTarget() override { return false; }
    bool CanPass(MoveType) override { return true; }
    bool CanStayIn(MoveType) override { return true; }
    int ResponseType(MoveType m) override { return m == MoveType::Walk ? -3 : 0; }
    void OnEnter(IUnit* unit, FunctionParams done) override {
        unit->InSea(standHex);
        done(ParamList{});
    }
    void OnPass(IUnit* unit, FunctionParams done) override {
        unit->InSea(standHex);
        done(ParamList{});
    }
};

class GiantTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        Paths::SetContentPath(contentDir + "/giants");
        Global::TurnValue = 0;
    }

    /// The three cells of a giant whose head is on `head`, facing `facing`.
    static HexList BodyAt(BaseHex* head, HexDir headType, HexDir facing) {
        GiantUnit::BodyLayout layout;
        GiantUnit::LayoutFor(headType, facing, layout);
        return {head, head->dirDict().TryGet(layout.body[0]), head->dirDict().TryGet(layout.body[1])};
    }

    /// A giant tagged "Enemy" on the cells given (head first), as the manager places it; `init`
    /// false leaves the initialisation to the caller.
    template <class T = GiantUnit>
    T* MakeGiant(const HexList& cells, HexDir headType, HexDir facing, float health = 20, bool init = true) {
        GameObject* go = GameObject::Create("Giant");
        go->SetTag("Enemy");
        GameObject::Create("Body", go->transform());
        std::vector<Vector3> points;
        for (BaseHex* c : cells)
            if (c) points.push_back(c->GetStandPosition());
        go->transform()->SetPosition(Global::GetBaseArrayStandPosition(points));
        Combat* c = go->AddComponent<Combat>();
        c->health = c->maxHealth = health;
        c->attack = 1;
        c->defense = 1;
        T* giant = go->AddComponent<T>();
        if (init) giant->Init(headType, cells, facing);
        return giant;
    }

    /// Runs a giant routine to its end; false when it is still waiting after `seconds`.
    template <class U>
    bool Run(U* unit, Routine routine, float seconds = 5) {
        bool done = false;
        unit->StartCoroutine([](Routine r, bool* d) -> Routine {
            co_await std::move(r);
            *d = true;
        }(std::move(routine), &done));
        return RunUntil([&] { return done; }, static_cast<int>(seconds * 60));
    }

    /// The cells' map marks, head first.
    static std::string Cells(const TestBoard& board, const GiantUnit* g) {
        return board.Names(g->GetStandHexArray());
    }
};

}  // namespace quill::test
