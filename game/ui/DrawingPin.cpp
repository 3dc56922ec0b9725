#include "game/ui/DrawingPin.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

int DrawingPin::KindOf(const std::string& type) {
    if (type == "Destination" || type == "Door") return 2;
    if (type == "Gold") return 1;
    if (type == "Treasure") return 3;
    if (type == "Fair") return 4;
    if (type == "Smithy") return 5;
    return 0;
}

void DrawingPin::Deserialize(const quill::ContentReader& r) {
    smithySp = r.GetString("smithySp");
    treasureSp = r.GetString("treasureSp");
    fairSp = r.GetString("fairSp");
    goldSp = r.GetString("goldSp");
    enemySp = r.GetString("enemySp");
    doorSp = r.GetString("doorSp");
}

void DrawingPin::FindParts() {
    quill::Transform* tr = transform();
    if (!Bar)
        if (quill::Transform* t = tr->Find("Bar")) Bar = t->gameObject()->GetComponent<quill::Image>();
    if (!arrowRect)
        if (quill::Transform* t = tr->Find("Arrow")) arrowRect = dynamic_cast<quill::RectTransform*>(t);
    if (!barRect && Bar) barRect = dynamic_cast<quill::RectTransform*>(Bar->transform());
}

void DrawingPin::Init(quill::Transform* parent, quill::Camera* UICam, quill::Transform* theTargetTr,
                      const std::string& type) {
    Init(parent, UICam, theTargetTr, KindOf(type));
}

void DrawingPin::Init(quill::Transform* parent, quill::Camera* UICam, quill::Transform* theTargetTr, int type) {
    rect = parent;
    uiCam = UICam;
    targetTr = theTargetTr;
    targetI = nullptr;
    SetIcon(type);
    Park();
}

void DrawingPin::Init(quill::Transform* parent, quill::Camera* UICam, IUnit* theTargetI, int type) {
    rect = parent;
    uiCam = UICam;
    targetI = theTargetI;
    targetTr = nullptr;
    SetIcon(type);
    Park();
}

void DrawingPin::SetIcon(int type) {
    FindParts();
    kind = type;
    quill::Transform* door = transform()->Find("Door");
    if (type == 2) {
        if (Bar) Bar->gameObject()->SetActive(false);
        if (door) door->gameObject()->SetActive(true);
        return;
    }
    if (door) door->gameObject()->SetActive(false);
    if (!Bar) return;
    Bar->gameObject()->SetActive(true);
    const std::string* sprite = type == 1 ? &goldSp : type == 3 ? &treasureSp : type == 4 ? &fairSp
                              : type == 5 ? &smithySp : &enemySp;
    if (!sprite->empty()) Bar->SetSprite(*sprite);
}

// Until the battle view's visible area is known here, a pin waits at its parking place.
void DrawingPin::Park() {
    rotationType = -1;
    if (auto* rt = dynamic_cast<quill::RectTransform*>(transform())) rt->SetAnchoredPosition(outP);
}

void DrawingPin::SetActive(bool b) {
    isActive = b;
    gameObject()->SetActive(true);
}

void DrawingPin::Close() { gameObject()->SetActive(false); }
