/*
 * Keeps the armed trigger records and fires each one at most once, from either of two causes: the
 * turn-start check against the hero's cell, or a hit message that carries an id. Both ways go
 * through Take, which removes the record from the list before TriggerEnemy sends its id out and
 * destroys the marker, so a message raised in between finds it already gone. The first
 * CreateTrigger starts the listening and WhenDestroy ends it.
 */
#include "game/enemies/StandbyTrigger.h"

#include <any>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/BaseHex.h"
#include "game/board/HexFinder.h"
#include "game/foundations/QMsgDispatcher.h"

StandbyTrigger::~StandbyTrigger() { WhenDestroy(); }

// The record is stored even when no marker can be made. The template is picked by distance: 2
// loads "Prefabs/Obj/Trigger2".
void StandbyTrigger::CreateTrigger(int theId, BaseHex* theStandBase, int theDistance) {
    if (!listening_) {
        QMsgDispatcher::RegisterGlobalMsg(this, MsgName::TriggerWhenHit,
                                          QMsgDispatcher::VoidDelegate::WithParams(this, &StandbyTrigger::OnTriggerWhenHit));
        listening_ = true;
    }
    Record record{theId, theStandBase, theDistance, nullptr, ++nextSerial_};
    const std::string path = "Prefabs/Obj/Trigger" + std::to_string(theDistance);
    if (auto* tpl = quill::Resources::TryLoad<quill::Template>(path); tpl && theStandBase) {
        if (quill::GameObject* go = quill::Instantiate(tpl)) {
            std::string n = go->name();
            if (size_t at = n.find("(Clone)"); at != std::string::npos) n.erase(at, 7);
            go->SetName(n);
            go->transform()->SetPosition(theStandBase->GetStandPosition());
            go->transform()->SetRotation(theStandBase->transform()->rotation());
            record.effect = go;
        }
    }
    list.push_back(record);
}

void StandbyTrigger::CheckStandby(BaseHex* targetBase) {
    if (!targetBase) return;
    // Walked over a copy: firing one record wakes enemies, and whatever that changes in the
    // list, every record still there is tested once and a removed one is not fired.
    const std::vector<Record> records = list;
    for (const Record& r : records) {
        BaseHex* cell = r.standBase.Get();
        if (!cell) continue;
        std::vector<BaseHex*> route = HexFinder::SearchRoute(cell, targetBase, MoveType::Fly, -2);
        if (route.empty() || route.back() != targetBase) continue;
        // The route counts its starting cell, so 4 cells are 3 steps and do not fire a record of
        // distance 2, while 3 cells do.
        if (static_cast<int>(route.size()) - 1 > r.distance) continue;
        Record fired;
        if (Take(r.serial, fired)) TriggerEnemy(fired);
    }
}

bool StandbyTrigger::Take(int serial, Record& out) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->serial != serial) continue;
        out = *it;
        list.erase(it);
        return true;
    }
    return false;
}

void StandbyTrigger::OnTriggerWhenHit(const ParamList& paramList) {
    if (paramList.empty()) return;
    const int* id = std::any_cast<int>(&paramList[0]);
    if (!id) return;
    for (const Record& r : list) {
        if (r.id != *id) continue;
        Record fired;
        // Take has just erased from the list being walked, so the loop must end here.
        if (Take(r.serial, fired)) TriggerEnemy(fired);
        return;
    }
}

void StandbyTrigger::TriggerEnemy(const Record& record) {
    QMsgDispatcher::SendGlobalMsg(this, MsgName::TriggerEnemy, ParamList{record.id});
    if (quill::GameObject* marker = record.effect.Get()) quill::Destroy(marker);
}

void StandbyTrigger::WhenDestroy() {
    // Makes a second call harmless: the destructor calls this again after an explicit shutdown.
    if (!listening_) return;
    QMsgDispatcher::UnRegisterGlobalMsg(this, MsgName::TriggerWhenHit);
    listening_ = false;
}
