/*
 * Looks up the gate's buttons at start and makes the guide and demo buttons load their scenes;
 * either one is skipped if it was not found.
 */
#include "game/menus/EnterGate.h"

#include "engine/assets/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/menus/MenuParts.h"

void EnterGate::Start() {
    btnGuide = menus::FindPart<quill::Button>(transform(), "btnGuide");
    btnNormal = menus::FindPart<quill::Button>(transform(), "btnNormal");
    btnDemo = menus::FindPart<quill::Button>(transform(), "btnDemo");
    if (btnGuide) btnGuide->onClick.Add([] { quill::SceneManager::LoadScene("Guide1Scene"); });
    if (btnDemo) btnDemo->onClick.Add([] { quill::SceneManager::LoadScene("World1-1"); });
}
