// The cell's part in the board's events: notifications of units that start their round on it,
// enter, pass, hold or leave it, the routing of effects to its surface and unit, and its items.
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/BaseHex.h"
#include "game/board/CompletionJoin.h"
#include "game/board/IBuild.h"
#include "game/board/ItemObj.h"
#include "game/foundations/Debuger.h"
#include "game/units/Combat.h"
#include "game/units/IUnit.h"

namespace {
const char* const kItemGold = "ItemGold";
const char* const kItemCard = "ItemCard";
const char* const kItemMix = "ItemMix";

// The unit standing on the cell takes what is dropped there, unless it has died: a dead unit
// may still be registered (a giant's body cells keep it until it is cleared away), and what it
// took would be gone with it.
IUnit* Taker(const CellUnit& in) {
    IUnit* unit = in.Get();
    const Combat* combat = unit ? unit->GetCombat() : nullptr;
    return combat && combat->IsDead() ? nullptr : unit;
}

using SurfaceOp = void (ISurface::*)(IUnit*, FunctionParams);
using BuildOp = void (IBuild::*)(IUnit*, FunctionParams);

// Surface and building both hear the unit; the unit goes on once, when both have answered.
void NotifyBoth(ISurface* surface, IBuild* build, IUnit* unit, FunctionParams done, SurfaceOp onSurface,
                BuildOp onBuild) {
    auto parts = CompletionJoin::Split(std::move(done), (surface ? 1 : 0) + (build ? 1 : 0));
    size_t next = 0;
    if (surface) (surface->*onSurface)(unit, parts[next++]);
    if (build) (build->*onBuild)(unit, parts[next++]);
}
}  // namespace

void BaseHex::OnRoundBegin(IUnit* unit, FunctionParams finishCallBack) {
    if (!unit) return;
    if (ISurface* surface = SurfaceIn)
        surface->OnRoundBegin(unit, CompletionJoin::Once(std::move(finishCallBack)));
    else
        finishCallBack(ParamList{});
}

void BaseHex::OnEnterBase(IUnit* unit, FunctionParams finishCallBack) {
    if (!unit) return;
    UnitIn = unit;
    PickUpThisBase(unit);
    NotifyBoth(SurfaceIn, BuildIn, unit, std::move(finishCallBack), &ISurface::OnEnter, &IBuild::OnEnter);
}

void BaseHex::OnPassBase(IUnit* unit, FunctionParams finishCallBack) {
    if (!unit) return;
    PickUpThisBase(unit);
    NotifyBoth(SurfaceIn, BuildIn, unit, std::move(finishCallBack), &ISurface::OnPass, &IBuild::OnPass);
}

void BaseHex::OnLeaveBase(IUnit* unit, FunctionParams finishCallBack) {
    if (!unit) return;
    if (!SurfaceIn && !BuildIn) {
        UnitIn = nullptr;
        finishCallBack(ParamList{});
        return;
    }
    NotifyBoth(SurfaceIn, BuildIn, unit, std::move(finishCallBack), &ISurface::OnLeave, &IBuild::OnLeave);
    UnitIn = nullptr;
}

void BaseHex::OnHold(IUnit* unit, FunctionParams finishCallBack) {
    if (!unit) return;
    // Surfaces are told without being waited for; only a building keeps the unit here.
    if (ISurface* surface = SurfaceIn) surface->OnHold(unit, FunctionParams{});
    if (IBuild* build = BuildIn)
        build->OnHold(unit, CompletionJoin::Once(std::move(finishCallBack)));
    else
        finishCallBack(ParamList{});
}

void BaseHex::OnDeadInBase(IUnit* unit, const std::vector<std::shared_ptr<ItemObj>>& objList) {
    if (!unit) return;
    UnitIn = nullptr;
    if (!objList.empty()) AddItemObj(objList);
}

void BaseHex::PickUpThisBase(IUnit* unit) {
    if (!unit || ItemsIn.empty()) return;
    // Taken off the cell first: a hand-over that drops something here must not change the list
    // being walked.
    auto items = std::move(ItemsIn);
    ItemsIn.clear();
    for (const auto& item : items) PickUpItem(item, unit);
    ResetItemModel();
}

