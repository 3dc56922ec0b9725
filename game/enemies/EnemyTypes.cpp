#include "game/enemies/EnemyTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/enemies/PlayerConfig.h"
#include "game/enemies/UnitManager.h"

void RegisterEnemyTypes() {
    auto& reg = quill::TypeRegistry::Instance();
    reg.RegisterComponent<UnitManager>("UnitManager");
    reg.RegisterAsset<PlayerConfig>("PlayerConfig");
}
