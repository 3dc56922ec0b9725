/*
 * Remembers the turn whose planning has begun, so that Active can tell it from the rest of the
 * PlayerBegin round. Each scene load resets the mark and subscribes to the new battle's two
 * events: one sets it, the other clears it.
 */
#include "game/flow/PlanningPhase.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Object.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"

namespace PlanningPhase {

namespace {
int planningTurn = -1;  // the turn whose planning has begun and not ended
bool watching = false;
}  // namespace

void Watch() {
    if (watching) return;
    watching = true;
    quill::SceneManager::sceneLoaded().Add([](const std::string&) {
        planningTurn = -1;
        GameBridge* bridge = GameBridge::instance;
        if (!bridge) return;
        quill::Ref<GameBridge> ref(bridge);
        bridge->evenPlayerBeginEnter.Add([ref](const ParamList&) {
            if (ref) planningTurn = Global::TurnValue;
        });
        bridge->onPlayerBegin.Add([](const ParamList&) { planningTurn = -1; });
    });
}

bool Active() {
    // Comparing turns keeps a mark from an earlier turn from counting.
    return GameBridge::instance && Global::RoundType == RoundType::PlayerBegin && planningTurn == Global::TurnValue;
}

}  // namespace PlanningPhase
