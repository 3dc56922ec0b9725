/*
 * Loads a scene's building configuration, places its fixed buildings and puts out chests during
 * play. Init has to run first, because InitBuild and CreatTurnTreasure do nothing without
 * currBuildConfig. Both go through SetBuild, which takes an existing object from buildDict or
 * treasureList, or has a new one made from the template, and moves it to the cell. A chest calls
 * back into PickUpTreasure, which stores the turn in the configuration, where HasTreasure reads it
 * on later turns.
 */
#include "game/board/BuildManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "game/board/BaseHex.h"
#include "game/board/BaseHexBuild.h"
#include "game/board/BuildingConfig.h"
#include "game/board/Treasure.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/Global.h"
#include "game/ui/DrawingPin.h"

namespace {
std::string WithoutClone(std::string name) {
    // Cuts the first "(Clone)" out of the name, so "Fair(Clone)" becomes "Fair"; a name without it
    // comes back unchanged.
    const std::string clone = "(Clone)";
    if (size_t at = name.find(clone); at != std::string::npos) name.erase(at, clone.size());
    return name;
}
}  // namespace

void BuildManager::Awake() { instance = this; }

void BuildManager::OnDestroy() {
    // A newer manager may already have taken over in Awake; its registration must survive the end
    // of this one.
    if (instance == this) instance = nullptr;
}

std::string BuildManager::ConfigKey(const std::string& sceneName, int difficulty) {
    // "World1" counts anywhere in the name: "World1_2" at difficulty 0 gives "World1_2-0", while
    // "Arena" stays "Arena" at every difficulty.
    if (sceneName.find("World1") == std::string::npos) return sceneName;
    return TextFormat::FormatArgs("{0}-{1}", sceneName, difficulty);
}

void BuildManager::Init() {
    if (quill::GameObject* objs = quill::GameObject::Find("Objs")) BuildParent = objs->transform();
    // Only the references are dropped here; the objects themselves are not destroyed.
    buildDict.clear();
    treasureList.clear();
    treasurePinList.clear();
    currBuildScr = nullptr;
    // A scene without a configuration has no buildings.
    currBuildConfig = quill::Resources::TryLoad<BuildingConfig>(
        "BuildConfig/" + ConfigKey(Global::LoadCurrSceneName(), Global::LoadCurrDiff()));
    // The last pick-up turn lives in the configuration itself, so it is put back in case the same
    // object served an earlier battle.
    if (currBuildConfig) currBuildConfig->ResetInsideData();
}

void BuildManager::InitBuild() {
    BuildingConfig* config = currBuildConfig;
    if (!config) return;
    for (int i = 0; i < config->GetInitBuildingCount(); ++i) {
        std::string kind;
        const quill::Template* prefab = nullptr;
        int x = 0, y = 0;
        HexDir dir = HexDir::LeftDown;
        config->GetInitBuilding(i, kind, prefab, x, y, dir);
        // GetInitBuilding leaves the template null for a kind that has none. Only that record is
        // lost; the rest are still placed.
        if (!prefab) {
            Debuger::LogError(TextFormat::FormatArgs("建筑没有模板 : {0} 第{1}条", config->path, i));
            continue;
        }
        BaseHex* cell = GameBridge::instance ? GameBridge::instance->GetTargetBase(x, y) : nullptr;
        if (!cell) continue;
        SetBuild(kind, prefab, cell, Global::GetGlobalDir(dir));
    }
}

void BuildManager::CreatTurnTreasure(int turnIndex) {
    BuildingConfig* config = currBuildConfig;
    if (!config || !config->HasTreasure(turnIndex)) return;
    std::string kind;
    const quill::Template* prefab = nullptr;
    int min = 0, max = 0;
    bool allowMultiple = false;
    config->GetTreasure(turnIndex, kind, prefab, min, max, allowMultiple);
    // Only chests come this way; anything else would be a second fixed building on the move.
    if (!prefab || kind != "Treasure") {
        Debuger::LogError(TextFormat::FormatArgs("宝箱没有模板 : {0} {1}", config->path, kind));
        return;
    }
    // One visible chest is enough to block a new one unless the record allows several. Hidden
    // chests do not count, since SetBuild can use them again.
    if (!allowMultiple)
        for (const auto& t : treasureList)
            if (t && t->gameObject()->activeSelf()) return;
    Debuger::Log("轮产生宝箱");
    BaseHex* cell = GameBridge::instance ? GameBridge::instance->SreachOneEasyBaseInRange(min, max) : nullptr;
    if (!cell) return;
    static constexpr HexDir kFacings[] = {HexDir::LeftDown, HexDir::RightDown, HexDir::Down};
    // The upper end is exclusive, so this draws index 0, 1 or 2; it has to match the length of
    // kFacings.
    const HexDir facing = kFacings[quill::Random::Range(0, 3)];
    if (Treasure* treasure = SetBuild(kind, prefab, cell, Global::GetGlobalDir(facing)))
        treasure->pickUPCallBack = Function{[this] { PickUpTreasure(); }};
}

