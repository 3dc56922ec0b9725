/*
 * Enters the unit components, the two state base classes and the card action and presentation
 * assets in the type registry. Components and assets go through different register calls, and the
 * string given is the name content uses. Concrete state classes such as LockState are added by
 * RegisterStateTypes, so content that uses both needs both functions run before it is loaded.
 */
#include "game/units/UnitTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/actions/AtkMethod.h"
#include "game/actions/AtkShow.h"
#include "game/actions/DefMethod.h"
#include "game/actions/DefShow.h"
#include "game/actions/HealMethod.h"
#include "game/actions/HealShow.h"
#include "game/actions/SklMethod.h"
#include "game/actions/SklShow.h"
#include "game/actions/StateShow.h"
#include "game/units/Combat.h"
#include "game/units/PlayerControl.h"
#include "game/units/StandardState.h"
#include "game/units/StateAction.h"

void RegisterUnitTypes() {
    auto& reg = quill::TypeRegistry::Instance();
    reg.RegisterComponent<Combat>("Combat");
    reg.RegisterComponent<FightUnit>("FightUnit");
    reg.RegisterComponent<PlayerControl>("PlayerControl");
    reg.RegisterAsset<StandardState>("StandardState");
    reg.RegisterAsset<StateAction>("StateAction");
    // The action methods and presentations are what the units' cards and intentions name.
    reg.RegisterAsset<ActionMethod>("ActionMethod");
    // Derived methods need entries of their own beside ActionMethod, as each name is tied to one
    // class.
    reg.RegisterAsset<AtkMethod>("AtkMethod");
    reg.RegisterAsset<HealMethod>("HealMethod");
    reg.RegisterAsset<DefMethod>("DefMethod");
    reg.RegisterAsset<SklMethod>("SklMethod");
    reg.RegisterAsset<AtkShow>("AtkShow");
    reg.RegisterAsset<HealShow>("HealShow");
    reg.RegisterAsset<SklShow>("SklShow");
    reg.RegisterAsset<DefShow>("DefShow");
    reg.RegisterAsset<StateShow>("StateShow");
}
