#include "game/flow/FlowTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/flow/GameBridge.h"

void RegisterFlowTypes() { quill::TypeRegistry::Instance().RegisterComponent<GameBridge>("GameBridge"); }
