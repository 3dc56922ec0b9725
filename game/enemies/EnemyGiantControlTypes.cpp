/*
 * Binds each giant class to the string that content uses for it: two as components, the search
 * method as an asset.
 */
#include "game/enemies/EnemyGiantControlTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/enemies/EnemyGiantControl.h"
#include "game/enemies/GiantSearchMethod.h"
#include "game/units/GiantUnit.h"

void RegisterGiantTypes() {
    auto& reg = quill::TypeRegistry::Instance();
    reg.RegisterComponent<GiantUnit>("GiantUnit");
    reg.RegisterComponent<EnemyGiantControl>("EnemyGiantControl");
    reg.RegisterAsset<GiantSearchMethod>("GiantSearchMethod");
}
