#pragma once
// Fixture for the enemy side: the game's content with the test hero and deck laid over it, a
// unit manager that is the state registry (wired the way the round loop wires it), and helpers
// that make the hero and enemies as the unit manager makes them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/enemies/EnemyControl.h"
#include "game/enemies/Intention.h"
#include "game/enemies/IntentionPool.h"
#include "game/enemies/UnitManager.h"
#include "game/units/PlayerControl.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/EngineTest.h"

namespace quill::test {

class EnemyTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The hero from the test template on `hex`.
    PlayerControl* MakeHero(BaseHex* hex, HexDir dir = HexDir::Up);
    /// An enemy from "Prefabs/Enemy/<name>" with a pool, created and listed by the manager.
    EnemyControl* MakeEnemy(const std::string& name, const std::string& pool, BaseHex* hex, HexDir dir = HexDir::Down,
                            int trigger = 0);
    /// A pool of one intention made of `steps`, kept by the fixture.
    IntentionPool* PoolOf(std::vector<Action> steps, int weight = 1);
    /// Runs frames until the enemy round started now has called back (false if it never does).
    bool RunEnemyRound(int maxFrames = 3000);

    static Action Step(ActionType type, ZoneType zone = ZoneType::None, int distance = 0, float value = 0);

    UnitManager* manager = nullptr;
    std::string dir;
    int roundsDone = 0;

private:
    std::vector<std::unique_ptr<Intention>> intentions_;
    std::vector<std::unique_ptr<IntentionPool>> pools_;
};

}  // namespace quill::test