void BaseHex::PickUpItem(const std::shared_ptr<ItemObj>& obj, IUnit* unit) {
    // An item that cannot be handed over is reported and the next one goes on.
    if (!obj || !unit || (obj->objType == "Card" && !obj->obj)) {
        Debuger::LogError("拾取道具出错");
        return;
    }
    if (obj->objType == "Gold")
        unit->PickUpGold(obj);
    else if (obj->objType == "Card")
        unit->PickUpCard(obj);
}

void BaseHex::TakeDamage(quill::GameObject* attacker, IUnit* theUnit, float damage, HexDir targetDir,
                         ZoneType zType) {
    if (ISurface* surface = SurfaceIn) surface->TakeDamage(attacker, damage, targetDir, zType);
    IUnit* unit = UnitIn.Get();
    if (unit && !(SurfaceIn && SurfaceIn->Protecting()))
        unit->TakeDamage(attacker, theUnit, damage, targetDir, zType);
}

void BaseHex::TakeHeal(quill::GameObject* attacker, IUnit* theUnit, float heal, HexDir targetDir,
                       ZoneType zType) {
    if (ISurface* surface = SurfaceIn) surface->TakeHeal(attacker, heal, targetDir, zType);
    if (IUnit* unit = UnitIn.Get()) unit->TakeHeal(attacker, theUnit, heal, targetDir, zType);
}

void BaseHex::TakeState(quill::GameObject* attacker, IUnit* casterUnit, StandardState* theState,
                        HexDir targetDir, ZoneType zType) {
    if (ISurface* surface = SurfaceIn) surface->TakeState(attacker, casterUnit, theState, targetDir, zType);
    IUnit* unit = UnitIn.Get();
    if (unit && !(SurfaceIn && SurfaceIn->Protecting()))
        unit->TakeState(attacker, casterUnit, theState, targetDir, zType);
}

void BaseHex::TakePushPower(quill::GameObject* attacker, IUnit* theUnit, int power, HexDir dir,
                            FunctionParams finishCallBack) {
    IUnit* unit = UnitIn.Get();
    FunctionParams done = CompletionJoin::Once(std::move(finishCallBack));
    // With a unit on the cell the push is over when the unit has come to rest; a surface that
    // answers at once (rock, tree) must not end it early.
    if (ISurface* surface = SurfaceIn)
        surface->TakePush(attacker, power, dir, unit ? FunctionParams{} : done);
    else if (!unit)
        done(ParamList{});
    if (unit) unit->TakePush(attacker, theUnit, power, dir, done);
}

void BaseHex::AddItemObj(const std::shared_ptr<ItemObj>& obj) {
    if (obj) AddItemObj(std::vector<std::shared_ptr<ItemObj>>{obj});
}

void BaseHex::AddItemObj(const std::vector<std::shared_ptr<ItemObj>>& objList) {
    for (const auto& obj : objList) {
        if (!obj) continue;
        if (IUnit* unit = Taker(UnitIn))
            PickUpItem(obj, unit);
        else
            ItemsIn.push_back(obj);
    }
    ResetItemModel();
}

void BaseHex::ResetItemModel() {
    quill::Transform* tr = transform();
    for (const char* name : {kItemGold, kItemCard, kItemMix})
        if (quill::Transform* child = tr->Find(name)) child->gameObject()->SetActive(false);
    if (ItemsIn.empty()) return;
    bool gold = false, card = false;
    for (const auto& item : ItemsIn) {
        if (!item) continue;
        gold = gold || item->objType == "Gold";
        card = card || item->objType == "Card";
    }
    const char* model = gold && card ? kItemMix : gold ? kItemGold : card ? kItemCard : nullptr;
    if (!model) return;
    if (quill::Transform* child = tr->Find(model)) {
        child->gameObject()->SetActive(true);
        return;
    }
    auto* tpl = quill::Resources::Load<quill::Template>(std::string("Prefabs/Obj/") + model);
    if (!tpl) return;
    if (quill::GameObject* go = quill::Instantiate(tpl, tr)) {
        go->SetName(model);
        go->SetActive(true);
    }
}
