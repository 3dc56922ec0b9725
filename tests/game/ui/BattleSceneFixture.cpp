/*
 * Starts a battle scene and reads its state for tests. StartBattle has to succeed first; after
 * that the enemy list is read live from the unit manager, and log lines are picked by matching two
 * parallel arrays.
 */
#include "tests/game/ui/BattleSceneFixture.h"

#include "engine/assets/SceneManager.h"
#include "engine/platform/Files.h"
#include "game/enemies/UnitManager.h"
#include "game/foundations/Global.h"
#include "game/ui/GameUI.h"
#include "engine/core/GameObject.h"

namespace quill::test {

bool BattleScene::StartBattle(const std::string& scene) {
    if (!SceneManager::LoadSceneNow(scene)) return false;
    if (!RunUntil([] { return Global::RoundType == RoundType::PlayerBegin; }, 600)) return false;
    // The hand is dealt behind the input mask; the player's turn begins when it lifts.
    return RunUntil([] {
        // A missing interface or mask counts as lifted, so a scene without them does not wait out
        // the 600 limit and fail.
        GameUI* ui = GameUI::instance;
        return !ui || !ui->controlMask || !ui->controlMask->activeInHierarchy();
    }, 600);
}

std::vector<IEnemy*> BattleScene::Enemies() {
    std::vector<IEnemy*> out;
    if (UnitManager* m = UnitManager::instance)
        for (const auto& e : m->ecList)
            if (!e.Gone() && !e.unit->IsDead()) out.push_back(e.unit);
    return out;
}

std::vector<std::string> BattleScene::Lines(LogType type) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < logLines.size(); ++i)
        if (logTypes[i] == type) out.push_back(logLines[i]);
    return out;
}

}  // namespace quill::test
