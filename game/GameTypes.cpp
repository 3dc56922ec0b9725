/*
 * Sets up what the game needs around its scenes: type registration, logging with a fallback scene,
 * and a few switches for special runs. Apart from autoplay, the functions mostly pass straight
 * through to other modules. Autoplay hooks scene loading once, then on each load hooks that
 * scene's GameBridge and GameUI, whose events run the planner after a short delay. A file-wide
 * flag decides, at load time, whether a scene gets those hooks.
 */
#include "game/GameTypes.h"

#include <cmath>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/assets/TypeRegistry.h"
#include "game/board/BoardTypes.h"
#include "game/board/ChessboardManager.h"
#include "game/board/WorldTypes.h"
#include "game/cards/CardTypes.h"
#include "game/enemies/EnemyGiantControlTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/Global.h"
#include "game/foundations/LogManager.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/GameBridge.h"
#include "game/menus/MenuTypes.h"
#include "game/tutorials/TutorialTypes.h"
#include "game/ui/BattleUITypes.h"
#include "game/ui/GameUI.h"
#include "game/units/StateTypes.h"
#include "game/units/Combat.h"
#include "game/units/PlayerControl.h"
#include "game/units/UnitTypes.h"

void RegisterGameTypes() {
    quill::RegisterEngineTypes();
    RegisterBoardTypes();
    RegisterCardTypes();
    RegisterUnitTypes();
    RegisterStateTypes();
    RegisterEnemyTypes();
    RegisterGiantTypes();
    RegisterBattleUITypes();
    RegisterTutorialTypes();
    RegisterFlowTypes();
    RegisterWorldTypes();
    RegisterMenuTypes();
}

void StartGameRun() {
    LogManager::Init(true, true, 1);
    // A scene that cannot be opened (not built yet, or broken) leads back to the menu.
    quill::SceneManager::SetFallbackScene("MenuScene");
}

namespace {
bool autoPlayOn = false;
}

// The flag is read only when a scene loads, so pausing leaves a battle already hooked playing
// itself, and unpausing has no effect until the next load.
void PauseAutoPlay(bool paused) { autoPlayOn = !paused; }

void EnableAutoPlay() {
    static bool enabled = false;
    // Set before the early return, so a repeat call lifts a pause without adding a second scene
    // hook, which would plan every turn twice.
    autoPlayOn = true;
    if (enabled) return;
    enabled = true;
    quill::SceneManager::sceneLoaded().Add([](const std::string&) {
        GameBridge* bridge = GameBridge::instance;
        if (!bridge || !autoPlayOn) return;
        quill::Ref<GameBridge> ref(bridge);
        bridge->evenPlayerBeginEnter.Add([ref](const ParamList&) {
            if (!ref) return;
            std::string line = "自动出牌 : 第" + std::to_string(Global::TurnValue) + "回合";
            // Health is rounded up, so 0.4 is logged as 1 rather than 0; without a hero or its
            // combat part the line simply leaves health out.
            if (PlayerControl* hero = ref->GetCurrentPlayer(); hero && hero->GetCombat())
                line += " 生命 " + std::to_string(static_cast<int>(std::ceil(hero->GetCombat()->Health())));
            Debuger::Log(line);
            // A moment later, as a player would: the planning phase finishes its own set-up first.
            ref->Invoke([ref] {
                // Tested again because the bridge may have gone during the delay.
                if (!ref) return;
                AutoPlayer::PlanTurn(*ref);
                ref->BeginAction();
            }, 0.2f);
        });
        // On a building's panel the planner makes its choices and leaves, so the run goes on.
        if (GameUI* ui = GameUI::instance) {
            quill::Ref<GameUI> hud(ui);
            ui->onBuildPanelOpened.Add([hud, ref] {
                hud->Invoke([hud, ref] {
                    if (!hud) return;
                    // Without a bridge there is nothing to plan for, but the panels are still
                    // closed so that they do not stay open.
                    if (ref) AutoPlayer::UseBuildPanel(*ref, *hud);
                    else hud->CloseBuildPanels();
                }, 0.2f);
            });
        }
    });
}

void ShowBoardCoordinates() { ChessboardManager::labelAllBoards = true; }

void SetCampaignDifficulty(int difficulty) { Global::SetCurrSceneDiff(difficulty); }