void BuildManager::PickUpTreasure() {
    // The interval between chests runs from the turn of the pick-up, not from the turn the chest
    // appeared.
    if (currBuildConfig) currBuildConfig->SetTreasurePickUp(Global::TurnValue);
}

BaseHexBuild* BuildManager::GetBuildScr(const std::string& targetName) const {
    auto it = buildDict.find(targetName);
    // An unknown kind and a building that no longer exists both give null, so SetBuild makes a new
    // one and the entry is overwritten.
    return it == buildDict.end() ? nullptr : it->second.Get();
}

Treasure* BuildManager::SetBuild(const std::string& targetName, const quill::Template* thePrefab, BaseHex* theBase,
                                 quill::Quaternion rotation) {
    if (!theBase) return nullptr;
    BaseHexBuild* build = nullptr;
    Treasure* treasure = nullptr;
    if (targetName == "Treasure") {
        // The first hidden chest is taken as it is, and thePrefab then plays no part. The template
        // matters only when every chest is in use.
        for (const auto& t : treasureList)
            if (t && !t->gameObject()->activeSelf()) {
                treasure = dynamic_cast<Treasure*>(t.Get());
                if (treasure) break;
            }
        if (!treasure) treasure = CreateTargetTreasure(targetName, thePrefab);
        build = treasure;
    } else {
        // One building per kind: a second record of the same kind moves the existing building
        // instead of adding another.
        build = GetBuildScr(targetName);
        if (!build) build = CreateTargetBuild(targetName, thePrefab);
    }
    if (!build) return nullptr;
    quill::GameObject* go = build->gameObject();
    go->SetActive(true);
    go->transform()->SetPosition(theBase->GetStandPosition());
    go->transform()->SetRotation(rotation);
    build->SetStandHex(theBase);
    return treasure;
}

BaseHexBuild* BuildManager::CreateBuilding(const std::string& targetName, const quill::Template* thePrefab,
                                           DrawingPin*& pin) {
    // The pin is optional. Without a bridge, a panel parent or a pin template it stays null, and
    // the building is still returned.
    pin = nullptr;
    if (!thePrefab) return nullptr;
    quill::GameObject* go = quill::Instantiate(thePrefab, BuildParent.Get());
    if (!go) return nullptr;
    go->SetName(WithoutClone(go->name()));
    auto* build = go->GetComponent<BaseHexBuild>();
    // Placing a building that cannot be used would keep the hero on its cell for good.
    if (!build || (targetName == "Treasure" && !dynamic_cast<Treasure*>(build))) {
        Debuger::LogError(TextFormat::FormatArgs("建筑模板不是{0} : {1}", targetName, thePrefab->path));
        // Hidden first, so the rejected copy does not show even if its destruction is carried out
        // later.
        go->SetActive(false);
        quill::Destroy(go);
        return nullptr;
    }
    quill::Transform* panelParent = nullptr;
    quill::Camera* uiCam = nullptr;
    if (GameBridge* bridge = GameBridge::instance) bridge->GetInfoPanelParent(panelParent, uiCam);
    auto* pinTpl = panelParent ? quill::Resources::Load<quill::Template>("Prefabs/UI/Pin") : nullptr;
    if (quill::GameObject* pinGo = pinTpl ? quill::Instantiate(pinTpl, panelParent) : nullptr) {
        pin = pinGo->GetComponent<DrawingPin>();
        if (pin) {
            pin->Init(panelParent, uiCam, go->transform(), targetName);
            pin->SetActive(true);
        }
    }
    return build;
}

BaseHexBuild* BuildManager::CreateTargetBuild(const std::string& targetName, const quill::Template* thePrefab) {
    DrawingPin* pin = nullptr;
    BaseHexBuild* build = CreateBuilding(targetName, thePrefab, pin);
    if (!build) return nullptr;
    buildDict[targetName] = build;
    build->Init(pin);
    return build;
}

Treasure* BuildManager::CreateTargetTreasure(const std::string& targetName, const quill::Template* thePrefab) {
    DrawingPin* pin = nullptr;
    // The static cast holds because CreateBuilding refuses a "Treasure" whose component is no
    // Treasure, so targetName must be exactly that name here.
    auto* treasure = static_cast<Treasure*>(CreateBuilding(targetName, thePrefab, pin));
    if (!treasure) return nullptr;
    treasureList.emplace_back(treasure);
    // Both lists grow together, a null pin included, so a chest and its pin share the same index.
    treasurePinList.emplace_back(pin);
    treasure->Init(pin);
    return treasure;
}
