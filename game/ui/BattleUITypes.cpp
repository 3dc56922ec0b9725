#include "game/ui/BattleUITypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ui/CameraFollower.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/DamageValueUI.h"
#include "game/ui/EnemyIntentionInfo.h"
#include "game/ui/GameUI.h"
#include "game/ui/TouchPad.h"
#include "game/ui/UnitBloodInfo.h"

void RegisterBattleUITypes() {
    auto& reg = quill::TypeRegistry::Instance();
    reg.RegisterComponent<GameUI>("GameUI");
    reg.RegisterComponent<CardUIManager>("CardUIManager");
    reg.RegisterComponent<CameraManager>("CameraManager");
    reg.RegisterComponent<CameraFollower>("CameraFollower");
    reg.RegisterComponent<TouchPad>("TouchPad");
    reg.RegisterComponent<UnitBloodInfo>("UnitBloodInfo");
    reg.RegisterComponent<DamageValueUI>("DamageValueUI");
    reg.RegisterComponent<EnemyIntentionInfo>("EnemyIntentionInfo");
}
