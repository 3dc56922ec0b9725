// A whole battle headless on the fixed clock: the test scene with a melee brute, an archer and
// a healer, a wave on turn 2, and the player's plan scripted, until one side is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "engine/time/Routine.h"
#include "game/cards/CardManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/units/Combat.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace quill::test {
namespace {

class EnemyBattle : public EnemyTest {
protected:
    int LivingEnemies() const {
        int n = 0;
        for (const auto& e : UnitManager::instance->ecList)
            if (!e.Gone() && !e.unit->IsDead()) ++n;
        return n;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < logLines.size(); ++i)
            if (logTypes[i] == LogType::Error) out.push_back(logLines[i]);
        return out;
    }
};

TEST_F(EnemyBattle, ScriptedTurnsEndTheBattleWithNoRoutineLeftWaiting) {
    Global::SetCurrSceneName(std::nullopt);
    ASSERT_TRUE(SceneManager::LoadSceneNow("TestEnemyWorld"));
    GameBridge* bridge = GameBridge::instance;
    ASSERT_NE(bridge, nullptr);
    bool planning = false;
    int plannings = 0;
    bridge->evenPlayerBeginEnter.Add([&](const ParamList&) {
        planning = true;
        ++plannings;
    });
    int enemyRounds = 0;
    bridge->onEnemyCompleted.Add([&](const ParamList&) { ++enemyRounds; });
    Frames(1);
    PlayerControl* hero = bridge->GetCurrentPlayer();
    ASSERT_NE(hero, nullptr);
    bool lost = false;
    hero->onDead.Add([&](const ParamList&) { lost = true; });
    ASSERT_EQ(UnitManager::instance->ecList.size(), 3u);
    std::vector<int> aliveAtPlanning;
    int maxEnemies = 0;

    // The player: both slots get a ground slam (a ring of reach 3), facing Up and Down.
    const int frameLimit = 60 * 60 * 3;  // three minutes of game time
    int frames = 0;
    auto over = [&] { return lost || (Global::TurnValue >= 3 && LivingEnemies() == 0); };
    for (; frames < frameLimit && !over(); ++frames) {
        maxEnemies = std::max(maxEnemies, LivingEnemies());
        if (planning) {
            planning = false;
            aliveAtPlanning.push_back(LivingEnemies());
            CardManager* deck = CardManager::instance;
            for (int slot = 0; slot < 2 && !deck->HandPile.empty(); ++slot)
                bridge->DragHandCardIntoOperationSlot(slot, 0, false);
            bridge->SetSlotDir(0, HexDir::Up);
            bridge->SetSlotDir(1, HexDir::Down);
            bridge->BeginAction();
        }
        Frames(1);
    }
    ASSERT_TRUE(over()) << "after " << frames << " frames, turn " << Global::TurnValue << ", " << LivingEnemies()
                        << " enemies";
    // Real enemies took part: the wave came, and the enemies acted in rounds of their own.
    EXPECT_EQ(maxEnemies, 4);
    EXPECT_GE(enemyRounds, 2);
    EXPECT_GE(plannings, 3);
    if (!lost) {
        EXPECT_LT(hero->combat->health, 40);  // they hit back before they fell
        EXPECT_GT(hero->combat->health, 0);
    }

    // Once the battle is decided, every routine comes to rest: the hero waits in the next
    // planning phase (or lies dead) and no enemy round or action is left waiting.
    ASSERT_TRUE(RunUntil([&] { return World::Instance().Routines().RunningCount() == 0; }, 600));
    EXPECT_FALSE(UnitManager::instance->enemyActionAll.IsRunning());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace quill::test
