/*
 * Fills the shared type registry with the enemy-side classes, so that content can refer to them by
 * name. Each string is the key that content depends on, so changing one breaks the files that use
 * it.
 */
#include "game/enemies/EnemyTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/enemies/AwardCreator.h"
#include "game/enemies/EnemyControl.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/GarrisonMethod.h"
#include "game/enemies/GiantMethod.h"
#include "game/enemies/Intention.h"
#include "game/enemies/IntentionPool.h"
#include "game/enemies/ListEnemyConfig.h"
#include "game/enemies/MovementMethod.h"
#include "game/enemies/PlayerConfig.h"
#include "game/enemies/RandomEnemyConfig.h"
#include "game/enemies/SatelliteMethod.h"
#include "game/enemies/SearchMethod.h"
#include "game/enemies/UnSearchMethod.h"
#include "game/enemies/UnitManager.h"

// Scene parts go in as components and data or strategy objects as assets. The giant unit, its
// control and its search method are not in this list; RegisterGiantTypes adds them, so a game with
// giants needs both calls.
void RegisterEnemyTypes() {
    auto& reg = quill::TypeRegistry::Instance();
    reg.RegisterComponent<UnitManager>("UnitManager");
    reg.RegisterComponent<EnemyControl>("EnemyControl");
    reg.RegisterAsset<PlayerConfig>("PlayerConfig");
    reg.RegisterAsset<Intention>("Intention");
    reg.RegisterAsset<IntentionPool>("IntentionPool");
    reg.RegisterAsset<MovementMethod>("MovementMethod");
    reg.RegisterAsset<GarrisonMethod>("GarrisonMethod");
    reg.RegisterAsset<GiantMethod>("GiantMethod");
    reg.RegisterAsset<SatelliteMethod>("SatelliteMethod");
    reg.RegisterAsset<SearchMethod>("SearchMethod");
    reg.RegisterAsset<UnSearchMethod>("UnSearchMethod");
    reg.RegisterAsset<AwardCreator>("AwardCreator");
    reg.RegisterAsset<EnemyGroup>("EnemyGroup");
    reg.RegisterAsset<ListEnemyConfig>("ListEnemyConfig");
    reg.RegisterAsset<RandomEnemyConfig>("RandomEnemyConfig");
}
