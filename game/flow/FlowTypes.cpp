/*
 * Ties two content names to their component classes, so that the type registry can find them.
 */
#include "game/flow/FlowTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/analytics/SDKInterface.h"
#include "game/flow/GameBridge.h"

void RegisterFlowTypes() {
    quill::TypeRegistry::Instance().RegisterComponent<GameBridge>("GameBridge");
    quill::TypeRegistry::Instance().RegisterComponent<SDKInterface>("SDKInterface");
}
