/*
 * Enters the battle interface components in the shared type registry under fixed strings, so
 * content can name them.
 */
#include "game/ui/BattleUITypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ui/CameraFollower.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CardUI.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/ChooseInst.h"
#include "game/ui/DeckPanel.h"
#include "game/ui/KeyWordDescribe.h"
#include "game/ui/SlotUI.h"
#include "game/ui/DrawCardAnim.h"
#include "game/ui/GameUI.h"

// The strings are keys into content: renaming a class must leave its string alone unless the
// content changes too. DirMap has no include of its own above; its declaration arrives through one
// of the other headers, so removing one that looks unused can break this function.
void RegisterBattleUITypes() {
    auto& reg = quill::TypeRegistry::Instance();
    reg.RegisterComponent<GameUI>("GameUI");
    reg.RegisterComponent<CardUIManager>("CardUIManager");
    reg.RegisterComponent<CardUI>("CardUI");
    reg.RegisterComponent<SlotUI>("SlotUI");
    reg.RegisterComponent<ChooseInst>("ChooseInst");
    reg.RegisterComponent<DirMap>("DirMap");
    reg.RegisterComponent<KeyWordDescribe>("KeyWordDescribe");
    reg.RegisterComponent<DeckPanel>("DeckPanel");
    reg.RegisterComponent<DrawCardAnim>("DrawCardAnim");
    reg.RegisterComponent<CameraManager>("CameraManager");
    reg.RegisterComponent<CameraFollower>("CameraFollower");
}
