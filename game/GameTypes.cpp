#include "game/GameTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/board/BoardTypes.h"
#include "game/board/WorldTypes.h"
#include "game/cards/CardTypes.h"
#include "game/enemies/EnemyGiantControlTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/ui/BattleUITypes.h"
#include "game/units/StateTypes.h"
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
    RegisterFlowTypes();
    RegisterWorldTypes();
}
