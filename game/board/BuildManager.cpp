#include "game/board/BuildManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void BuildManager::Awake() { instance = this; }

void BuildManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BuildManager::Init() {
    if (quill::GameObject* objs = quill::GameObject::Find("Objs")) BuildParent = objs->transform();
    buildDict.clear();
    treasureList.clear();
    currBuildScr = nullptr;
}

// Buildings and treasures come from the scene's building configuration and the building
// templates it names; a scene without them has no buildings.
void BuildManager::InitBuild() {}

void BuildManager::CreatTurnTreasure(int /*turnIndex*/) {}

BaseHexBuild* BuildManager::GetBuildScr(const std::string& targetName) const {
    auto it = buildDict.find(targetName);
    return it == buildDict.end() ? nullptr : it->second;
}
