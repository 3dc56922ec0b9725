// A battle made of nothing but the game's own content: its scene, deck, hero, enemies,
// intentions, strategies and loot, played headless with a simple scripted player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/Files.h"
#include "game/GameTypes.h"
#include "game/board/BaseHex.h"
#include "game/cards/CardManager.h"
#include "game/enemies/IEnemy.h"
#include "game/enemies/UnitManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/foundations/ScriptHelper.h"
#include "game/persistence/XmlOperation.h"
#include "game/units/Combat.h"
#include "game/units/PlayerControl.h"
#include "tests/game/ShippedContentTest.h"

namespace {

// Plays on the shipped content and judges a run largely by its log: a sound battle logs no error,
// a broken one has to name its cause.
class ContentBattle : public ShippedContentTest {
protected:
    // Pairs each line with its type by index, so the two log lists must be cleared together.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < logLines.size(); ++i)
            if (logTypes[i] == quill::LogType::Error) out.push_back(logLines[i]);
        return out;
    }
    /// The direction from the hero to the nearest living enemy (Up when there is none).
    static HexDir TowardsAnEnemy(PlayerControl* hero) {
        BaseHex* from = hero->GetStandHex();
        HexDir best = HexDir::Up;
        int bestDistance = 1 << 30;
        for (const auto& e : UnitManager::instance->ecList) {
            // Gone is asked first because the later checks reach through the unit. A hero without
            // a hex skips every enemy, which leaves the answer at Up.
            if (e.Gone() || e.unit->IsDead() || !e.unit->GetStand() || !from) continue;
            BaseHex* to = e.unit->GetStand();
            // Distance is the sum of the column and row differences, not a count of hex steps:
            // from (1,1) to (3,2) it is 3. On a tie the enemy earlier in the list wins, as only a
            // smaller value replaces the best.
            const int d = std::abs(to->chessPoint[0] - from->chessPoint[0]) +
                          std::abs(to->chessPoint[1] - from->chessPoint[1]);
            if (d < bestDistance) {
                bestDistance = d;
                best = ScriptHelper::GetBaseDir(from, to);
            }
        }
        return best;
    }
};

