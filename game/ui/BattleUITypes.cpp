#include "game/ui/BattleUITypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ui/CameraFollower.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/DrawCardAnim.h"
#include "game/ui/GameUI.h"

void RegisterBattleUITypes() {
    auto& reg = quill::TypeRegistry::Instance();
    reg.RegisterComponent<GameUI>("GameUI");
    reg.RegisterComponent<CardUIManager>("CardUIManager");
    reg.RegisterComponent<DrawCardAnim>("DrawCardAnim");
    reg.RegisterComponent<CameraManager>("CameraManager");
    reg.RegisterComponent<CameraFollower>("CameraFollower");
}
