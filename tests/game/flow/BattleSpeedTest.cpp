// The presentation speed changes how long a battle takes, never how it ends: the same seeded
// battle played at every speed leaves the same board, units and piles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "game/GameTypes.h"
#include "game/board/BaseHex.h"
#include "game/cards/CardManager.h"
#include "game/enemies/IEnemy.h"
#include "game/enemies/UnitManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/persistence/XmlOperation.h"
#include "game/units/Combat.h"
#include "game/units/PlayerControl.h"
#include "tests/support/EngineTest.h"
#include "tests/game/ShippedContentTest.h"

namespace {

// Plays one battle several times within a single test, so each run has to begin with nothing left
// from the run before.
class BattleSpeed : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        dataDir = quill::test::MakeTempDir("battlespeed");
    }
    void TearDown() override {
        EngineTest::TearDown();
        Fresh();
        quill::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(dataDir);
    }
    // Clears the world, the loaded assets and the game's statics, the three places where one run
    // could leak into the next.
    void Fresh() {
        quill::World::Instance().Reset();
        quill::Resources::UnloadAll();
        ResetGameStatics();
    }
    static std::string Cell(BaseHex* h) {
        return h ? std::to_string(h->chessPoint[0]) + "," + std::to_string(h->chessPoint[1]) : "-";
    }
    // Keeps the order of the pile, so a different shuffle shows up even when the same cards are in
    // it.
    static std::string Piles(const CardList& pile) {
        std::string s;
        for (const auto& c : pile) s += (c ? c->id : std::string("?")) + " ";
        return s;
    }
    /// Plays four turns of TestEnemyWorld at `speed` with a scripted player; the state at the
    /// end as text, and the frames it took.
    std::string Play(ShowSpeed speed, int& frames) {
        Fresh();
        quill::Paths::SetContentPath(QUILL_CONTENT_DIR);
        quill::Paths::SetPersistentDataPath(dataDir);
        // Seeded before the scene loads, so random draws made during loading repeat as well.
        quill::Random::InitState(20261226);
        // Has to follow Fresh, which resets the game's statics, and the switch to the temporary
        // data directory, and to precede the load so that the whole battle runs at this speed.
        XmlOperation::SaveSpeedSetting(speed);
        if (!quill::SceneManager::LoadSceneNow("TestEnemyWorld")) return "no scene";
        GameBridge* bridge = GameBridge::instance;
        int plannings = 0;
        bool planning = false, lost = false;
        // The handler only raises a flag; the loop below makes the plan between frames, outside
        // the event's dispatch.
        bridge->evenPlayerBeginEnter.Add([&](const ParamList&) {
            planning = true;
            ++plannings;
        });
        Frames(1);
        PlayerControl* hero = bridge->GetCurrentPlayer();
        if (!hero) return "no hero";
        hero->onDead.Add([&lost](const ParamList&) { lost = true; });
        CardManager* deck = CardManager::instance;
        const HexDir dirs[] = {HexDir::Up, HexDir::RightUp, HexDir::Up, HexDir::LeftUp};
        // Gives up after 18000 frames, so a stalled battle fails the test instead of hanging it.
        // The counter is the caller's result.
        for (frames = 0; frames < 60 * 300 && !lost; ++frames) {
            if (planning) {
                planning = false;
                // The fifth planning phase ends the run before anything is planned, which leaves
                // four full turns played and the turn counter at 5.
                if (plannings > 4) break;
                for (int slot = 0; slot < 2 && !deck->HandPile.empty(); ++slot) {
                    bridge->DragHandCardIntoOperationSlot(slot, 0, false);
                    // A card that pushes the mana below zero comes straight back out, since a plan
                    // in debt is refused and the battle would stand still.
                    if (deck->currMana < 0) bridge->RemoveCardFormOperationSlot(slot, 0);
                }
                bridge->SetSlotDir(0, dirs[plannings - 1]);
                // One step ahead of slot 0 and wrapping round: on turn 1 the slots use entries 0
                // and 1, on turn 4 entries 3 and 0.
                bridge->SetSlotDir(1, dirs[plannings % 4]);
                bridge->BeginAction();
            }
            Frames(1);
        }
        std::string s = "turn " + std::to_string(Global::TurnValue) + (lost ? " lost" : "") + "\n";
        if (Combat* c = hero->GetCombat())
            s += "hero " + std::to_string(c->health) + " at " + Cell(hero->GetStandHex()) + " gold " +
                 std::to_string(hero->goldCount) + "\n";
        for (const auto& e : UnitManager::instance->ecList) {
            if (e.Gone()) {
                s += "gone\n";
                continue;
            }
            IUnit* u = e.unit->GetUnit();
            // An enemy without a combat part is written with health -1 so that it still takes its
            // line in the text.
            s += "enemy " + std::to_string(u->GetCombat() ? u->GetCombat()->health : -1) + " at " +
                 Cell(e.unit->GetStand()) + "\n";
        }
        s += "draw " + Piles(deck->DrawDeckPile) + "\nhand " + Piles(deck->HandPile) + "\ndiscard " +
             Piles(deck->DiscardPile) + "\n";
        return s;
    }
    std::string dataDir;
};

TEST_F(BattleSpeed, TheSameBattleEndsTheSameAtEverySpeedOnlySooner) {
    int normalFrames = 0, doubleFrames = 0, instantFrames = 0;
    const std::string normal = Play(ShowSpeed::Normal, normalFrames);
    const std::string twice = Play(ShowSpeed::Double, doubleFrames);
    const std::string instant = Play(ShowSpeed::Instant, instantFrames);
    // Three runs that all failed the same way, say with "no scene", would compare equal, so the
    // normal run must first prove that it reached turn 5.
    ASSERT_NE(normal.find("turn 5"), std::string::npos) << normal;
    EXPECT_EQ(twice, normal);
    EXPECT_EQ(instant, normal);
    // The limits are relative to the normal run: if that took 1000 frames, double speed must stay
    // under 600 and instant under 200.
    EXPECT_LT(doubleFrames, normalFrames * 6 / 10);
    EXPECT_LT(instantFrames, normalFrames / 5);
}

}  // namespace
