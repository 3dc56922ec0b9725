/*
 * Binds the main menu's component classes to text names in the shared type registry, so that
 * content can ask for them by name. Each name equals its class name, and a new menu component
 * needs its own line here.
 */
#include "game/menus/MenuTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/menus/CardSimple.h"
#include "game/menus/EnterGate.h"
#include "game/menus/MenuCenter.h"
#include "game/menus/MenuPool.h"
#include "game/menus/MenuSetting.h"
#include "game/menus/MenuStage.h"
#include "game/menus/ScrollPage.h"

void RegisterMenuTypes() {
    auto& reg = quill::TypeRegistry::Instance();
    reg.RegisterComponent<MenuCenter>("MenuCenter");
    reg.RegisterComponent<MenuStage>("MenuStage");
    reg.RegisterComponent<MenuSetting>("MenuSetting");
    reg.RegisterComponent<MenuPool>("MenuPool");
    reg.RegisterComponent<CardSimple>("CardSimple");
    reg.RegisterComponent<EnterGate>("EnterGate");
    reg.RegisterComponent<ScrollPage>("ScrollPage");
}