TEST_F(ContentBattle, TheGamesOwnCardsAndEnemiesPlayTurnsWithoutAnError) {
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("TestEnemyWorld"));
    GameBridge* bridge = GameBridge::instance;
    ASSERT_NE(bridge, nullptr);
    bool planning = false;
    int plannings = 0, enemyRounds = 0;
    bridge->evenPlayerBeginEnter.Add([&](const ParamList&) {
        planning = true;
        ++plannings;
    });
    bridge->onEnemyCompleted.Add([&](const ParamList&) { ++enemyRounds; });
    int kills = 0;
    UnitManager::instance->eventEnemyDead.Add([&kills](const ParamList&) { ++kills; });
    Frames(1);
    PlayerControl* hero = bridge->GetCurrentPlayer();
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(UnitManager::instance->ecList.size(), 3u) << "the scene's enemies were made";

    // The player puts the first cards of the hand into both slots while the mana lasts and
    // faces the nearest enemy, for five turns or until one side is gone.
    CardManager* deck = CardManager::instance;
    bool hurt = false;  // no enemy here hurts another
    bool lost = false;
    hero->onDead.Add([&lost](const ParamList&) { lost = true; });
    // The sixth planning phase ends the loop before it is acted on, so at most five turns are
    // played. The 7200 frame limit stops a battle that no longer advances.
    for (int frames = 0; frames < 60 * 120 && plannings <= 5 && !lost; ++frames) {
        if (planning) {
            planning = false;
            for (int slot = 0; slot < 2 && !deck->HandPile.empty(); ++slot) {
                bridge->DragHandCardIntoOperationSlot(slot, 0, false);
                // Takes back a card the mana cannot pay for; left in the slot, it would keep the
                // round from starting.
                if (deck->currMana < 0) bridge->RemoveCardFormOperationSlot(slot, 0);
            }
            // Chosen anew each turn, since the hero and the enemies may have moved, and used for
            // both slots.
            const HexDir dir = TowardsAnEnemy(hero);
            bridge->SetSlotDir(0, dir);
            bridge->SetSlotDir(1, dir);
            bridge->BeginAction();
        }
        Frames(1);
        // Looked at after every frame and remembered, because a wounded enemy may be gone by the
        // end. One that dies from full health within a single frame is caught by the kill count
        // instead.
        for (const auto& e : UnitManager::instance->ecList)
            if (const Combat* c = e.Gone() ? nullptr : e.unit->GetUnit()->GetCombat())
                hurt = hurt || c->health < c->MaxHealth();
    }
    // The hero may lose: dying on turn 4, after three enemy rounds, still passes. These bounds
    // only rule out a battle that stops early.
    EXPECT_GE(plannings, 4);
    EXPECT_GE(enemyRounds, 3);
    EXPECT_TRUE(hurt || kills > 0) << "the hero's cards reached the enemies";
    // Comparing whole lists rather than sizes makes a failure print the messages themselves.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ContentBattle, ABattleWhoseHeroCannotBeMadeGoesBackToTheMenuSayingWhy) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // Receives the root of a private copy of the content and damages it there, so the shipped
        // files stay untouched.
        std::function<void(const fs::path&)> breakIt;
        const char* said;  // one of the error lines
    };
    const Case cases[] = {
        {"no player configuration", [](const fs::path& d) { fs::remove(d / "PlayerConfig/TestEnemyWorld.json"); },
         "PlayerConfig/TestEnemyWorld.json"},
        {"no hero template", [](const fs::path& d) { fs::remove(d / "Prefabs/Player/PlayerUnit.json"); },
         "Prefabs/Player/PlayerUnit.json"},
        {"start off the board",
         [](const fs::path& d) {
             // The file itself reads well here; 40 is simply beyond this board, so the complaint
             // comes from placing the hero and carries the coordinates.
             quill::Files::WriteAllText((d / "PlayerConfig/TestEnemyWorld.json").string(),
                                        R"({"type": "PlayerConfig", "x": 40, "y": 1, "theDir": "Up"})");
         },
         "玩家起点不在棋盘上 : PlayerConfig/TestEnemyWorld (40, 1)"},
        {"start past any board",
         [](const fs::path& d) {
             // This number is refused while the file is read, so the expected error names the
             // field and not the board.
             quill::Files::WriteAllText((d / "PlayerConfig/TestEnemyWorld.json").string(),
                                        R"({"type": "PlayerConfig", "x": 2000000000, "y": 1, "theDir": "Up"})");
         },
         "PlayerConfig/TestEnemyWorld.json: field \"x\" = 2000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path content = fs::path(dataDir) / "content";
        // Each case starts from a full copy, otherwise the damage of the case before would still
        // be there and could be the real cause of the error.
        fs::remove_all(content);
        fs::copy(QUILL_CONTENT_DIR, content, fs::copy_options::recursive);
        c.breakIt(content);
        quill::Paths::SetContentPath(content.string());
        // Assets cached by the previous case could stand in for the file just removed, so they are
        // dropped before the load.
        quill::Resources::UnloadAll();
        ResetStatics();
        logLines.clear();
        logTypes.clear();
        // The load itself still succeeds; the missing hero only shows once the battle starts, and
        // the following frames give the game time to return to the menu.
        ASSERT_TRUE(quill::SceneManager::LoadSceneNow("TestEnemyWorld"));
        Frames(3);
        EXPECT_EQ(quill::SceneManager::ActiveSceneName(), "MenuScene");
        const std::vector<std::string> errors = Errors();
        bool named = false;
        // Other errors may be logged along the way; one line containing the expected text is
        // enough.
        for (const std::string& e : errors) named = named || e.find(c.said) != std::string::npos;
        EXPECT_TRUE(named) << ::testing::PrintToString(errors);
        // Exactly one such line: the return to the menu must not be triggered again on later
        // frames.
        EXPECT_EQ(CountLog("没有英雄,无法开始战斗,返回菜单 : TestEnemyWorld"), 1);
    }
}

}  // namespace
