/*
 * Enters the concrete state classes in the type registry, each under a string equal to its class
 * name. Content refers to those strings, so renaming one breaks the assets that use it. The
 * StandardState and StateAction bases are registered separately, by RegisterUnitTypes.
 */
#include "game/units/StateTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/units/AttackValueChange.h"
#include "game/units/DamageAdd.h"
#include "game/units/HarmHolder.h"
#include "game/units/HarmOther.h"
#include "game/units/HarmStandBase.h"
#include "game/units/HealHolder.h"
#include "game/units/LockState.h"
#include "game/units/MaxHealValueChange.h"
#include "game/units/MoveSpeedReduce.h"

void RegisterStateTypes() {
    auto& reg = quill::TypeRegistry::Instance();
    reg.RegisterAsset<LockState>("LockState");
    reg.RegisterAsset<AttackValueChange>("AttackValueChange");
    reg.RegisterAsset<MaxHealValueChange>("MaxHealValueChange");
    reg.RegisterAsset<DamageAdd>("DamageAdd");
    reg.RegisterAsset<MoveSpeedReduce>("MoveSpeedReduce");
    reg.RegisterAsset<HarmHolder>("HarmHolder");
    reg.RegisterAsset<HarmOther>("HarmOther");
    reg.RegisterAsset<HarmStandBase>("HarmStandBase");
    reg.RegisterAsset<HealHolder>("HealHolder");
}
